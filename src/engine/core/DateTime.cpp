/*
 * Converts between tick counts, calendar dates and text. Calendar fields come from `std::chrono`,
 * whose day count starts at the Unix epoch, so whole days are shifted by `UnixEpochDay` on the
 * way. Sums run in `long double` and pass through `WithinCalendar`, which holds them between tick
 * 0 and `MaxTicks`. `Parse` lets a `Scanner` consume the text from left to right; a misfit sets
 * `failed` while reading goes on with clamped values, and the flag is judged once at the end.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Math.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>

namespace Galeborne {
namespace {

namespace chrono = std::chrono;

// 719162, the days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochDay = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

chrono::year_month_day CivilDate(DateTime time) {
    return chrono::sys_days(chrono::days(time.ticks / DateTime::TicksPerDay - UnixEpochDay));
}

// Clamps before the cast, because converting a floating value outside the range of `int64_t` is
// undefined.
DateTime WithinCalendar(long double ticks) {
    return {int64_t(Math::Clamp(ticks, 0, DateTime::MaxTicks))};
}

/// Reads a date's text from the front; any misfit is remembered until the end.
struct Scanner {
    std::string_view rest;
    bool failed = false;

    bool Skip(char expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(1);
        return true;
    }
    void Expect(char expected) { failed |= !Skip(expected); }
    bool AtDigit() const { return !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; }
    // Needs exactly `count` digits and leaves further ones unread. The result is in range even
    // after a failure: month "13" sets `failed` but returns 12, so `DaysInMonth` still gets a real
    // month.
    int Digits(int count, int low, int high) {
        int value = 0;
        for (; count > 0 && AtDigit(); --count, rest.remove_prefix(1)) value = value * 10 + (rest[0] - '0');
        failed |= count > 0 || value < low || value > high;
        return Math::Clamp(value, low, high);
    }

    int64_t TimeOfDayTicks() {
        int64_t seconds = Digits(2, 0, 23) * 3600;
        Expect(':');
        seconds += Digits(2, 0, 59) * 60;
        if (Skip(':')) seconds += Digits(2, 0, 59);
        int64_t ticks = seconds * DateTime::TicksPerSecond;
        if (!Skip('.')) return ticks;
        failed |= !AtDigit();
        // Each digit weighs a tenth of the one before: ".25" adds 2,000,000 + 500,000 ticks. After
        // seven digits `unit` is 0, so further digits are consumed but add nothing.
        for (int64_t unit = DateTime::TicksPerSecond / 10; AtDigit(); unit /= 10) ticks += Digits(1, 0, 9) * unit;
        return ticks;
    }
    int OffsetMinutes() {
        if (rest.empty() || Skip('Z') || Skip('z')) return 0;
        const int sign = Skip('-') ? -1 : (Expect('+'), 1);
        const int hours = Digits(2, 0, 14);
        // Accepts "+05", "+0530" and "+05:30"; a colon with no minutes after it fails.
        const bool hasMinutes = Skip(':') || AtDigit();
        return sign * (hours * 60 + (hasMinutes ? Digits(2, 0, 59) : 0));
    }
};

}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // A day past the month's end rolls into the next month, so callers that want the last day
    // limit it first.
    const chrono::sys_days date = chrono::year(year) / month / day;
    return FromUnixSeconds(int64_t{date.time_since_epoch().count()} * 86'400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return WithinCalendar(UnixEpochTicks + static_cast<long double>(seconds) * TicksPerSecond);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) return std::nullopt;
    Scanner in{text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first)};
    const int year = in.Digits(4, 1, 9999);
    in.Expect('-');
    const int month = in.Digits(2, 1, 12);
    in.Expect('-');
    // The day's limit depends on the year and month just read: "2023-02-29" fails against 28.
    DateTime time = FromCivil(year, month, in.Digits(2, 1, DaysInMonth(year, month)));
    if (in.Skip('T') || in.Skip(' ')) time.ticks += in.TimeOfDayTicks();
    // The offset is subtracted to reach UTC: 12:00+02:00 becomes 10:00.
    time = time.AddMinutes(-in.OffsetMinutes());
    return in.failed || !in.rest.empty() ? std::nullopt : std::optional(time);
}

int DateTime::DaysInMonth(int year, int month) {
    return int(unsigned((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::Year() const {
    return int(CivilDate(*this).year());
}
int DateTime::Month() const {
    return int(unsigned(CivilDate(*this).month()));
}
int DateTime::Day() const {
    return int(unsigned(CivilDate(*this).day()));
}

DateTime DateTime::AddSeconds(double seconds) const {
    return WithinCalendar(static_cast<long double>(ticks) + Math::RoundToInt64(seconds * TicksPerSecond));
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from year 0 and clamps to January of year 1 and December of 9999. For
    // 2026-01-31 plus one month the index is 24313, which gives 2026 and month 2; the day is then
    // cut to 28. The 64-bit sum keeps a huge `months` from overflowing.
    const int64_t index = Math::Clamp(int64_t{Year()} * 12 + Month() - 1 + months, 12, 9999 * 12 + 11);
    const int year = int(index / 12), month = int(index % 12) + 1;
    return {FromCivil(year, month, std::min(Day(), DaysInMonth(year, month))).ticks + ticks % TicksPerDay};
}

DateTime DateTime::ToLocal() const {
    const std::time_t seconds = UnixSeconds();
    std::tm local{};
    // The offset is the one in force at that moment, daylight saving included. If the conversion
    // fails, the time is returned unchanged.
    return localtime_r(&seconds, &local) ? AddSeconds(double(local.tm_gmtoff)) : *this;
}

// Every request to the backend and every line of the session log is stamped: one formatting of the fields, rather
// than the pattern read piece by piece.
std::string DateTime::ToIso() const {
    const chrono::year_month_day date = CivilDate(*this);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), Hour(), Minute(), Second(), ticks % TicksPerSecond);
}

std::string DateTime::Format(std::string_view pattern) const {
    const std::pair<std::string_view, int64_t> fields[] = {{"yyyy", Year()},
                                                           {"MM", Month()},
                                                           {"dd", Day()},
                                                           {"HH", Hour()},
                                                           {"mm", Minute()},
                                                           {"ss", Second()},
                                                           {"fffffff", ticks % TicksPerSecond}};
    std::string text;
    while (!pattern.empty()) {
        const auto* field = std::ranges::find_if(fields, [&](const auto& f) { return pattern.starts_with(f.first); });
        const bool literal = field == std::end(fields);
        // The field's own length is the padding width, so March under "MM" gives "03". A lone "M"
        // matches no field and is copied.
        text += literal ? std::string(1, pattern[0]) : fmt::format("{:0{}}", field->second, field->first.size());
        pattern.remove_prefix(literal ? 1 : field->first.size());
    }
    return text;
}

}
