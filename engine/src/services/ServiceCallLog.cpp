/*
 * Keeps service calls in memory in the order they arrive and, once a file is set, also writes each
 * new one there as a line of JSON. One lock covers both the list and the file, since calls can
 * come from the event-analytics worker as well as other threads. User ids stay readable in memory
 * and are masked only on the way to the file.
 */
#include "engine/services/ServiceCallLog.h"

#include <cmath>
#include <utility>

#include "engine/json/JsonSerializer.h"

namespace engine::services {

// Returns a pointer into this call, or null when the name is absent; the first of several equal
// names wins.
const ServiceValue* ServiceCall::Param(const std::string& name) const {
    for (const ServiceParam& p : params)
        if (p.name == name) return &p.value;
    return nullptr;
}

void ServiceCallLog::Record(std::string service, std::string call, std::vector<ServiceParam> params) {
    std::lock_guard guard(_lock);
    _calls.push_back({std::move(service), std::move(call), std::move(params)});
    // Formats the stored entry, because the arguments have been moved from by now. Flushing each
    // line keeps it if the process crashes later.
    if (_file.is_open()) _file << ToJsonLine(_calls.back()) << "\n" << std::flush;
}

// An empty call name matches every call of the service. The pointers refer to the log's own
// entries, so they must not be used after Clear.
std::vector<const ServiceCall*> ServiceCallLog::CallsOf(const std::string& service, const std::string& call) const {
    std::lock_guard guard(_lock);
    std::vector<const ServiceCall*> out;
    for (const ServiceCall& c : _calls)
        if (c.service == service && (call.empty() || c.call == call)) out.push_back(&c);
    return out;
}

void ServiceCallLog::Clear() {
    std::lock_guard guard(_lock);
    // Empties memory only; lines already in the file stay.
    _calls.clear();
}

int ServiceCallLog::Count(const std::string& service, const std::string& call) const {
    return static_cast<int>(CallsOf(service, call).size());
}

bool ServiceCallLog::SetFile(const std::string& path, std::string& error) {
    std::lock_guard guard(_lock);
    if (_file.is_open()) _file.close();
    // An empty path turns file output off and counts as success.
    if (path.empty()) return true;
    // Truncates an existing file. Calls recorded earlier are not written to the new one.
    _file.open(path, std::ios::binary | std::ios::trunc);
    if (!_file) {
        error = "cannot open services log '" + path + "'";
        return false;
    }
    return true;
}

std::string ServiceCallLog::ToJsonLine(const ServiceCall& call) {
    OrderedJson line = OrderedJson::object();
    line["service"] = call.service;
    line["call"] = call.call;
    OrderedJson params = OrderedJson::object();
    for (const ServiceParam& p : call.params) {
        // Player ids go to the services, not into files on the device.
        if (p.name == "userId") {
            // An empty id stays empty, so the file still tells a cleared id from a set one: ""
            // gives "", "42" gives "<redacted>".
            params[p.name] = std::get_if<std::string>(&p.value) && std::get<std::string>(p.value).empty() ? "" : "<redacted>";
            continue;
        }
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // JSON has no NaN or infinity, so these are written as strings.
                if constexpr (std::is_same_v<V, double>) {
                    if (std::isnan(v)) params[p.name] = "NaN";
                    else if (std::isinf(v)) params[p.name] = v > 0 ? "Infinity" : "-Infinity";
                    else params[p.name] = v;
                } else {
                    params[p.name] = v;
                }
            },
            p.value);
    }
    line["params"] = std::move(params);
    return line.dump();
}

} // namespace engine::services
