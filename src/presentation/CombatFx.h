/*
 * Declares a component that is both a single particle and, through its static methods, the entry
 * point for whole effects. Callers use the Spawn methods; particles are set up by SpawnParticle
 * alone, and the instance fields hold what OnFrame needs to animate one flight.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne {
class MeshVisual;
}

namespace Galeborne::Presentation {

/// One short-lived puff, flash or spark of a fight, and the effects that are made of them.
class CombatFx final : public Component {
public:
    /// The most pooled particles that live at once.
    static constexpr int MobileEffectLimit = 28;

    static void SpawnMuzzleFlash(const Vec3& position, const Vec3& direction);
    static void SpawnImpact(const Vec3& position, const Color& ammunitionColor);
    static void SpawnFlightSpark(const Vec3& position, const Color& color);
    static void SpawnStatusSpark(const Vec3& position, const Color& color);
    static void SpawnDragonFlame(const Vec3& mouth, const Vec3& impact, bool heavy);

    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Launch {
        std::string_view Name;
        Vec3 Position;
        Vec3 Velocity;
        float Scale;
        float Lifetime;
        Color Tint;
        // Asks for reuse and the shared limit on desktop as well; on mobile both apply regardless.
        bool Pooled = false;
    };

    static void SpawnParticle(const Launch& launch);
    static CombatFx& Create();
    void Uncount();

    Handle<MeshVisual> visual;
    Vec3 velocity{0};
    // Size and colour at launch. OnFrame computes the current ones from these, so rounding does
    // not build up.
    Vec3 startScale{1};
    Color startColor;
    float lifetime = 1;
    float age = 0;
    // True while this particle is included in the shared count of live pooled particles.
    bool countedMobile = false;
};

}
