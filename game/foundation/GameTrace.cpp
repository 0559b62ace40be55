#include "foundation/GameTrace.h"

#include "engine/core/Time.h"
#include "engine/json/JsonSerializer.h"
#include "foundation/GameReport.h"

bool GameTrace::Open(const std::string& path, double interval, std::string& error) {
    if (!(interval > 0.0)) {
        error = "the trace interval must be more than 0 seconds";
        return false;
    }
    _file.open(path, std::ios::out | std::ios::trunc);
    if (!_file) {
        error = "cannot write the trace file '" + path + "'";
        return false;
    }
    _interval = interval;
    _next = interval;
    return true;
}

void GameTrace::AfterFrame() {
    if (!_file.is_open()) return;
    const double now = engine::Time::TimeSinceStart();
    if (now < _next) return;
    // One line however many intervals a long frame covered: the report is the same for each of them.
    while (_next <= now) _next += _interval;
    _file << GameReport::Current().Build().dump() << '\n';
    _file.flush();
}
