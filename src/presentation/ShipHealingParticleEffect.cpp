/*
 * Surrounds a ship with glowing sparks for as long as its repair controller reports a normal
 * repair. OnCreate builds one emitter on a child of the ship, and OnFrame then polls the
 * controller and starts or stops the emission. Stopping does not clear the emitter, so sparks
 * already in the air can fade out.
 */
#include "presentation/ShipHealingParticleEffect.h"

#include "combat/ShipRepairController.h"
#include "presentation/ParticleLook.h"

namespace Galeborne::Presentation {

namespace {

constexpr int SortingOrder = 24;

// At 52 sparks a second, each living at most 2.15 seconds, about 112 are alive at once, which
// stays below the cap of 150.
ParticleSettings Sparks() {
    return {
        .Loops = true,
        .Duration = 2,
        .MaxParticles = 150,
        .RatePerSecond = 52,
        .Shape = {.Form = EmitterShape::Kind::Ring, .Radius = 1.75f, .Thickness = 0.32f},
        .Lifetime = {1.45f, 2.15f},
        .Speed = {0.42f, 0.82f},
        .Size = {0.28f, 0.52f},
        .Rotation = ParticleLook::AnyRotation,
        .Tint = {{0.2f, 1, 0.48f, 0.9f}, {0.2f, 0.9f, 1, 0.95f}},
        .Drift = {{0, 0.65f, 0}, {0, 1.05f, 0}},
        .Orbit = {-0.8f, 0.8f},
        .NoiseStrength = {0.12f, 0.25f},
        .NoiseFrequency = 0.45f,
        .NoiseScrollSpeed = 0.3f,
        .ColorOverLife = {{{0, {0.12f, 1, 0.42f}}, {0.65f, {0.25f, 0.9f, 1}}, {1, {1, 1, 1}}}},
        .AlphaOverLife = {{{0, 0}, {0.18f, 0.95f}, {0.72f, 0.65f}, {1, 0}}},
        .SizeOverLife = {{{0, 0.15f}, {0.22f, 1}, {0.8f, 0.7f}, {1, 0}}},
    };
}

}

void ShipHealingParticleEffect::OnCreate() {
    // Made by the first effect and shared by all later ones, so the texture is painted once.
    static const MaterialPtr sharedParticleMaterial = ParticleLook::MaterialOf(
        "Runtime Healing Particle (Shared)", ParticleLook::SoftDot("Runtime Healing Spark", 1.7f), Blending::Additive);
    particles =
        &ParticleLook::EnsureEmitter(Owner(), "HealingParticles", Sparks(), sharedParticleMaterial, SortingOrder);
    particles->Owner().SetLocalPosition({0, 0.55f, 0});
}

void ShipHealingParticleEffect::OnFrame() {
    // The lookup repeats until it succeeds, so a controller added after this component is still
    // found.
    if (!repair) repair = Owner().Get<Combat::ShipRepairController>();
    if (repair && repair->IsNormalRepairing())
        particles->Play();
    else
        particles->StopEmitting();
}

}
