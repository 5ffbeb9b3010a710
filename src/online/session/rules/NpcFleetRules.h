#pragma once

#include "world/rules/NpcArchetype.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The figures of the server's computer-driven ships: how many sail where, and what a fight with one is worth.
namespace Galeborne::Online::NpcFleetRules {

/// The kinds that live on a public region, in the order of a `Population`.
inline constexpr std::array ResidentKinds{World::NpcArchetype::Pirate, World::NpcArchetype::Trader,
                                          World::NpcArchetype::Guard, World::NpcArchetype::Elite};
using Population = std::array<int32_t, ResidentKinds.size()>;

struct ShipFigures {
    float health = 0;
    float damage = 0;
    float speed = 0;
};

struct BonusShip {
    World::NpcArchetype archetype = World::NpcArchetype::Pirate;
    std::string_view name;
    ShipFigures figures;
};

[[nodiscard]] Population GetPopulation(std::string_view mapId);
[[nodiscard]] int32_t BonusWaveShipCount(std::string_view color, int32_t wave);
[[nodiscard]] BonusShip BonusShipFor(std::string_view color, int32_t wave);
[[nodiscard]] int32_t BoardingProtection(World::NpcArchetype archetype, int32_t level);
/// An equal share; the remainder goes to the final blow.
[[nodiscard]] int32_t SharedRewardAmount(int32_t totalReward, int32_t eligiblePlayerCount, bool finalBlow);

/// The dragon appears once in every window of two hours.
[[nodiscard]] int64_t DragonWindowAt(int64_t unixSeconds);
[[nodiscard]] std::string DragonMapFor(int64_t window);

}
