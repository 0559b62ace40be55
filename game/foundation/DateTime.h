#pragma once
// A UTC moment counted as the save format counts it: 100-nanosecond ticks since 0001-01-01 00:00:00.
//
// Stored dates use the packed form, a signed 64-bit integer with the ticks in the low 62 bits and the kind of
// time in the top two bits (01 = UTC, the kind of every date the game writes). The packed value 0 is the zero
// date, which means "never"; the zero date packs back to 0.
#include <compare>
#include <cstdint>
#include <string>

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerHour = 3600 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t PackedTicksMask = (std::int64_t{1} << 62) - 1;
    static constexpr std::int64_t PackedUtcKind = std::int64_t{1} << 62;

    constexpr DateTime() = default;

    /// Ticks clamped to the representable range.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks));
    }
    /// A calendar moment in UTC (proleptic Gregorian calendar).
    static DateTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// The device clock's current UTC time.
    static DateTime DeviceUtcNow();

    /// Reads a stored date: the low 62 bits are the ticks, whatever kind the top bits name.
    static constexpr DateTime FromPacked(std::int64_t packed) { return FromTicks(packed & PackedTicksMask); }
    /// The stored form: ticks plus the UTC kind; the zero date stays 0.
    constexpr std::int64_t ToPacked() const { return _ticks == 0 ? 0 : (_ticks | PackedUtcKind); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr bool IsZero() const { return _ticks == 0; }
    DateTime AddSeconds(double seconds) const;
    /// Seconds from `earlier` to this moment (negative when `earlier` is later).
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(_ticks - earlier._ticks) / static_cast<double>(TicksPerSecond);
    }
    /// "2024-05-01 08:20:30Z", for log lines.
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : _ticks(ticks) {}
    std::int64_t _ticks = 0;
};
