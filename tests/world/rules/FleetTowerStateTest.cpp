/*
 * Checks the rules for the towers on fleet islands: damage, repair, reloading, conquest and
 * restoring saved state. The state is reached through static calls and kept by map id, so the
 * tests work on different maps. A check for an empty DirtyMapsSnapshot holds only while no map at
 * all has unsaved changes. Changes report the amount that took effect, and zero means refused.
 */
#include "world/rules/FleetTowerState.h"

#include <gtest/gtest.h>

using namespace Galeborne;
using Towers = World::FleetTowerState;

namespace {

constexpr float Full = Towers::MaximumHealth;
// Parentheses matter here: braces would make a list of two numbers instead of Count full towers.
const std::vector<float> Standing(Towers::Count, Full);

}

TEST(FleetTowerState, DamageAndRepairStopAtTheirLimits) {
    EXPECT_EQ(Towers::RestoreHealth("5/1", 0, 100), 0);
    for (const float amount : {0.0f, -5.0f, NAN, INFINITY}) EXPECT_EQ(Towers::ApplyDamage("5/1", 0, amount), 0);
    // Towers are numbered 0 to 11, so 12 is one past the end.
    EXPECT_EQ(Towers::ApplyDamage("5/1", 12, 100), 0);
    EXPECT_EQ(Towers::ApplyDamage("4/2", 0, 100), 0);
    EXPECT_TRUE(Towers::DirtyMapsSnapshot().empty());

    EXPECT_EQ(Towers::ApplyDamage("5/1", 0, 64), 64);
    // The point is 12 away on the flat and 50 up, and still within 13, because height does not
    // count.
    EXPECT_TRUE(Towers::CanHeal("5/1", 0, Towers::Position("5/1", 0) + Vec3(12, 50, 0), 13));
    EXPECT_FALSE(Towers::CanAttack("5/1", 0, Towers::Position("5/1", 0) + Vec3(13.1f, 0, 0), 13));
    // Reports the 64 that were missing, not the 1000 offered.
    EXPECT_EQ(Towers::RestoreHealth("5/1", 0, 1000), 64);

    EXPECT_EQ(Towers::ApplyDamage("5/1", 0, 3 * Full), Full);
    EXPECT_EQ(Towers::ApplyDamage("5/1", 0, 100), 0);
    EXPECT_EQ(Towers::RestoreHealth("5/1", 0, 100), 0);
    EXPECT_FALSE(Towers::TryReserveShot("5/1", 0, 100));
    // Three calls changed something: 64 damage, 64 repair and the fall. The refused ones leave the
    // revision alone.
    EXPECT_EQ(Towers::Revision("5/1"), 3);
}

TEST(FleetTowerState, EachTowerReloadsByItself) {
    EXPECT_TRUE(Towers::TryReserveShot("6/1", 3, 10));
    EXPECT_TRUE(Towers::TryReserveShot("6/1", 4, 10));
    EXPECT_FALSE(Towers::TryReserveShot("6/1", 3, 13.4));
    // The reload takes 3.5 seconds from the shot at 10, and the refused try at 13.4 does not start
    // it again.
    EXPECT_TRUE(Towers::TryReserveShot("6/1", 3, 13.5));
}

TEST(FleetTowerState, TheLastTowersFallHandsTheIslandOver) {
    // The second pass needs the towers that the first conquest rebuilt. An empty fleet leaves the
    // island without an owner and drops the tag.
    for (const std::string fleet : {"wolves", ""}) {
        for (int tower = 0; tower < Towers::Count; ++tower) {
            EXPECT_FALSE(Towers::CompleteConquest("6/1", fleet, "", ""));
            Towers::ApplyDamage("6/1", tower, Full);
        }
        EXPECT_TRUE(Towers::CompleteConquest("6/1", fleet, fleet, " KRT "));
        EXPECT_EQ(Towers::Snapshot("6/1"), Standing);
        EXPECT_EQ(Towers::OwnerSnapshot().at(3), fleet);
        EXPECT_EQ(Towers::OwnerTagSnapshot().at(3), fleet.empty() ? "" : "KRT");
    }
}

TEST(FleetTowerState, OnlyTheOwnerHealsAndOnlyOthersHarm) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"a", "a", true}, {"a", "b", false}, {"a", "", false}, {"", "a", false}, {"", "", false}};
    // Two empty names are not a match: an island without an owner can be harmed but not healed.
    for (const auto& [owner, fleet, own] : cases) {
        EXPECT_EQ(Towers::CanUseAmmunition(owner, fleet, true), own);
        EXPECT_EQ(Towers::CanUseAmmunition(owner, fleet, false), !own);
    }
}

TEST(FleetTowerState, ARestoredIslandIsCleanedAndABadRecordIgnored) {
    // Eleven values are one short, so this record is ignored; the next has twelve but a negative
    // revision.
    std::vector<float> saved = {NAN, -1, 2 * Full, 160, 0, 0, 0, 0, 0, 0, 0};
    Towers::Restore("7/2", "a", "A", "A", saved, 7);
    saved.push_back(0);
    Towers::Restore("7/2", "a", "A", "A", saved, -1);
    EXPECT_EQ(Towers::Snapshot("7/2"), Standing);

    Towers::Restore("7/2", " ", "Nobody", "NB", saved, 7);
    // NaN becomes full health, -1 becomes 0, and twice the maximum is cut to it. A blank owner
    // also clears the owner's name.
    EXPECT_EQ(Towers::Snapshot("7/2"), (std::vector<float>{Full, 0, Full, 160, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Towers::OwnerName("7/2"), "");
    EXPECT_TRUE(Towers::DirtyMapsSnapshot().empty());

    Towers::ApplyDamage("7/2", 3, 1);
    // The hit raised the restored revision 7 to 8. Hearing later that 6 was saved must not make
    // the map dirty again.
    Towers::MarkPersisted("7/2", 8);
    Towers::MarkPersisted("7/2", 6);
    EXPECT_TRUE(Towers::DirtyMapsSnapshot().empty());
}
