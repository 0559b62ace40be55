#pragma once
#include <chrono>

namespace Zubaris::Utilities {

class DateTimeExtensions {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// True when `date` falls on the same local calendar day (same year and day of the year) as the
    /// device's current local time. Both instants are read in the local zone, so a UTC date is not
    /// compared against the local day.
    static bool IsToday(TimePoint date);
    /// The same test against a given "now".
    static bool IsSameLocalDay(TimePoint date, TimePoint now);
};

} // namespace Zubaris::Utilities
