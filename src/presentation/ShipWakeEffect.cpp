/*
 * Trails foam and spray behind a ship at a rate that follows its measured speed. Each late frame
 * compares the owner's position with the last one, smooths the result and passes it to both
 * emitters. The particles are built on the first such frame, not in Ensure, and again if their
 * root has gone. They hang under a render parent that may change, but their pose is always taken
 * from the owner. Whenever measuring is interrupted, ResetSpeed has to set a new starting
 * position.
 */
#include "presentation/ShipWakeEffect.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "presentation/ParticleLook.h"

namespace Galeborne::Presentation {

namespace {

constexpr float SprayStartSpeed = 1.2f;
constexpr float FullSpeed = 8;
constexpr float SpeedSharpness = 8;
// An offset from the ship: the negative z puts the wake behind it, and y lifts it a little above
// the ship's origin.
constexpr Vec3 Stern{0, 0.07f, -2.15f};
constexpr int SortingOrder = 8;

// Overwrites these fields in the settings it is given, so a caller cannot choose them; only the
// peak of the alpha curve is left open.
ParticleSettings WithWakeLook(ParticleSettings settings, float peakAlpha) {
    settings.Loops = true;
    settings.Rotation = ParticleLook::AnyRotation;
    settings.DriftTurnsWithEmitter = true;
    settings.ColorOverLife = {{{0, {1, 1, 1}}, {1, {0.68f, 0.9f, 0.95f}}}};
    settings.AlphaOverLife = {{{0, 0}, {0.14f, peakAlpha}, {0.62f, 0.3f}, {1, 0}}};
    return settings;
}

// RatePerSecond is left out because SetEmission writes it on each visible frame.
ParticleSettings FoamTrail() {
    return WithWakeLook({.MaxParticles = 190,
                         .RatePerUnit = 13,
                         .Shape = {.Size = {2.7f, 0.05f, 0.42f}},
                         .Lifetime = {0.75f, 1.45f},
                         .Speed = {0.02f, 0.16f},
                         .Size = {0.22f, 0.48f},
                         .Tint = {{0.72f, 0.91f, 0.94f, 0.58f}, {0.95f, 1, 1, 0.78f}},
                         .Drift = {{-0.18f, 0.01f, -0.18f}, {0.18f, 0.08f, 0.02f}},
                         .SizeOverLife = {{{0, 0.35f}, {0.28f, 1}, {1, 1.8f}}}},
                        0.62f);
}

ParticleSettings BowSpray() {
    return WithWakeLook({.MaxParticles = 80,
                         .RatePerUnit = 4,
                         .Shape = {.Size = {2.1f, 0.08f, 0.28f}},
                         .Lifetime = {0.28f, 0.62f},
                         .Speed = {0.35f, 0.85f},
                         .Size = {0.09f, 0.24f},
                         .Tint = {{0.78f, 0.94f, 1, 0.72f}, {0.94f, 1, 1, 0.9f}},
                         .Drift = {{-0.35f, 0.16f, -0.45f}, {0.35f, 0.48f, -0.12f}},
                         .SizeOverLife = {{{0, 0.35f}, {0.2f, 1}, {1, 0.1f}}}},
                        0.8f);
}

float FoamGrain(int x, int y) {
    // Ranges from 0.56 to 1, so the grain thins the dot in places but never lifts its alpha above
    // the plain falloff.
    return 0.78f + 0.22f * std::sin(1.31f * float(y) + 2.17f * float(x));
}

void SetEmission(ParticleEmitter& emitter, bool enabled, float rate) {
    emitter.Settings.RatePerSecond = rate;
    enabled ? emitter.Play() : emitter.StopEmitting();
}

}

ShipWakeEffect* ShipWakeEffect::Ensure(Entity* owner, Entity* visualParent) {
    if (!owner || Engine::IsHeadless()) return nullptr;
    auto& wake = owner->Ensure<ShipWakeEffect>();
    wake.SetRenderParent(visualParent);
    return &wake;
}

void ShipWakeEffect::SetRenderVisible(bool visible) {
    // A repeated call with the same value must not reset the speed, or the wake would keep
    // starting from zero.
    if (std::exchange(renderVisible, visible) == visible) return;
    if (!visible && effectRoot) {
        foam->StopAndClear();
        spray->StopAndClear();
    }
    ResetSpeed();
}

void ShipWakeEffect::SetRenderParent(Entity* parent) {
    renderParent = parent ? parent : &Owner();
    // Before the first Build there is nothing to move; Build then uses the stored parent.
    if (effectRoot) effectRoot->SetParentKeepingWorldPose(renderParent);
}

void ShipWakeEffect::OnEnable() {
    ResetSpeed();
}

void ShipWakeEffect::OnLateFrame() {
    // A change of design hides or destroys the model that the wake hangs under.
    if (!renderParent || !renderParent->IsActive()) SetRenderParent(nullptr);
    // Comes after the parent check, since Build hangs the root under renderParent.
    if (!effectRoot) Build();
    // Keeps the stored position up to date while hidden, so the way travelled meanwhile does not
    // count as one huge step on return.
    if (!renderVisible) return ResetSpeed();

    // The lower bound prevents a division by zero when no time has passed.
    const float deltaTime = std::max(Clock::UnscaledDeltaTime(), 0.0001f);
    float speed = Math::FlatDistance(Owner().Position(), previousPosition) / deltaTime;
    // One unit in 0.02 seconds is a speed of 50 and counts as a jump, so it causes no burst of
    // foam.
    if (speed > TeleportSpeed) speed = 0;
    previousPosition = Owner().Position();
    // The exponential makes the smoothing independent of the frame rate: a step of 1/60 second
    // closes about 12.5% of the gap, and two of them close as much as one of 1/30.
    smoothedSpeed = Math::Lerp(smoothedSpeed, speed, 1 - std::exp(-SpeedSharpness * deltaTime));

    PlaceAtStern();
    // At a speed of 4 the foam is about 48% of the way from StartSpeed to FullSpeed, which gives
    // some 20 particles a second.
    SetEmission(*foam, smoothedSpeed >= StartSpeed,
                Math::Lerp(8, 34, Math::InverseLerp(StartSpeed, FullSpeed, smoothedSpeed)));
    SetEmission(*spray, smoothedSpeed > SprayStartSpeed,
                Math::Lerp(2, 12, Math::InverseLerp(SprayStartSpeed, FullSpeed, smoothedSpeed)));
}

void ShipWakeEffect::Build() {
    // One material serves the foam and the spray of all ships.
    static const MaterialPtr sharedFoamMaterial =
        ParticleLook::MaterialOf("Runtime Ship Wake Foam (Shared)",
                                 ParticleLook::SoftDot("Runtime Wake Foam", 1.55f, FoamGrain), Blending::Alpha);
    effectRoot = &ParticleLook::EnsureChild(*renderParent, "ShipWakeParticles");
    PlaceAtStern();
    foam = &ParticleLook::EnsureEmitter(*effectRoot, "FoamTrail", FoamTrail(), sharedFoamMaterial, SortingOrder);
    spray = &ParticleLook::EnsureEmitter(*effectRoot, "BowSpray", BowSpray(), sharedFoamMaterial, SortingOrder);
}

void ShipWakeEffect::PlaceAtStern() {
    const Entity& ship = Owner();
    // Sets a world pose, so a tilt or offset of the model that the root hangs under does not carry
    // over to the wake.
    effectRoot->SetPose(ship.Position() + ship.Forward() * Stern.z + Axis::Up * Stern.y, ship.Rotation());
}

void ShipWakeEffect::ResetSpeed() {
    previousPosition = Owner().Position();
    smoothedSpeed = 0;
}

}
