/*
 * Checks the rules for voyages, salvos, loot, chat and groups as plain calls, with no server or
 * scene. The tables give input and expected result side by side. The chat limiter and the group
 * registry do hold state and take the time as an argument, so the order of the calls and the
 * seconds passed in are part of those tests.
 */
#include "online/avatar/rules/ChatRelayRules.h"
#include "online/avatar/rules/GroupRegistry.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/NpcRewardRules.h"
#include "online/avatar/rules/SalvoRules.h"
#include "online/avatar/rules/VoyageRules.h"
#include "social/rules/ChatRateLimit.h"

#include <gtest/gtest.h>

namespace Galeborne::Online {
namespace {

TEST(VoyageRules, AShipCrossesOnlyAtTheBorderThatItLeavesBy) {
    const std::tuple<Vec3, World::MapDelta, std::optional<Vec3>> cases[] = {
        {{12, 1, 175}, {.North = 1}, Vec3(12, 1, -170)}, {{12, 1, -170}, {.North = -1}, Vec3(12, 1, 170)},
        {{170, 1, 9}, {.East = 1}, Vec3(-170, 1, 9)},    {{-178, 1, 9}, {.East = -1}, Vec3(170, 1, 9)},
        {{0, 0, 169.9f}, {.North = 1}, std::nullopt},    {{175, 0, 175}, {.East = -1}, std::nullopt},
    };
    for (const auto& [from, step, arrival] : cases) EXPECT_EQ(VoyageRules::CrossBorder(from, step), arrival) << from.x;
}

// Leading zeros are allowed, so load07 gives 7. A missing number, one too large for an int and a
// foreign prefix all give -1.
TEST(LoadTestCaptain, TheOrdinalIsTheNumberThatEndsTheId) {
    const std::pair<std::string_view, int> cases[] = {{"load-test-load07", 7},
                                                      {"load-test-3", 3},
                                                      {"load-test-a", -1},
                                                      {"load-test-99999999999", -1},
                                                      {"other-7", -1}};
    for (const auto& [id, ordinal] : cases) EXPECT_EQ(LoadTestCaptain::Ordinal(id), ordinal) << id;
    EXPECT_EQ(LoadTestCaptain::PairPosition(7), Vec3(18, 0, -2));
}

TEST(SalvoRules, TheAmountDependsOnShotAndTarget) {
    const std::tuple<int, SalvoTarget, float> cases[] = {
        {4, SalvoTarget::Captain, 1350}, {4, SalvoTarget::Npc, 1850},   {4, SalvoTarget::Tower, 1850},
        {5, SalvoTarget::Npc, 1250},     {5, SalvoTarget::Tower, 1000}, {9, SalvoTarget::Captain, 1000}};
    for (const auto& [ammunition, target, amount] : cases)
        EXPECT_EQ(SalvoRules::Amount({.ammunition = ammunition}, target, 1000, 1, false), amount) << ammunition;
    EXPECT_EQ(SalvoRules::Amount({.ammunition = 3, .powder = true}, SalvoTarget::Tower, 1000, 1, true), 3300);
    // Half a point is not rounded up: 2.5 becomes 2.
    EXPECT_EQ(SalvoRules::Amount({}, SalvoTarget::Npc, 2.5f, 1, false), 2);
}

TEST(NpcRewardRules, TheDetailsNameOnlyWhatWasFound) {
    EXPECT_EQ(NpcRewardRules::BuildNpcRewardDetails(NpcRewardRules::RollLoot(World::NpcArchetype::Dragon, 9)),
              "80 demir gülle, 12 barut, 10 inci");
    EXPECT_EQ(NpcRewardRules::BuildNpcRewardDetails({}), "Ek ganimet yok.");
}

TEST(ChatRelayRules, LinesAndNamesAreCleanedAndCutByCharacters) {
    // Angle brackets and control characters vanish without a space in their place, while the
    // letters of the tag stay.
    EXPECT_EQ(ChatRelayRules::SanitizeChat("  <b>ah\toy</b>\n"), "bahoy/b");
    std::string line;
    while (line.size() < 400) line += "ş";
    EXPECT_EQ(ChatRelayRules::SanitizeChat(line), line.substr(0, 360));
    EXPECT_EQ(ChatRelayRules::SanitizeName(line), line.substr(0, 36));
    EXPECT_EQ(ChatRelayRules::SanitizeName(" "), "Kaptan");
    // Time left is rounded up: 90 minutes read as 2 hours, and 20 seconds as 1 minute.
    EXPECT_EQ(ChatRelayRules::MuteNotice(90 * 60, "spam"), "Susturuldun. Kalan süre: 2 saat · spam");
    EXPECT_EQ(ChatRelayRules::MuteNotice(20, ""), "Susturuldun. Kalan süre: 1 dakika · Sebep belirtilmedi.");
}

TEST(ChatRateLimit, SixLinesInTwentySecondsAndFewerToEverybody) {
    using enum Social::ChatChannel;
    Social::ChatRateLimit limit;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limit.TryAccept(Map, i * 0.5));
    // The line sent at 0 still counts after exactly 20 seconds. By 30 all six have lapsed, and the
    // refusal at 31.5 comes from the longer pause that General demands; Map takes a line at that
    // same moment.
    EXPECT_FALSE(limit.TryAccept(Map, 20));
    EXPECT_TRUE(limit.TryAccept(General, 30));
    EXPECT_FALSE(limit.TryAccept(General, 31.5));
    EXPECT_TRUE(limit.TryAccept(Map, 31.5));
}

TEST(GroupRegistry, AnInvitationHoldsOnlyWhileItsGroupAndLeaderDo) {
    GroupRegistry groups;
    // Seven invitations for four free places: inviting does not reserve one.
    for (const std::string guest : {"b", "c", "d", "e", "f", "g", "late"})
        ASSERT_TRUE(groups.Invite("a", guest, 0).group);
    EXPECT_EQ(groups.Invite("x", "b", 29).refusal, "Oyuncunun bekleyen bir daveti var.");
    // An answer after exactly 30 seconds is still in time, while 30.1 is too late.
    for (const std::string guest : {"b", "c", "d", "e"}) ASSERT_TRUE(groups.Respond(guest, true, 30).group);

    EXPECT_EQ(groups.Respond("late", true, 30.1).refusal, "Davetin süresi doldu.");
    // The refusal uses the invitation up, which is why the same answer gets a different reason
    // next.
    EXPECT_EQ(groups.Respond("f", true, 30).refusal, "Grup dolu (5/5).");
    EXPECT_EQ(groups.Respond("f", true, 30).refusal, "Geçerli bir davet yok.");
    EXPECT_EQ(groups.Invite("b", "f", 30).refusal, "Yalnızca grup lideri davet edebilir.");
    EXPECT_EQ(groups.Invite("x", "b", 30).refusal, "Oyuncu zaten bir grupta.");

    EXPECT_EQ(groups.Remove("a")->LeaderId, "b");
    // With the old leader gone a place is free again, yet the invitation came from "a" and ends
    // with that leadership.
    EXPECT_EQ(groups.Respond("g", true, 30).refusal, "Davet eden grup artık geçerli değil.");
}

}
}
