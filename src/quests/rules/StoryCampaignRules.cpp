/*
 * Builds story quests from an index by combining three sources: a Slot with what the quests at one
 * place of a chapter share, amounts and reward bases that depend on the chapter, and the texts of
 * StoryCampaignNarrative. Get assembles a single quest, and BuildDefinitions runs it over the
 * whole campaign for the list that Definitions keeps. The other functions do the index arithmetic
 * of progress: what follows a quest, whether it closes a chapter and which level that brings.
 */
#include "quests/rules/StoryCampaignRules.h"

#include "engine/text/Text.h"
#include "quests/rules/QuestRewardBase.h"
#include "quests/rules/StoryCampaignNarrative.h"
#include "world/rules/NpcNameCatalog.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Galeborne::Quests {

namespace {

using World::NpcArchetype;

/// What the quests in one place of every chapter have in common.
struct Slot {
    QuestObjectiveType objective;
    NpcArchetype npc;
    int mapColumn;
    // Takes the chapter counted from 1. The lambdas in Slots capture nothing, which is what lets
    // them convert to a plain function pointer.
    int (*required)(int chapter);
    int rewardMultiplier;
};

// The order has to match the seven texts of a chapter in StoryCampaignNarrative. In chapter 3 the
// amounts come to 240, 1, 60, 470000, 16, 29 and 70.
constexpr std::array<Slot, StoryCampaignRules::QuestsPerChapter> Slots = {{
    {QuestObjectiveType::TravelDistance, NpcArchetype::Pirate, 1, [](int c) { return 30 * c + 150; }, 4},
    {QuestObjectiveType::VisitMap, NpcArchetype::Pirate, 2, [](int) { return 1; }, 4},
    {QuestObjectiveType::KillNpc, NpcArchetype::Pirate, 1, [](int c) { return 5 * c + 45; }, 4},
    {QuestObjectiveType::DealDamage, NpcArchetype::Pirate, 1, [](int c) { return 30'000 * c * c + 200'000; }, 5},
    {QuestObjectiveType::KillNpc, NpcArchetype::Elite, 3, [](int c) { return 2 * c + 10; }, 8},
    {QuestObjectiveType::KillNpc, NpcArchetype::Guard, 2, [](int c) { return 3 * c + 20; }, 4},
    {QuestObjectiveType::KillNpc, NpcArchetype::Pirate, 3, [](int c) { return 5 * c + 55; }, 12},
}};

std::string ObjectiveText(const StoryQuest& quest) {
    switch (quest.Objective) {
    case QuestObjectiveType::TravelDistance:
        return fmt::format("{} haritasında {} birim seyir yap.", quest.TargetMap, quest.Required);
    case QuestObjectiveType::VisitMap: return quest.TargetMap + " haritasına ulaş.";
    case QuestObjectiveType::DealDamage:
        return fmt::format("{} haritasındaki NPC gemilerine toplam {} hasar ver.", quest.TargetMap,
                           Text::Amount(quest.Required));
    // Leaves the switch for the sentence below, the one that names the kind of ship to sink.
    case QuestObjectiveType::KillNpc: break;
    }
    return fmt::format("{} haritasında {} adet {} batır.", quest.TargetMap, quest.Required,
                       World::NpcNameCatalog::GetName(quest.TargetNpc, quest.Level));
}

std::vector<QuestDefinition> BuildDefinitions() {
    std::vector<QuestDefinition> definitions;
    for (int index = 0; index < StoryCampaignRules::QuestCount; ++index) {
        const StoryQuest quest = StoryCampaignRules::Get(index);
        // Index 9 becomes "story-2-3": chapter 2, third quest, both counted from 1.
        definitions.push_back(
            {.Id = fmt::format("story-{}-{}", quest.Level, index % StoryCampaignRules::QuestsPerChapter + 1),
             .Title = quest.Title,
             .Description = quest.Description,
             .TargetMap = quest.TargetMap,
             .Level = quest.Level,
             .Objective = quest.Objective,
             .TargetNpc = quest.TargetNpc,
             .Required = quest.Required,
             .GoldReward = quest.Gold,
             .XpReward = quest.Xp});
    }
    return definitions;
}

}

StoryQuest StoryCampaignRules::Get(int index) {
    // Comes first because the access to Slots below is unchecked.
    if (index < 0 || index >= QuestCount) throw std::out_of_range("index");
    const int chapter = index / QuestsPerChapter + 1;
    const Slot& slot = Slots[index % QuestsPerChapter];
    const QuestRewardBase base = QuestRewardBase::ForLevel(chapter);

    StoryQuest quest{.Level = chapter,
                     .Objective = slot.objective,
                     .TargetNpc = slot.npc,
                     .TargetMap = World::WorldMapTopology::CampaignMap(chapter, slot.mapColumn),
                     .Required = slot.required(chapter),
                     .Gold = slot.rewardMultiplier * base.gold,
                     .Xp = slot.rewardMultiplier * base.xp,
                     .Title = std::string(StoryCampaignNarrative::Title(index)),
                     .Description = std::string(StoryCampaignNarrative::Scene(index))};
    // Has to follow the initializer, since the sentence is made from the quest's own map, amount
    // and target.
    quest.Description += "\n\nHEDEF: " + ObjectiveText(quest);
    // The last chapter's finale promises no level, as there is none above Chapters.
    if (IsFinale(index) && chapter < Chapters)
        quest.Description += fmt::format(" Bölümü tamamlayarak {}. seviyeye yüksel.", chapter + 1);
    return quest;
}

const std::vector<QuestDefinition>& StoryCampaignRules::Definitions() {
    // Built on the first call and kept, so the returned reference stays valid between calls.
    static const std::vector<QuestDefinition> definitions = BuildDefinitions();
    return definitions;
}

bool StoryCampaignRules::IsFinale(int index) {
    return index >= 0 && index < QuestCount && index % QuestsPerChapter == QuestsPerChapter - 1;
}

int StoryCampaignRules::Next(int index) {
    // The last quest, 62, leads to 63, the finished state, and 63 stays 63 because it is clamped
    // first.
    return std::clamp(index, 0, QuestCount - 1) + 1;
}

int StoryCampaignRules::LevelAfterCompletion(int level, int index) {
    if (!IsFinale(index)) return level;
    // Finale 6 gives 6 / 7 + 2 = level 2, while finale 62 would give 10 and is held at 9. The
    // outer max keeps a captain who is already higher from losing levels.
    return std::max(level, std::min(Chapters, index / QuestsPerChapter + 2));
}

std::string_view StoryCampaignRules::ChapterName(int level) {
    return ChaptersNames[std::clamp(level, 1, Chapters) - 1];
}

}
