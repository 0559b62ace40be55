#pragma once
// A keyed setting with a default that a remote configuration could one day override; nothing fetches or
// changes the values at run time.
#include <string>
#include <utility>

class APexilRemoteConfig {
public:
    virtual ~APexilRemoteConfig() = default;
    const std::string& Key() const { return _key; }

protected:
    explicit APexilRemoteConfig(std::string key) : _key(std::move(key)) {}

private:
    std::string _key;
};
