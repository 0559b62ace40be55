/*
 * Reduces two instants to their local year and day of the year and compares both.
 */
#include "foundation/utilities/DateTimeExtensions.h"

#include <ctime>

namespace Zubaris::Utilities {

namespace {
bool LocalDay(DateTimeExtensions::TimePoint t, int& year, int& dayOfYear) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return false;
    year = local.tm_year;
    dayOfYear = local.tm_yday;
    return true;
}
} // namespace

bool DateTimeExtensions::IsToday(TimePoint date) { return IsSameLocalDay(date, std::chrono::system_clock::now()); }

bool DateTimeExtensions::IsSameLocalDay(TimePoint date, TimePoint now) {
    int y1 = 0, d1 = 0, y2 = 0, d2 = 0;
    // An instant that cannot be converted matches no day, so the answer is then false.
    if (!LocalDay(date, y1, d1) || !LocalDay(now, y2, d2)) return false;
    // The day alone would match the same date of another year.
    return y1 == y2 && d1 == d2;
}

} // namespace Zubaris::Utilities
