/*
 * Checks the arithmetic of crews and boarding on plain values, without a scene. Resolve and
 * ApplyBoardingLosses change the roster they are given, so tests that compare outcomes work on
 * copies or expect the second call to continue from the first.
 */
#include "combat/rules/BoardingRules.h"

#include "world/rules/NpcArchetype.h"

#include <gtest/gtest.h>

namespace Galeborne::Combat {
namespace {

using World::NpcArchetype;

TEST(CrewRoster, EquipmentCountsOnlyForActivePirates) {
    // Fifty swords for ten pirates, so the surplus must add nothing.
    CrewRoster crew{.ranks = {10}, .swords = 50};
    EXPECT_EQ(crew.BoardingPower(), 150);
    crew.officerLevel = 3;
    // The officer's three levels add a tenth to the 150.
    EXPECT_EQ(crew.BoardingPower(), 165);
    EXPECT_EQ((CrewRoster{.ranks = {3, 0, 0, 1}, .armor = 10}.BoardingProtection()), 88);
    EXPECT_EQ((CrewRoster{.officerLevel = 3, .quartersLevel = 5, .fighterSkillPoints = 12}.Capacity()), 81);
}

TEST(Boarding, AWinCostsLessThanADefeatAndTakesTheRookiesFirst) {
    const CrewRoster before{.ranks = {1, 0, 0, 11}, .swords = 0, .armor = 5};
    CrewRoster winners = before;
    // Against half its own power the crew wins and loses two of twelve: the single rookie, then
    // one of the highest rank.
    const BoardingOutcome win = BoardingRules::Resolve(winners, before.BoardingPower() / 2, NpcArchetype::Elite, 7);
    EXPECT_TRUE(win.success);
    EXPECT_EQ(win.gold, 525);
    EXPECT_EQ(win.cargo, 4);
    EXPECT_EQ(winners.ranks, (std::array{0, 0, 0, 10}));
    EXPECT_EQ(winners.armor, 4);
    // There were no swords to lose, and the count must not fall below 0.
    EXPECT_EQ(winners.swords, 0);

    CrewRoster losers = before;
    const BoardingOutcome defeat = BoardingRules::Resolve(losers, 5000, NpcArchetype::Elite, 7);
    EXPECT_FALSE(defeat.success);
    EXPECT_EQ(defeat.gold, 0);
    EXPECT_EQ(defeat.piratesLost, 5);
    EXPECT_EQ(losers.armor, 3);
}

TEST(Boarding, TheLastPirateAlwaysStays) {
    CrewRoster crew{.ranks = {0, 2}};
    EXPECT_EQ(crew.ApplyBoardingLosses(false, 9000), 1);
    // The first call left one pirate, who is spared however heavy the losses.
    EXPECT_EQ(crew.ApplyBoardingLosses(false, 9000), 0);
    EXPECT_EQ(crew.Pirates(), 1);
}

TEST(Boarding, ProtectionGoesByKindAndLevel) {
    EXPECT_EQ(BoardingRules::NpcProtection(NpcArchetype::Trader, 3), 105);
    EXPECT_EQ(BoardingRules::NpcProtection(NpcArchetype::Admiral, 4), 500);
    // An unknown kind at level 0 still gets a protection of 50.
    EXPECT_EQ(BoardingRules::NpcProtection(NpcArchetype{-1}, 0), 50);
}

}
}
