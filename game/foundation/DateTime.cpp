/*
 * Converts calendar dates and the device clock into ticks of 100 ns, and ticks back into text.
 * Both directions pass through the time since 1970-01-01, with UnixEpochTicks as the offset.
 */
#include "DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
constexpr std::int64_t TicksPerDaySigned = DateTime::TicksPerDay;

std::int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                    std::chrono::day(static_cast<unsigned>(day)))
        .time_since_epoch()
        .count();
}
} // namespace

DateTime DateTime::FromUtc(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t days = DaysFromCivil(year, month, day);
    // The hour is widened first so the sum is done in 64 bits. 1970-01-02 01:00:00 adds one day
    // and 3600 seconds to the epoch.
    std::int64_t ticks = UnixEpochTicks + days * TicksPerDaySigned +
                         (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
    return FromTicks(ticks);
}

DateTime DateTime::DeviceUtcNow() {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return FromTicks(UnixEpochTicks + sinceEpoch / 100);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = static_cast<double>(_ticks) + seconds * static_cast<double>(TicksPerSecond);
    // The negated test catches NaN along with results at or below 0. The upper limit is checked
    // before rounding, so llround gets no value beyond MaxTicks.
    if (!(ticks > 0.0)) return DateTime();
    if (ticks >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks);
    return DateTime(static_cast<std::int64_t>(std::llround(ticks)));
}

std::string DateTime::ToString() const {
    using namespace std::chrono;
    std::int64_t sinceEpoch = _ticks - UnixEpochTicks;
    std::int64_t days = sinceEpoch / TicksPerDaySigned;
    std::int64_t rest = sinceEpoch % TicksPerDaySigned;
    // Division rounds towards zero, so times before 1970 leave a negative rest. One second before
    // the epoch gives day 0 and -1 s, corrected to day -1 at 23:59:59.
    if (rest < 0) {
        rest += TicksPerDaySigned;
        --days;
    }
    year_month_day date{sys_days{std::chrono::days{days}}};
    std::int64_t seconds = rest / TicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u %02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}
