/*
 * Pins the figures and names of computer-driven ships, which are looked up by type, level and
 * column. The first test compares a table of agreed values with the four balance functions. The
 * second checks model paths and names, mostly with levels or columns out of range, to show which
 * entry they fall back to.
 */
#include "world/rules/NpcBalance.h"
#include "world/rules/NpcIdentityCatalog.h"

#include <gtest/gtest.h>

using namespace Galeborne::World;
using enum NpcArchetype;

TEST(NpcBalance, GivesTheAgreedFigures) {
    // Level 0, column 7 and level 12 are in the table on purpose: unusual places must still give
    // figures.
    const struct {
        NpcArchetype type;
        int level, column;
        float health, damage;
        int gold, experience;
    } cases[] = {
        {Pirate, 1, 1, 6750, 540, 81, 22},          {Pirate, 0, 3, 8850, 672, 106, 29},
        {Trader, 1, 2, 7500, 150, 144, 22},         {Elite, 1, 7, 7500, 1002, 126, 38},
        {Admiral, 1, 2, 150000, 1260, 2700, 625},   {Elite, 3, 1, 16200, 1503, 359, 101},
        {Guard, 5, 2, 24840, 2125, 552, 131},       {Guard, 6, 2, 86400, 4000, 2160, 518},
        {Trader, 7, 3, 65808.6f, 1176, 2454, 331},  {Trader, 9, 2, 128700, 2125, 5928, 807},
        {Elite, 12, 2, 693000, 14195, 27930, 7245}, {Admiral, 9, 2, 3960000, 17850, 49500, 7500},
        {Dragon, 4, 3, 6e6f, 28000, 350000, 45000},
    };
    for (const auto& [type, level, column, health, damage, gold, experience] : cases) {
        // The rows share the same checks, so a failure needs the type and map to tell which row it
        // came from.
        SCOPED_TRACE(testing::Message() << int(type) << " on " << level << '/' << column);
        EXPECT_NEAR(NpcBalance::Health(type, level, column), health, 0.5f);
        EXPECT_NEAR(NpcBalance::Damage(type, level, column), damage, 0.01f);
        EXPECT_EQ(NpcBalance::GoldReward(type, level, column), gold);
        EXPECT_EQ(NpcBalance::ExperienceReward(type, level, column), experience);
    }
}

TEST(NpcIdentityCatalog, ModelsFollowNamesAndElitesComeRoundEveryFourLevels) {
    EXPECT_EQ(NpcIdentityCatalog::GetModelResourcePath(Pirate, -3, 2), "Models/NPC/Tier01/map01_01_ragged_finn");
    EXPECT_EQ(NpcIdentityCatalog::GetModelResourcePath(Guard, 3, 1), "Models/NPC/Tier03/iron_vigil");
    // There are three elites to a level: column 7 counts as 3, so level 4 gives 3 * 3 + 3 = 12.
    // Level 5 starts again at 1.
    EXPECT_EQ(NpcIdentityCatalog::GetModelResourcePath(Elite, 4, 7), "Models/NPC/Elite/elit12");
    EXPECT_EQ(NpcIdentityCatalog::GetModelResourcePath(Elite, 5, 0), "Models/NPC/Elite/elit1");
    // An unknown type counts as a pirate, and level 99 as 9.
    EXPECT_EQ(NpcIdentityCatalog::GetName(NpcArchetype(77), 99, 1), NpcIdentityCatalog::GetName(Pirate, 9, 1));
}
