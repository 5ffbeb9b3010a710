/*
 * Tables of inputs and expected results pin down the session rules for ranks, battle points,
 * registration, fleets and sea pearls. The functions get all they need as arguments, so plain
 * tests without an engine fixture are enough. Many rows sit on either side of a limit, so a
 * threshold moved by one step shows up here.
 */
#include "online/session/rules/BattlePoints.h"
#include "online/session/rules/MapNumbers.h"
#include "online/session/rules/NpcFleetRules.h"
#include "online/session/rules/PvpRanks.h"
#include "online/session/rules/RegistrationRules.h"
#include "online/session/rules/SeaPearlRules.h"
#include "world/rules/WorldMapTopology.h"

#include <gtest/gtest.h>

namespace Galeborne::Online {
namespace {

using World::NpcArchetype;

TEST(PvpRanks, ARankBeginsAtItsThreshold) {
    // A threshold belongs to the rank it opens: 49 is still the lowest rank and 50 the next.
    // Points below zero stay in the lowest, and the highest has no upper end.
    const std::pair<int32_t, std::string_view> cases[] = {{-5, "Tayfa"},
                                                          {49, "Tayfa"},
                                                          {50, "Miço"},
                                                          {10999, "Amiral"},
                                                          {11000, "Denizlerin Hâkimi"},
                                                          {INT32_MAX, "Denizlerin Hâkimi"}};
    for (const auto& [points, title] : cases) EXPECT_EQ(PvpRanks::TitleOf(PvpRanks::RankFor(points)), title) << points;
}

TEST(BattlePoints, FollowTheLevelGapAboveTheSecondMapLevel) {
    // Equal levels pay 10, and a level of difference is worth 3, up to 15 in all. Levels are first
    // brought into 1 to 9: 0 against 2 counts as 1 against 2 and pays 13, 12 against 8 counts as 9
    // against 8 and pays 7. A target three levels lower pays nothing, nor does a map of level 2 or
    // a bonus map.
    const std::tuple<int, int, std::string_view, int> cases[] = {
        {3, 3, "3/1", 10}, {3, 9, "3/1", 15}, {0, 2, "4/2", 13}, {12, 8, "9/1", 7},
        {5, 3, "5/1", 4},  {6, 3, "5/1", 0},  {3, 3, "2/3", 0},  {3, 3, "bonus:red:x", 0}};
    for (const auto& [attacker, target, map, points] : cases)
        EXPECT_EQ(BattlePoints::CalculateBattlePoints(attacker, target, map), points) << attacker << " on " << map;
    // Half points go to the even neighbour: 6.5 becomes 6 and 7.5 becomes 8.
    EXPECT_EQ(BattlePoints::AfterRepeats(13, 1), 6);
    EXPECT_EQ(BattlePoints::AfterRepeats(15, 1), 8);
}

TEST(RegistrationRules, AcceptOnlyWellFormedNamesAndAddresses) {
    // Length is counted in letters and not in bytes: the row of two-byte letters passes although
    // it takes more bytes than the 19-character name that fails.
    const std::pair<std::string_view, bool> names[] = {{"Çağrı_1.", true},
                                                       {"ab", false},
                                                       {"iki kelime", false},
                                                       {"ğğğğğğğğğğğğğğğğğğ", true},
                                                       {"a234567890123456789", false},
                                                       {"<b>x", false}};
    for (const auto& [name, valid] : names) EXPECT_EQ(RegistrationRules::IsValidUsername(name), valid) << name;
    // The part after the single @ needs a dot with something on both sides of it. A dot before the
    // @ does not count.
    const std::pair<std::string_view, bool> addresses[] = {{"a@b.c", true},  {"@b.co", false}, {"a@b@c.de", false},
                                                           {"a@.co", false}, {"a@b.", false},  {"a.b@cde", false},
                                                           {"", false}};
    for (const auto& [address, valid] : addresses)
        EXPECT_EQ(RegistrationRules::IsValidEmail(address), valid) << address;
}

TEST(NpcFleetRules, AnyMapIdHasALevelAndAColumn) {
    // Parsing has no failure result. Numbers too high come down to level 9 and column 3, a missing
    // column is 1, and an id without numbers reads as 1/1.
    const std::tuple<std::string_view, int, int> cases[] = {
        {"5/2", 5, 2}, {"12/7", 9, 3}, {"tutorial:abc", 1, 1}, {"4", 4, 1}, {"", 1, 1}};
    for (const auto& [id, level, column] : cases)
        EXPECT_EQ(std::pair(ParseMap(id).level, ParseMap(id).column), std::pair(level, column)) << id;
}

TEST(NpcFleetRules, BonusWavesGrowAndChangeTheirShips) {
    // Ship count and health grow with the wave, as in green from 12000 to 27000 over five waves,
    // or 3000 for each. The archetype does not climb with them: blue sends an Elite in wave 2 and
    // a Pirate with more health in wave 3.
    const std::tuple<std::string_view, int, int, NpcArchetype, float> cases[] = {
        {"green", 1, 3, NpcArchetype::Pirate, 12000}, {"green", 6, 5, NpcArchetype::Pirate, 27000},
        {"blue", 2, 3, NpcArchetype::Elite, 46000},   {"blue", 3, 4, NpcArchetype::Pirate, 54000},
        {"red", 6, 6, NpcArchetype::Elite, 149000},   {"red", 9, 7, NpcArchetype::Admiral, 191000}};
    for (const auto& [color, wave, count, archetype, health] : cases) {
        SCOPED_TRACE(std::string(color) + std::to_string(wave));
        EXPECT_EQ(NpcFleetRules::BonusWaveShipCount(color, wave), count);
        EXPECT_EQ(NpcFleetRules::BonusShipFor(color, wave).archetype, archetype);
        EXPECT_EQ(NpcFleetRules::BonusShipFor(color, wave).figures.health, health);
    }
}

TEST(NpcFleetRules, TheDragonAlwaysFliesWhereCaptainsCanSail) {
    // The map is worked out from the window's number, so a run of windows is checked against the
    // topology and not just one.
    for (int64_t window = 0; window < 12; ++window)
        EXPECT_TRUE(World::WorldMapTopology::IsValid(NpcFleetRules::DragonMapFor(window))) << window;
    EXPECT_EQ(NpcFleetRules::DragonMapFor(3), "9/1");
    EXPECT_EQ(NpcFleetRules::DragonMapFor(4), "9/2");
}

const SeaPearlRules PearlRules{{{1, 10}, {4, 11}}, 3, 1, 20, 40, 10};

TEST(SeaPearlRules, RefuseAConfigurationThatCannotWork) {
    EXPECT_NO_THROW(PearlRules.Validate());
    // Each entry spoils one field of a fresh copy, so a throw can be put down to that field. Among
    // them are a second tier that starts no higher than the first and a margin that leaves no room
    // to spawn.
    void (*const faults[])(SeaPearlRules&) = {
        [](SeaPearlRules& r) { r.tiers.clear(); }, [](SeaPearlRules& r) { r.tiers[1].minimumLevel = 1; },
        [](SeaPearlRules& r) { r.tiers[1].population = 101; }, [](SeaPearlRules& r) { r.dwellSeconds = 0; },
        [](SeaPearlRules& r) { r.spawnMargin = 180; }};
    for (const auto spoil : faults) {
        SeaPearlRules rules = PearlRules;
        spoil(rules);
        EXPECT_THROW(rules.Validate(), std::runtime_error);
    }
}

TEST(SeaPearlRules, ANewBarrelKeepsItsDistances) {
    const Vec3 occupied[] = {{100, 0, 0}};
    // The points lie along x. 39.9 is too near the centre, 91 is only 9 from the barrel at 100
    // where 10 is the least, and 160 is the last one inside the spawn margin. NaN must not slip
    // through the comparisons.
    const std::pair<float, bool> cases[] = {{39.9f, false}, {40, true},      {91, false},
                                            {160, true},    {160.1f, false}, {NAN, false}};
    for (const auto& [x, valid] : cases) EXPECT_EQ(PearlRules.ValidPoint({x, 1.5f, 0}, Vec3(0), occupied), valid) << x;
}

}
}
