#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne::Combat {

/// The chest that a locally simulated admiral leaves afloat for the ship that sank it.
class AdmiralLootChest : public Component {
public:
    static constexpr float CollectRange = 9;
    static constexpr float Lifetime = 90; ///< Seconds of game time.

    static void Spawn(Vec3 position, Entity* owner, int level);
    [[nodiscard]] static std::string_view CannonName(CannonType type);

    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;

private:
    void Collect(Entity& ship);

    Handle<Entity> collector;
    int level = 1;
    float expiresAt = 0;
    Vec3 basePosition{};
};

}
