/*
 * Computes the strength and the rewards of computer-driven ships from tables by level and factors
 * for kind and column. Rewards other than an Admiral's follow from Health, so a change to health
 * moves gold and experience too. The Dragon skips all of this and has fixed figures.
 */
#include "world/rules/NpcBalance.h"

#include "engine/core/Math.h"
#include "world/rules/WorldMapTopology.h"

#include <algorithm>
#include <array>

namespace Galeborne::World {

namespace {

using enum NpcArchetype;

/// Indexed by level; entry 0 is never read.
template <class T>
using ByLevel = std::array<T, WorldMapTopology::LevelCount + 1>;

constexpr ByLevel<float> BaseHealth = {0, 7500, 9500, 12000, 15000, 18000, 40000, 65000, 100000, 150000};
constexpr ByLevel<float> BaseDamage = {0, 600, 800, 1000, 1300, 1700, 3200, 4200, 6000, 8500};
constexpr ByLevel<int> Gold = {0, 90, 130, 190, 275, 400, 1000, 2000, 3400, 5700};
constexpr ByLevel<int> Experience = {0, 25, 35, 50, 70, 95, 240, 480, 820, 1380};
constexpr ByLevel<int> LegacyAdmiralGold = {0, 90, 130, 190, 275, 400, 575, 825, 1180, 1650};
constexpr ByLevel<int> LegacyAdmiralXp = {0, 25, 35, 50, 70, 95, 130, 175, 230, 300};

constexpr float DragonHealth = 6'000'000;
constexpr float DragonDamage = 28'000;
constexpr int DragonGold = 350'000;
constexpr int DragonExperience = 45'000;

constexpr int FirstDeepWaterLevel = 6;
constexpr int PlainColumn = 2;

// Must come before any table lookup: level 0 would read the unused entry, and other levels out of
// range would leave the array.
int ClampLevel(int level) {
    return std::clamp(level, 1, WorldMapTopology::LevelCount);
}

// Any column other than 1 and 3 counts as the plain one.
float ColumnFactor(int column, float thirdColumn) {
    if (column == 1) return 0.9f;
    return column == 3 ? thirdColumn : 1.0f;
}

float HealthKindFactor(NpcArchetype type, int level) {
    const bool deep = level >= FirstDeepWaterLevel;
    switch (type) {
    case Trader: return deep ? 0.65f : 0.85f;
    case Guard: return deep ? 1.8f : 1.15f;
    // Grows by half a step per level: 2.0 at level 6, 3.5 at level 9.
    case Elite: return deep ? 2.0f + 0.5f * static_cast<float>(level - FirstDeepWaterLevel) : 1.5f;
    case Admiral: return 20.0f;
    default: return 1.0f;
    }
}

float RewardKindFactor(NpcArchetype type, bool experience) {
    switch (type) {
    case Trader: return experience ? 0.9f : 1.6f;
    case Guard: return 1.2f;
    case Elite: return experience ? 1.5f : 1.4f;
    default: return 1.0f;
    }
}

}

float NpcBalance::Health(NpcArchetype type, int level, int column) {
    if (type == Dragon) return DragonHealth;

    level = ClampLevel(level);
    float health = ColumnFactor(column, 1.18f) * BaseHealth[level];
    // On level 1 the kinds share the pirate's health; only the Admiral goes on to its factor.
    if (level == 1 && type != Admiral) return health;

    health *= HealthKindFactor(type, level);
    // The two steps add up from level 7. A Guard there in column 2 has 65000 * 1.8 * 1.2 * 1.1 =
    // 154440.
    if (level >= 5) health *= 1.2f;
    if (level >= 7) health *= 1.1f;
    return health;
}

float NpcBalance::Damage(NpcArchetype type, int level, int column) {
    if (type == Dragon) return DragonDamage;
    return ColumnFactor(column, 1.12f) * BaseDamage[ClampLevel(level)] * DamageTypeMultiplier(type);
}

int NpcBalance::GoldReward(NpcArchetype type, int level, int column) {
    return Reward(type, level, column, false);
}

int NpcBalance::ExperienceReward(NpcArchetype type, int level, int column) {
    return Reward(type, level, column, true);
}

int NpcBalance::Reward(NpcArchetype type, int level, int column, bool experience) {
    if (type == Dragon) return experience ? DragonExperience : DragonGold;

    level = ClampLevel(level);
    // Admirals have tables of their own; the formula below would carry their twentyfold health
    // into the reward.
    if (type == Admiral) {
        const int base = experience ? LegacyAdmiralXp[level] * 25 : LegacyAdmiralGold[level] * 30;
        return Math::RoundToInt(static_cast<float>(base) * ColumnFactor(column, 1.2f));
    }

    // Measured against a pirate of the same level in column 2, so the level steps cancel out. A
    // Guard on level 3, column 3 has the ratio 1.18 * 1.15 = 1.357, and its gold is 1.2 * 1.357 *
    // 190, rounded to 309.
    const float healthRatio = Health(type, level, column) / Health(Pirate, level, PlainColumn);
    const auto base = static_cast<float>(experience ? Experience[level] : Gold[level]);
    return std::max(1, Math::RoundToInt(RewardKindFactor(type, experience) * (healthRatio * base)));
}

float NpcBalance::HealthTypeMultiplier(NpcArchetype type) {
    // With no level given, the factors of level 6 stand in. The Elite's factor depends on the
    // level, so it gets a fixed figure here.
    return type == Elite ? 4.4f : HealthKindFactor(type, FirstDeepWaterLevel);
}

float NpcBalance::DamageTypeMultiplier(NpcArchetype type) {
    switch (type) {
    case Trader: return 0.25f;
    case Guard: return 1.25f;
    case Elite: return 1.67f;
    case Admiral: return 2.1f;
    default: return 1.0f;
    }
}

}
