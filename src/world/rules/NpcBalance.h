#pragma once

#include "world/rules/NpcArchetype.h"

namespace Galeborne::World {

/// Health, damage and rewards of a computer-driven ship, by its kind and its map's level and column.
class NpcBalance {
public:
    [[nodiscard]] static float Health(NpcArchetype type, int level, int column);
    /// Of one broadside.
    [[nodiscard]] static float Damage(NpcArchetype type, int level, int column);
    [[nodiscard]] static int GoldReward(NpcArchetype type, int level, int column);
    [[nodiscard]] static int ExperienceReward(NpcArchetype type, int level, int column);
    [[nodiscard]] static int Reward(NpcArchetype type, int level, int column, bool experience);

    [[nodiscard]] static float HealthTypeMultiplier(NpcArchetype type);
    [[nodiscard]] static float DamageTypeMultiplier(NpcArchetype type);
};

}
