#pragma once
// What the local stand-ins of the outside services were asked: every call in memory, in order, and with a file
// set, one JSON object per line ({"service", "call", "params": {name: value}}). Values keep their type: a NaN
// stays a NaN in memory and is written as the text "NaN" (JSON has no NaN). Recording is safe from any thread;
// read Calls() once the workers are done.
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

using ServiceValue = std::variant<std::string, std::int64_t, double, bool>;

struct ServiceParam {
    std::string name;
    ServiceValue value;
};

struct ServiceCall {
    std::string service;
    std::string call;
    std::vector<ServiceParam> params;

    /// The parameter named `name`, or null.
    const ServiceValue* Param(const std::string& name) const;
};

class ServiceCallLog {
public:
    void Record(std::string service, std::string call, std::vector<ServiceParam> params = {});
    const std::vector<ServiceCall>& Calls() const { return _calls; }
    /// The calls of one service (and one call name, when given), in order.
    std::vector<const ServiceCall*> CallsOf(const std::string& service, const std::string& call = "") const;
    int Count(const std::string& service, const std::string& call = "") const;
    void Clear();

    /// Also appends every call from now on to `path` (empty: stop). False with `error` set when it cannot open.
    bool SetFile(const std::string& path, std::string& error);
    /// One call as its JSON line (without the line end).
    static std::string ToJsonLine(const ServiceCall& call);

private:
    mutable std::mutex _lock;
    std::vector<ServiceCall> _calls;
    std::ofstream _file;
};

} // namespace engine::services
