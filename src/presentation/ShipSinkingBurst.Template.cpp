/*
 * Describes the look of one sinking explosion as five emitters under a common root.
 * RegisterTemplate stores BuildBurst under ResourcePath, and the pool in ShipSinkingBurst
 * instantiates that path for each of its slots. Nothing is played here: the emitters stay stopped
 * until the pool starts them together. Their timings and particle counts depend on each other and
 * on the pool's Lifetime, so they should be changed together.
 */
#include "presentation/ShipSinkingBurst.h"
#include "engine/core/Scene.h"
#include "presentation/ParticleLook.h"

namespace Galeborne::Presentation {

namespace {

constexpr auto Ball = EmitterShape::Kind::Ball;
// Emission time plus particle life has to fit into ShipSinkingBurst::Lifetime, after which the
// pool clears the slot. Smoke just fits: 0.6 + 1.2 = 1.8 seconds.
constexpr float Cycle = 0.6f;

// The first 40 particles live until at least 0.85 seconds, so they are still there when 30 more
// come at 0.45. The cap must hold all 70.
ParticleSettings Spray() {
    return {.Duration = Cycle,
            .MaxParticles = 70,
            .Bursts = {{0.05f, 40}, {0.45f, 30}},
            .Shape = {.Form = EmitterShape::Kind::Ring, .Radius = 1.9f, .Thickness = 0.4f},
            .Lifetime = {0.8f, 1.25f},
            .Speed = {0.8f, 2.2f},
            .Size = {0.6f, 1.4f},
            .Rotation = ParticleLook::AnyRotation,
            .Tint = {{0.85f, 0.97f, 1, 0.75f}, {1, 1, 1, 0.95f}},
            .Drift = {{0, 0.6f, 0}, {0, 2.6f, 0}},
            .Gravity = 3.4f,
            .AlphaOverLife = {{{0, 0}, {0.1f, 1}, {1, 0}}},
            .SizeOverLife = {{{0, 0.5f}, {1, 1.5f}}}};
}

// The burst of 14 and 0.6 seconds at 16 a second give about 24 particles, and none dies before
// emission ends, so the cap of 26 leaves little room.
ParticleSettings Smoke() {
    return {.Duration = Cycle,
            .MaxParticles = 26,
            .RatePerSecond = 16,
            .Bursts = {{0.08f, 14}},
            .Shape = {.Form = Ball, .Radius = 1},
            .Lifetime = {1.1f, 1.2f},
            .Speed = {0.4f, 1.3f},
            .Size = {1.7f, 3},
            .Rotation = ParticleLook::AnyRotation,
            .Tint = {{0.16f, 0.15f, 0.15f, 0.85f}, {0.5f, 0.48f, 0.46f, 0.75f}},
            .Drift = {{0.2f, 0.9f, 0}, {0.9f, 2.2f, 0.5f}},
            .AlphaOverLife = {{{0, 0}, {0.2f, 1}, {0.6f, 0.8f}, {1, 0}}},
            .SizeOverLife = {{{0, 0.5f}, {1, 1.5f}}}};
}

// Both bursts overlap, since the shortest life is 0.3 seconds and the second comes at 0.16: 18 + 8
// fills the cap of 26.
ParticleSettings Fire() {
    return {.Duration = Cycle,
            .MaxParticles = 26,
            .Bursts = {{0, 18}, {0.16f, 8}},
            .Shape = {.Form = Ball, .Radius = 0.7f},
            .Lifetime = {0.3f, 0.95f},
            .Speed = {1.2f, 4},
            .Size = {1.2f, 2.4f},
            .Rotation = ParticleLook::AnyRotation,
            .Tint = {{1, 0.5f, 0.25f}, {1, 1, 1}},
            .Drift = {{0, 0.4f, 0}, {0, 1.4f, 0}},
            .ColorOverLife = {{{0, {1, 0.95f, 0.65f}}, {0.45f, {1, 0.7f, 0.15f}}, {1, {0.8f, 0.18f, 0.03f}}}},
            .AlphaOverLife = {{{0.75f, 1}, {1, 0}}},
            .SizeOverLife = {{{0, 0.4f}, {0.3f, 1.1f}, {1, 0.45f}}}};
}

ParticleSettings Splinters() {
    return {.Duration = Cycle,
            .MaxParticles = 28,
            .Bursts = {{0, 28}},
            .Shape = {.Form = Ball, .Radius = 0.6f},
            .Lifetime = {0.7f, 1.1f},
            .Speed = {2.5f, 5.5f},
            .Size = {0.08f, 0.22f},
            .Rotation = ParticleLook::AnyRotation,
            .Tint = {{0.2f, 0.12f, 0.06f}, {0.62f, 0.42f, 0.22f}},
            .Drift = {{0, 2, 0}, {0, 4.5f, 0}},
            .Gravity = 10,
            .AlphaOverLife = {{{0.8f, 1}, {1, 0}}}};
}

// Both ends of each range given here are equal, so the flash has the same size, colour and length
// each time.
ParticleSettings Flash() {
    return {.Duration = Cycle,
            .MaxParticles = 1,
            .Bursts = {{0, 1}},
            .Lifetime = {0.3f, 0.3f},
            .Size = {9, 9},
            .Tint = {{1, 0.7f, 0.3f}, {1, 0.7f, 0.3f}},
            .AlphaOverLife = {{{0, 1}, {1, 0}}}};
}

void BuildBurst(Entity& root) {
    using namespace ParticleLook;
    // The materials outlive the call and serve each later build. Alpha blending lets dark smoke
    // cover what lies behind it, whereas the additive glow can only brighten.
    static const MaterialPtr puff = MaterialOf("Sinking puff", Billow("Sinking puff"), Blending::Alpha);
    static const MaterialPtr glow = MaterialOf("Sinking glow", SoftDot("Sinking glow", 1.6f), Blending::Additive);
    static const MaterialPtr chip = Material::Sprite();

    // The emitters take the orders 26 to 30 in the sequence of these calls, so moving a call
    // changes how the layers overlap.
    int order = 26;
    ParticleEmitter& spray = EnsureEmitter(root, "Spray", Spray(), puff, order++);
    // Play raises the root by VerticalOffset, so the spray is lowered by as much: 0.2 - 1.9 = -1.7
    // under the root, which is 0.2 above the wreck.
    spray.Owner().SetLocalPosition(Axis::Up * (0.2f - ShipSinkingBurst::VerticalOffset));
    EnsureEmitter(root, "Smoke", Smoke(), puff, order++);
    EnsureEmitter(root, "Fire", Fire(), puff, order++);
    EnsureEmitter(root, "Splinters", Splinters(), chip, order++);
    EnsureEmitter(root, "Flash", Flash(), glow, order);
}

}

void ShipSinkingBurst::RegisterTemplate() {
    // Has to run before Install, which creates no pool while this path is unknown.
    Scene::RegisterTemplate(std::string(ResourcePath), BuildBurst);
}

}
