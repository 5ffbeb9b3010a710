/*
 * Turns a backend reward calendar into day states, a countdown and Turkish texts. From checks the
 * calendar and fixes a deadline on the local clock; the other methods read that stored copy and
 * change nothing.
 */
#include "quests/LoginRewardWeek.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"

#include <fmt/format.h>

namespace Galeborne::Quests {

using UI::GameLocalization;

std::optional<LoginRewardWeek> LoginRewardWeek::From(const Online::LoginRewardCalendar& calendar) {
    const auto serverAt = DateTime::Parse(calendar.serverUtc);
    const auto nextClaim = DateTime::Parse(calendar.nextClaimUtc);
    // Exactly seven rewards and a day from 1 to 7 keep the indexes derived from them within 0 to
    // 6, which Reward needs because it throws on others.
    if (calendar.day < 1 || calendar.day > Days || calendar.rewards.size() != Days || !serverAt || !nextClaim)
        return std::nullopt;

    LoginRewardWeek week;
    week.calendar = calendar;
    // Only the span between two server stamps is used, so the two clocks need not agree: 22:00 to
    // 00:00 gives 7200 seconds from now.
    week.nextDayAt = Clock::RealTime() + nextClaim->SecondsSince(*serverAt);
    return week;
}

int LoginRewardWeek::FocusedDay() const {
    if (Claimable()) return calendar.day - 1;
    // Counts start at 1 and days at 0: after 7 claims this gives 6, after 8 it gives 0.
    return calendar.claimedCount > 0 ? int((calendar.claimedCount - 1) % Days) : 0;
}

bool LoginRewardWeek::IsTicked(int day) const {
    // A finished week keeps its ticks until the next one can be begun.
    const int64_t thisWeek = calendar.claimedCount % Days;
    // With 9 claims the remainder is 2, so days 0 and 1 are ticked. The last test keeps a captain
    // with no claims from seeing a full week.
    return day < thisWeek || (thisWeek == 0 && !Claimable() && calendar.claimedCount > 0);
}

int64_t LoginRewardWeek::SecondsLeft() const {
    // Rounding up shows 1 while 0.2 seconds remain, so 0 appears only once the deadline is
    // reached.
    return std::max<int64_t>(0, Math::Saturate<int64_t>(std::ceil(nextDayAt - Clock::RealTime())));
}

std::string LoginRewardWeek::DayLabel(int day) const {
    return fmt::format("{}. GÜN{}", day + 1, IsTicked(day) ? "  ✓" : IsToday(day) ? "  •" : "");
}

std::string LoginRewardWeek::Details(int day) const {
    return fmt::format("{} — {}\n{}", GameLocalization::Translate(fmt::format("{}. GÜN", day + 1)),
                       GameLocalization::Translate(Reward(day).title),
                       GameLocalization::TranslatePieces(Summary(Reward(day))));
}

std::string LoginRewardWeek::Amount(int day) const {
    if (day == Days - 1) return "İçeriği gör";
    // Iron hides whatever else the day grants; Details still lists everything.
    return Reward(day).iron > 0 ? Text::Amount(Reward(day).iron) + " gülle" : Summary(Reward(day));
}

std::string LoginRewardWeek::Summary(const Online::LoginRewardView& reward) {
    std::vector<std::string> parts;
    // A kind without an amount adds no part, so the joined text has no stray separators.
    if (reward.gold > 0) parts.push_back(Text::Amount(reward.gold) + " altın");
    if (reward.pearls > 0) parts.push_back(fmt::format("{} inci", reward.pearls));
    if (reward.iron > 0) parts.push_back(Text::Amount(reward.iron) + " demir gülle");
    if (reward.powder > 0) parts.push_back(fmt::format("{} barut", reward.powder));
    if (reward.cebe > 0) parts.push_back(fmt::format("{} cebe", reward.cebe));
    return Text::Join(parts, " • ");
}

std::string LoginRewardWeek::IconPath(std::string_view icon) {
    constexpr std::pair<std::string_view, const char*> Paths[] = {
        {"icon_gold", "UI/PirateV2/currency_gold_coin_round"},
        {"icon_pearl", "UI/PirateV2/currency_violet_pearl_round"},
        {"icon_ammo_iron", "UI/AmmoIcons/ammo_iron_v2"},
        {"icon_powder", "UI/ConsumableIcons/consumable_barut_barrels_v3"},
        {"icon_cebe", "UI/ConsumableIcons/consumable_cebe_shield_v2"},
        {"icon_chest", "UI/EscGridV3/Icons/wealth"}};
    for (const auto& [id, path] : Paths)
        if (id == icon) return path;
    // An icon outside the table gets a path built from its own name.
    return fmt::format("UI/Icons/{}", icon);
}

}
