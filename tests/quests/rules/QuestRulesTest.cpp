/*
 * Checks the quest rules as plain functions of an index, a level or a time, with no scene or
 * session. The tables pick values on both sides of a boundary: the last quest of a chapter, levels
 * beyond the ends of the range, and the seconds at which medal eligibility begins and ends. Each
 * failure message names the input that caused it.
 */
#include "quests/rules/DailyQuestRules.h"
#include "quests/rules/NewCaptainMedalPolicy.h"
#include "quests/rules/StoryCampaignRules.h"
#include "quests/rules/StoryDesignRewards.h"

#include <gtest/gtest.h>

namespace Galeborne::Quests {
namespace {

TEST(StoryCampaign, QuestsFollowFromTheirChapterAndSlot) {
    using enum QuestObjectiveType;
    // Seven quests make a chapter, so an index splits into chapter and slot: 18 = 2 * 7 + 4 is the
    // fifth quest of chapter 3, which the id story-3-5 confirms below, and 62 = 8 * 7 + 6 closes
    // chapter 9.
    const std::pair<int, std::tuple<QuestObjectiveType, std::string, int, int, int>> cases[] = {
        {0, {TravelDistance, "1/1", 180, 360, 100}}, {3, {DealDamage, "1/1", 230'000, 450, 125}},
        {6, {KillNpc, "1/3", 60, 1080, 300}},        {11, {KillNpc, "2/3", 14, 1040, 280}},
        {18, {KillNpc, "3/2", 16, 1520, 400}},       {60, {KillNpc, "9/2", 28, 13'200, 2400}},
        {62, {KillNpc, "9/2", 100, 19'800, 3600}}};
    for (const auto& [index, expected] : cases) {
        const StoryQuest quest = StoryCampaignRules::Get(index);
        EXPECT_EQ(std::tuple(quest.Objective, quest.TargetMap, quest.Required, quest.Gold, quest.Xp), expected)
            << index;
    }
    // 63 is a valid campaign position, meaning finished, but no quest exists there. Callers have
    // to check for it before asking.
    EXPECT_THROW((void)StoryCampaignRules::Get(63), std::out_of_range);
    EXPECT_EQ(StoryCampaignRules::Definitions()[18].Id, "story-3-5");
}

TEST(StoryCampaign, TheDescriptionEndsWithTheObjective) {
    const std::pair<int, std::string_view> cases[] = {
        {3, "\n\nHEDEF: 1/1 haritasındaki NPC gemilerine toplam 230.000 hasar ver."},
        {55, " batır. Bölümü tamamlayarak 9. seviyeye yüksel."},
        {62, " batır."}};
    for (const auto& [index, ending] : cases)
        EXPECT_TRUE(StoryCampaignRules::Get(index).Description.ends_with(ending)) << index;
}

TEST(StoryCampaign, OnlyAFinaleRaisesTheLevelOrAwardsADesign) {
    // Rows hold level, completed index and resulting level. Index 6 ends chapter 1 and lifts level
    // 1 to 2, while 5 changes nothing. A finale sets a floor rather than adding one: level 5 stays
    // 5 after index 6, and level 4 jumps to 9 after 62.
    const std::array<int, 3> cases[] = {{1, 5, 1}, {1, 6, 2}, {5, 6, 5}, {4, 62, 9}, {4, 63, 4}};
    for (const auto& [level, index, expected] : cases)
        EXPECT_EQ(StoryCampaignRules::LevelAfterCompletion(level, index), expected) << index;
    EXPECT_EQ(StoryCampaignRules::Next(63), 63);
    // The index is raised to 0 before the step, so -5 leads to 1 and not to -4.
    EXPECT_EQ(StoryCampaignRules::Next(-5), 1);

    EXPECT_FALSE(StoryDesignRewards::Owns("story_siege", 41));
    // The index names the quest now reached, so 42 means that 41, the finale of chapter 6, is
    // done. At 41 the design is not yet owned.
    EXPECT_TRUE(StoryDesignRewards::Owns("story_siege", 42));
    EXPECT_FALSE(StoryDesignRewards::Owns("elite_01", 63));
    EXPECT_EQ(StoryDesignRewards::ForChapter(4), std::nullopt);
}

TEST(DailyQuests, TargetsAndRewardsFollowTheClampedLevel) {
    using R = DailyQuestRules;
    // Levels 0 and 12 probe both ends of the range. Targets and map level do not climb in step:
    // from level 5 to 6 the pirate target grows by one while the minimum map level goes from 4 to
    // 6.
    const std::pair<int, std::array<int, 7>> cases[] = {{0, {5, 1, 1, 540, 100, 720, 150}},
                                                        {5, {9, 2, 4, 2400, 380, 3200, 570}},
                                                        {6, {10, 2, 6, 4600, 780, 6900, 1170}},
                                                        {12, {13, 3, 9, 19'800, 2700, 29'700, 4200}}};
    for (const auto& [level, expected] : cases) {
        const std::array actual = {R::PirateTarget(level), R::EliteTarget(level), R::MinimumMapLevel(level),
                                   R::PirateGold(level),   R::PirateXp(level),    R::EliteGold(level),
                                   R::EliteXp(level)};
        EXPECT_EQ(actual, expected) << level;
    }
}

TEST(NewCaptainMedal, HoldsFromFiveMinutesBeforeCreationUntilThreeDaysAfter) {
    const DateTime created = DateTime::FromCivil(2026, 1, 1, 10);
    // The lower edge is included and the upper one is not: exactly 300 seconds early still counts,
    // exactly three days later no longer does.
    const std::pair<double, bool> cases[] = {{-301, false}, {-300, true}, {3 * 86'400 - 1, true}, {3 * 86'400, false}};
    for (const auto& [seconds, eligible] : cases)
        EXPECT_EQ(NewCaptainMedalPolicy::IsEligible(created.AddSeconds(seconds), created), eligible) << seconds;
    // The remaining time is not capped at three days. Ten minutes early it is 259,200 + 600
    // seconds, although eligibility has not begun by then.
    EXPECT_EQ(NewCaptainMedalPolicy::Remaining(created.AddMinutes(-10), created), 3 * 86'400 + 600);
    // Two unset dates lie 0 seconds apart, which would pass the window test, so an unset creation
    // date has to be refused separately.
    EXPECT_FALSE(NewCaptainMedalPolicy::IsEligible({}, {}));
    EXPECT_EQ(NewCaptainMedalPolicy::Remaining(created, {}), 0);
}

}
}
