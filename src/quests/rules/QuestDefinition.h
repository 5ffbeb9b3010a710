/*
 * Flat record that StoryCampaignRules fills from a StoryQuest for each story index, adding an Id
 * that the quest itself does not carry.
 */
#pragma once

#include "quests/rules/StoryQuest.h"

namespace Galeborne::Quests {

/// An entry of the quest manager's list.
struct QuestDefinition {
    std::string Id;
    std::string Title;
    std::string Description;
    std::string TargetMap;
    int Level = 1;
    QuestObjectiveType Objective = QuestObjectiveType::TravelDistance;
    World::NpcArchetype TargetNpc = World::NpcArchetype::Pirate;
    int Required = 0;
    int GoldReward = 0;
    int XpReward = 0;
};

}
