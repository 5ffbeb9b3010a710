#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne::Combat {

class Damageable;

/// One cannonball on its arc to a moving ship. With no damage it is only a picture of the server's shot.
class CannonProjectile : public Component {
public:
    static constexpr float DefaultScale = 0.24f;

    float speed = 18;       ///< Units a second, by which the flight is timed at the launch.
    float lifetime = 4;     ///< Seconds, after which the ball is gone wherever it is.
    float arcHeight = 1.7f; ///< Of the apex above the straight line.

    /// A new cannonball at `position`, ready for Launch: a copy of `look` without its collider, if one is given.
    static CannonProjectile& Spawn(std::string_view name, Vec3 position, float scale = DefaultScale,
                                   const Entity* look = nullptr);

    [[nodiscard]] static std::string_view AmmunitionTexturePath(AmmunitionType type);

    void Launch(Damageable* projectileSource, Damageable* projectileTarget, float projectileDamage,
                AmmunitionType ammunitionType = AmmunitionType::Basic, bool critical = false,
                SpecialProjectileEffect effect = SpecialProjectileEffect::None, float magnitude = 0);

    void OnFrame() override;

private:
    void ConfigureVisual();
    void AnimateSprite();
    void Arrive(Damageable& victim, Vec3 aimPoint);

    Handle<Damageable> source;
    Handle<Damageable> target;
    float damage = 0;
    AmmunitionType ammunition = AmmunitionType::Basic;
    bool salvoCritical = false;
    SpecialProjectileEffect specialEffect = SpecialProjectileEffect::None;
    float effectMagnitude = 0;

    Vec3 startPosition{};
    float travelledTime = 0;
    float expectedTravelTime = 1;

    Handle<Entity> spriteVisual;
    Color visualColor;
    float spriteSpinAngle = 0;
    float spriteSpinSpeed = 0; ///< Degrees a second.
    float nextFlightSpark = 0;
};

}
