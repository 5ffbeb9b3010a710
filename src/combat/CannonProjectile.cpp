/*
 * Flies a shot from its spawn point to a moving target and settles the hit on arrival. Spawn
 * builds the entity, Launch fixes the flight time and the look, and OnFrame then moves the ball
 * until Arrive hands damage or healing to the target and destroys the ball. Launch has to follow
 * Spawn before the next frame, because OnFrame destroys a ball that has no target. The flight runs
 * on time, not on collisions, so a shot cannot miss: it ends early only when its target is lost or
 * its lifetime runs out.
 */
#include "combat/CannonProjectile.h"

#include "combat/CombatStatusEffects.h"
#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/Primitives.h"
#include "engine/physics/Collider.h"
#include "presentation/CombatFx.h"
#include "world/NpcShipController.h"

namespace Galeborne::Combat {
namespace {

// Floor in seconds for the flight time, which OnFrame divides by. At the default speed of 18 it
// takes effect below 1.8 units, and it keeps the division finite when shooter and target share a
// position.
constexpr float ShortestFlight = 0.1f;
constexpr float AimHeight = 0.5f;
constexpr float SpriteScale = 2.6f;
constexpr float LastSparkProgress = 0.94f;
constexpr float ChainSlowMultiplier = 0.55f;
constexpr float ChainSlowSeconds = 3;

struct ShotLook {
    Color color;
    std::string_view sprite;
};

// Indexed by AmmunitionType.
constexpr ShotLook Looks[] = {
    {{0.78f, 0.82f, 0.86f}, "UI/AmmoIcons/ammo_cast_v2"},     {{1, 0.42f, 0.08f}, "UI/AmmoIcons/ammo_iron_v2"},
    {{0.1f, 0.65f, 1}, "UI/AmmoIcons/ammo_chain_v2"},         {{0.72f, 0.18f, 1}, "UI/AmmoIcons/ammo_admiral_v2"},
    {{1, 0.12f, 0.015f}, "UI/AmmoIcons/ammo_dragon_fire_v2"}, {{0.15f, 1, 0.48f}, "UI/AmmoIcons/ammo_healing_v2"},
};

// A value that IsDefined rejects takes the first row. One that it accepts indexes the table
// directly, so each defined type needs its row, in order.
const ShotLook& LookOf(AmmunitionType type) {
    return Looks[IsDefined(type) ? static_cast<int>(type) : 0];
}

// A slowing or burning effect outranks the ammunition's own colour, and both the flight sparks and
// the impact use the result.
Color ColorOf(AmmunitionType type, SpecialProjectileEffect effect) {
    if (effect == SpecialProjectileEffect::Slow) return {0.08f, 0.78f, 1};
    if (effect == SpecialProjectileEffect::Burn) return {1, 0.16f, 0.025f};
    return LookOf(type).color;
}

}

CannonProjectile& CannonProjectile::Spawn(std::string_view name, Vec3 position, float scale, const Entity* look) {
    Entity& ball = look ? look->Clone() : Scene::Create({});
    ball.SetName(std::string(name));
    ball.SetActive(true);
    // The ammunition's sprite stands in for the ball's own mesh, and no click may land on a shot.
    if (auto* mesh = ball.Get<MeshVisual>()) mesh->SetEnabled(false);
    if (auto* collider = ball.Get<Collider>()) collider->SetEnabled(false);
    ball.SetPose(position, Quat());
    ball.SetLocalScale(Vec3(scale));
    return ball.Add<CannonProjectile>();
}

std::string_view CannonProjectile::AmmunitionTexturePath(AmmunitionType type) {
    return LookOf(type).sprite;
}

void CannonProjectile::Launch(Damageable* projectileSource, Damageable* projectileTarget, float projectileDamage,
                              AmmunitionType ammunitionType, bool critical, SpecialProjectileEffect effect,
                              float magnitude) {
    source = projectileSource;
    target = projectileTarget;
    // Negative damage counts as zero. Such a shot still flies and shows its impact, but TakeDamage
    // and RestoreHealth both ignore an amount of zero.
    damage = std::max(projectileDamage, 0.f);
    ammunition = ammunitionType;
    salvoCritical = critical;
    specialEffect = effect;
    effectMagnitude = magnitude;

    startPosition = Owner().Position();
    travelledTime = 0;
    // Timed once, from the distance at launch: 36 units at speed 18 take 2 seconds. If the target
    // then moves, the ball changes its pace and not its arrival time.
    expectedTravelTime =
        target ? std::max(glm::distance(startPosition, target->Owner().Position()) / speed, ShortestFlight) : lifetime;
    ConfigureVisual();
    Owner().DestroyAfter(lifetime);
}

void CannonProjectile::ConfigureVisual() {
    visualColor = ColorOf(ammunition, specialEffect);
    spriteSpinAngle = Random::Float(0, 360);
    spriteSpinSpeed = Random::Float(420, 680);
    if (Random::Value() < 0.5f) spriteSpinSpeed = -spriteSpinSpeed;
    nextFlightSpark = Clock::Time() + Random::Float(0.03f, 0.1f);

    TexturePtr picture = Assets::LoadTexture(AmmunitionTexturePath(ammunition));
    // Without a picture spriteVisual stays null and AnimateSprite does nothing, yet the shot still
    // flies and hits.
    if (!picture) return;
    const MaterialPtr material = Material::Sprite(std::move(picture));
    material->Queue = DrawQueue::Transparent + 100;

    spriteVisual = &Primitives::Create(Primitive::Quad, "AmmunitionSprite", &Owner());
    auto& quad = *spriteVisual->Get<MeshVisual>();
    quad.SetMaterial(material);
    quad.SortingOrder = 40;
    quad.CastsShadows = quad.ReceivesShadows = false;
    AnimateSprite();
}

void CannonProjectile::OnFrame() {
    // A target lost or sunk during the flight ends the shot without impact or damage.
    if (!target || target->IsDead()) return Owner().Destroy();

    travelledTime += Clock::DeltaTime();
    const float progress = Math::Clamp01(travelledTime / expectedTravelTime);
    // Read anew each frame, which is what makes the ball follow a moving ship.
    const Vec3 aimPoint = target->Owner().Position() + Axis::Up * AimHeight;
    // The sine is 0 at both ends and 1 halfway, so the arc starts at the muzzle point and ends on
    // the aim point. With arcHeight 1.7 the ball is 1.7 above the line at progress 0.5 and about
    // 1.2 at 0.25.
    const Vec3 position =
        Math::Lerp(startPosition, aimPoint, progress) + Axis::Up * (std::sin(Math::Pi * progress) * arcHeight);
    Owner().SetPosition(position);
    // On arrival the two points coincide and give no direction to look in, so the last heading is
    // kept.
    if (Math::SquaredLength(aimPoint - position) > 0.001f) Owner().SetRotation(Math::LookRotation(aimPoint - position));
    AnimateSprite();

    if (!Engine::IsMobile() && progress < LastSparkProgress && Clock::Time() >= nextFlightSpark) {
        Presentation::CombatFx::SpawnFlightSpark(position, visualColor);
        nextFlightSpark = Clock::Time() + Random::Float(0.09f, 0.16f);
    }
    if (progress >= 1) Arrive(*target, aimPoint);
}

void CannonProjectile::AnimateSprite() {
    if (!spriteVisual) return;
    spriteSpinAngle = Math::Repeat(spriteSpinAngle + spriteSpinSpeed * Clock::DeltaTime(), 360);
    // The camera's rotation turns the flat quad to face the viewer, and the spin is then added
    // about its forward axis. It has to be set again each frame because the ball itself turns
    // along its path.
    if (const Camera* camera = Camera::Main())
        spriteVisual->SetRotation(camera->Owner().Rotation() * Math::AngleAxis(spriteSpinAngle, Axis::Forward));
    // Swings between 0.93 and 1.07, which gives a local scale of about 2.42 to 2.78.
    const float pulse = 1 + 0.07f * std::sin(18 * Clock::Time() + 9 * travelledTime);
    spriteVisual->SetLocalScale(Vec3(SpriteScale * pulse));
}

void CannonProjectile::Arrive(Damageable& victim, Vec3 aimPoint) {
    if (ammunition == AmmunitionType::Healing)
        victim.RestoreHealth(damage);
    else
        victim.TakeDamage(damage, source, salvoCritical);

    // Comes after the damage, so a ship sunk by this hit receives no effect. Ensure gives the
    // victim the component if it has none yet.
    if (specialEffect != SpecialProjectileEffect::None && victim.IsAlive() && !victim.IsDead())
        victim.Owner().Ensure<CombatStatusEffects>().Apply(specialEffect, effectMagnitude, source);
    // Chain shot slows NPC ships by its type alone, whatever specialEffect says. Other victims
    // have no such controller and are passed over.
    if (auto* npc = victim.Owner().Get<World::NpcShipController>(); npc && ammunition == AmmunitionType::Chain)
        npc->ApplySlow(ChainSlowMultiplier, ChainSlowSeconds);

    Presentation::CombatFx::SpawnImpact(aimPoint, visualColor);
    Owner().Destroy();
}

}
