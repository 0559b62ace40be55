#pragma once
// A remote-config value of one type: the four kinds the SDK uses are the aliases below.
#include <cstdint>
#include <string>
#include <utility>

#include "monetization/sdk/APexilRemoteConfig.h"

template <class T>
class PexilRemoteConfigValue : public APexilRemoteConfig {
public:
    PexilRemoteConfigValue(std::string key, T value) : APexilRemoteConfig(std::move(key)), Value(std::move(value)) {}

    T Value;
};

using PexilRemoteConfigBool = PexilRemoteConfigValue<bool>;
using PexilRemoteConfigInteger = PexilRemoteConfigValue<std::int32_t>;
using PexilRemoteConfigLong = PexilRemoteConfigValue<std::int64_t>;
using PexilRemoteConfigString = PexilRemoteConfigValue<std::string>;
