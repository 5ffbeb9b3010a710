/*
 * Works out today's place in the login reward calendar and pays the reward out once a day.
 * Calendar only reads; Claim asks it whether a reward is due, books and delivers that reward, then
 * saves the raised count with the day key. Both share the Claims document, whose last day key
 * decides whether a claim is open.
 */
#include "local_backend/routes/LoginRewards.h"

#include "quests/rules/DailyQuestRules.h"

namespace Galeborne::LocalBackend::LoginRewards {

using namespace Online;

namespace {

struct Claims {
    static constexpr std::string_view Kind = "login_rewards";

    int64_t count = 0;
    std::string lastDayKey;
    JSON_RECORD(count, lastDayKey)
};

}

LoginRewardCalendar Calendar(Call& call) {
    const auto claims = call.Player().Load<Claims>();
    const std::string today = Quests::DailyQuestRules::DayKey(call.now);
    // Compares the keys as text, so they must sort in date order. A key equal to or later than
    // today's closes the claim, even if the clock has been set back.
    const bool claimable = claims.lastDayKey < today;
    LoginRewardCalendar calendar{.day = Quests::LoginRewardRules::Day(claims.count, claimable),
                                 .claimable = claimable,
                                 .claimedCount = claims.count,
                                 .serverUtc = call.now.ToIso(),
                                 .nextClaimUtc = call.now.Date().AddDays(1).ToIso(),
                                 .dayKey = today};
    int32_t day = 0;
    for (const Tuning::LoginReward& reward : Tuning::LoginRewards)
        calendar.rewards.push_back({++day, reward.gold, reward.pearls, reward.iron, reward.powder, reward.cebe,
                                    std::string(reward.title), std::string(reward.icon)});
    return calendar;
}

// The day, not the operation id, makes a claim unique: a client that missed an answer sends the same id the next day.
LoginRewardReceipt Claim(Call& call) {
    RequireValid(!call.Body<ClaimBody>().operationId.empty());
    Captain& captain = call.Player();
    if (const LoginRewardCalendar calendar = Calendar(call); calendar.claimable) {
        // Days count from 1 and the list from 0: day 3 is rewards[2].
        const LoginRewardView& reward = calendar.rewards[calendar.day - 1];
        captain.Book({.category = Category::Loot,
                      .title = "Günlük giriş ödülü",
                      .details = reward.title,
                      .gold = reward.gold,
                      .pearls = reward.pearls});
        captain.Receive({.iron = reward.iron, .powder = reward.powder, .cebe = reward.cebe});
        captain.Save(Claims{calendar.claimedCount + 1, calendar.dayKey});
    }
    // The calendar is built again after the save, so the receipt shows the claim as taken. A
    // second claim on the same day skips the payment and still gets a full receipt.
    return {Calendar(call), captain.Balance(), captain.Load<InventoryState>()};
}

}
