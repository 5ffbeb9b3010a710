#pragma once

#include "engine/core/DateTime.h"
#include "online/backend/records/LoginRewardRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Quests {

/// A reward calendar from the backend that has been checked, and what its seven days read. Days count from 0.
class LoginRewardWeek {
public:
    static constexpr int Days = 7;

    /// None for a calendar that cannot be shown.
    static std::optional<LoginRewardWeek> From(const Online::LoginRewardCalendar& calendar);

    [[nodiscard]] bool Claimable() const { return calendar.claimable; }
    [[nodiscard]] const std::string& DayKey() const { return calendar.dayKey; }
    [[nodiscard]] const Online::LoginRewardView& Reward(int day) const { return calendar.rewards.at(size_t(day)); }
    /// Today while it can be claimed, otherwise the day claimed last.
    [[nodiscard]] int FocusedDay() const;
    [[nodiscard]] bool IsToday(int day) const { return Claimable() && day == calendar.day - 1; }
    [[nodiscard]] bool IsTicked(int day) const;
    /// Until the next day begins on the backend's clock, rounded up; never below 0.
    [[nodiscard]] int64_t SecondsLeft() const;

    [[nodiscard]] std::string DayLabel(int day) const;
    [[nodiscard]] std::string Details(int day) const;
    [[nodiscard]] std::string Amount(int day) const;
    static std::string Summary(const Online::LoginRewardView& reward);
    static std::string IconPath(std::string_view icon);

private:
    Online::LoginRewardCalendar calendar;
    /// The real time at which the next day begins.
    double nextDayAt = 0;
};

}
