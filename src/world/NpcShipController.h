#pragma once

#include "engine/core/Component.h"
#include "world/rules/NpcArchetype.h"

#include <cstdint>
#include <string>

namespace Galeborne::World {

/// One ship of the local fleet: patrols, and fights or flees once a captain has fired at it. Its times are game time.
class NpcShipController : public Component {
public:
    [[nodiscard]] std::string RoleName() const;
    [[nodiscard]] const std::string& CurrentState() const { return currentState; }
    [[nodiscard]] int32_t NpcLevel() const { return npcLevel; }
    [[nodiscard]] NpcArchetype Archetype() const { return archetype; }
    [[nodiscard]] bool IsSlowed() const;
    [[nodiscard]] float MovementMultiplier() const { return slowMultiplier; }
    [[nodiscard]] bool IsProvoked() const { return provoked; }
    [[nodiscard]] static constexpr bool RequiresProvocation() { return true; }

    void ApplySlow(float multiplier, float duration);
    /// Forgets the captain and ignores him for the given seconds.
    void ResetPlayerAggro(float safeDuration);

private:
    NpcArchetype archetype = NpcArchetype::Pirate;
    int32_t npcLevel = 1;
    std::string currentState = "Bekliyor";
    float slowMultiplier = 1;
    bool provoked = false;
};

}
