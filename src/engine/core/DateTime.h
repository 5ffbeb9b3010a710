#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne {

/// A moment as ticks of 100 ns since 0001-01-01, in UTC unless it came from `ToLocal`. Spans are seconds.
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    /// ISO 8601: a date, optionally a time with a fraction, optionally Z or an offset (none means UTC).
    static std::optional<DateTime> Parse(std::string_view text);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(ticks / TicksPerSecond / 3600 % 24); }
    int Minute() const { return int(ticks / TicksPerSecond / 60 % 60); }
    int Second() const { return int(ticks / TicksPerSecond % 60); }
    /// Sunday is 0.
    int DayOfWeek() const { return int((ticks / TicksPerDay + 1) % 7); }
    /// Midnight of the same day.
    DateTime Date() const { return {ticks - ticks % TicksPerDay}; }
    int64_t UnixSeconds() const { return ticks / TicksPerSecond - UnixEpochTicks / TicksPerSecond; }

    // Sums stop at the ends of the calendar.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400); }
    DateTime AddMonths(int months) const;
    double SecondsSince(DateTime earlier) const { return (double(ticks - earlier.ticks)) / TicksPerSecond; }
    DateTime ToLocal() const;

    /// "2026-12-20T07:07:25.1234567Z".
    std::string ToIso() const;
    /// Replaces yyyy, MM, dd, HH, mm, ss and fffffff; everything else is copied.
    std::string Format(std::string_view pattern) const;

    auto operator<=>(const DateTime&) const = default;
};

}
