#pragma once

#include "world/rules/NpcArchetype.h"

#include <cstdint>
#include <string>

namespace Galeborne::Quests {

enum class QuestObjectiveType : int32_t { TravelDistance = 0, VisitMap = 1, KillNpc = 2, DealDamage = 3 };

/// One quest of the campaign, as StoryCampaignRules generates it.
struct StoryQuest {
    int Level = 1; ///< The chapter, and the level of the map it plays on.
    QuestObjectiveType Objective = QuestObjectiveType::TravelDistance;
    World::NpcArchetype TargetNpc = World::NpcArchetype::Pirate;
    std::string TargetMap;
    int Required = 0;
    int Gold = 0;
    int Xp = 0;
    std::string Title;
    std::string Description;
};

}
