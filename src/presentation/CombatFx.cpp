/*
 * Builds combat effects from small spheres that drift, grow and fade. The Spawn methods describe
 * their particles as Launch records and hand them to SpawnParticle, which reuses a pooled particle
 * or creates one; OnFrame then animates it until its lifetime ends. On mobile all particles are
 * pooled, elsewhere just those that ask for it; the others are destroyed when they expire. The
 * pool and the count of live pooled particles are shared by all effects, so every counted particle
 * has to be uncounted exactly once.
 */
#include "presentation/CombatFx.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/Primitives.h"

namespace Galeborne::Presentation {

namespace {

using Axis::Up;

constexpr float SpeedKeptPerSecond = 0.2f;
constexpr float Growth = 1.1f;
constexpr Color Spray{0.65f, 0.9f, 1};

// Raised in SpawnParticle and lowered in Uncount. A count that is not given back would lower the
// number of effects that can be shown from then on.
int activeMobileEffects = 0;
std::vector<Handle<CombatFx>> mobilePool;

/// Every particle shares it; the colour is the renderer's tint.
const MaterialPtr& SharedMaterial() {
    // Built on the first call and kept. A change to it shows on all particles, which is why colour
    // and fading go through the visual's Tint.
    static const MaterialPtr material = [] {
        MaterialPtr puff = Material::Sprite();
        puff->Shade = Shading::Soft;
        puff->TwoSided = false;
        return puff;
    }();
    return material;
}

Vec3 Outward(float radians, float speed, float rise) {
    return {std::cos(radians) * speed, rise, std::sin(radians) * speed};
}

Vec3 Scattered(float sideways, float leastRise, float mostRise) {
    return Vec3{Random::Float(-sideways, sideways), Random::Float(leastRise, mostRise),
                Random::Float(-sideways, sideways)};
}

}

void CombatFx::SpawnMuzzleFlash(const Vec3& position, const Vec3& direction) {
    SpawnParticle(
        {"MuzzleFlash", position + direction * 0.2f, direction * 1.8f + Up * 0.5f, 0.22f, 0.38f, {1, 0.48f, 0.05f}});
    if (Engine::IsMobile()) return;
    SpawnParticle({"CannonSmoke", position, direction * 0.7f + Up * 0.9f, 0.45f, 1.1f, {0.55f, 0.58f, 0.6f, 0.8f}});
}

void CombatFx::SpawnImpact(const Vec3& position, const Color& ammunitionColor) {
    SpawnParticle({"ImpactFlash", position, Up * 1.2f, 0.38f, 0.5f, ammunitionColor});
    if (Engine::IsMobile()) return SpawnParticle({"WaterSpray", position, Up * 1.5f, 0.18f, 0.48f, Spray});

    // Steps of 1.57 radians are about a quarter turn, so the four drops fly off in a cross.
    for (int i = 0; i < 4; ++i)
        SpawnParticle(
            {"WaterSpray", position, Outward(float(i) * 1.57f, 1.2f, 1.8f), 0.18f, 0.75f, Spray.WithAlpha(0.9f)});
    for (int i = 0; i < 5; ++i) {
        // Five sparks 72 degrees apart; the 0.35 radian offset turns them away from the first
        // spray drop.
        const Vec3 heading = Outward(float(i) * 2 * Math::Pi / 5 + 0.35f, 1, Random::Float(0.45f, 1.15f));
        SpawnParticle({"AmmunitionSpark", position, heading * 1.45f, 0.1f, 0.42f, ammunitionColor});
    }
}

void CombatFx::SpawnFlightSpark(const Vec3& position, const Color& color) {
    SpawnParticle({"FlightSpark", position + Random::InsideUnitSphere() * 0.13f, Scattered(0.12f, 0.05f, 0.28f),
                   Random::Float(0.045f, 0.075f), Random::Float(0.22f, 0.36f),
                   Math::Lerp(color, Colors::White, 0.58f).WithAlpha(0.9f)});
}

void CombatFx::SpawnStatusSpark(const Vec3& position, const Color& color) {
    SpawnParticle({"StatusSpark", position + Up * 0.35f, Scattered(0.45f, 0.7f, 1.3f), 0.13f, 0.55f, color});
}

void CombatFx::SpawnDragonFlame(const Vec3& mouth, const Vec3& impact, bool heavy) {
    const Vec3 path = impact - mouth;
    // A path of no length has no direction, and normalizing it would divide by zero.
    if (glm::length(path) < 0.01f) return;
    const Vec3 direction = glm::normalize(path);
    const Vec3 side = Math::Normalized(glm::cross(Up, direction));
    // Flames are pooled on desktop too and share the limit of 28: two flames of 13 leave room for
    // 2 more pooled particles until some expire.
    const int count = Engine::IsMobile() ? 7 : 13;
    for (int i = 0; i < count; ++i) {
        // Runs from 0 at the mouth to 1 at the far end. Halfway, at 0.5, the spread is 0.425, the
        // start lies at 0.375 of the path and the speed is 10; the tint goes from yellow to red
        // along the way.
        const float t = float(i) / float(count - 1);
        const float spread = 0.15f + 0.55f * t;
        const float across = Random::Float(-spread, spread);
        const Vec3 offset = side * across + Up * Random::Float(-spread, spread);
        SpawnParticle({.Name = "DragonFlame",
                       .Position = mouth + path * (0.75f * t) + offset,
                       .Velocity = direction * (8 + 4 * t) + offset * 2.0f,
                       .Scale = (0.18f + 0.21f * t) * (heavy ? 1.6f : 1),
                       .Lifetime = 0.27f + 0.15f * t,
                       .Tint = {1, 0.84f - 0.72f * t, 0.25f - 0.235f * t},
                       .Pooled = true});
    }
}

void CombatFx::SpawnParticle(const Launch& launch) {
    const bool pooled = launch.Pooled || Engine::IsMobile();
    // At the limit the new particle is dropped; those already in flight are not cut short.
    if (pooled && activeMobileEffects >= MobileEffectLimit) return;
    CombatFx* fx = nullptr;
    // The step removes the entry just read, so a usable particle leaves the pool as it is taken,
    // and handles whose particle no longer exists are discarded on the way.
    for (; pooled && !fx && !mobilePool.empty(); mobilePool.pop_back()) fx = mobilePool.back();
    if (!fx) fx = &Create();

    // A reused particle still carries the values of its last flight, so all of them are set again
    // before it is activated.
    fx->age = 0;
    fx->velocity = launch.Velocity;
    fx->lifetime = launch.Lifetime;
    fx->startScale = Vec3(launch.Scale);
    fx->visual->Tint = fx->startColor = launch.Tint;
    // Remembered per particle, because OnFrame and OnDestroy need to know later whether it was
    // counted.
    fx->countedMobile = pooled;
    if (pooled) ++activeMobileEffects;

    Entity& entity = fx->Owner();
    entity.SetName(std::string(launch.Name));
    entity.SetPosition(launch.Position);
    entity.SetLocalScale(fx->startScale);
    entity.SetActive(true);
}

CombatFx& CombatFx::Create() {
    Entity& sphere = Primitives::Create(Primitive::Sphere, "CombatFx");
    auto& fx = sphere.Add<CombatFx>();
    fx.visual = sphere.Get<MeshVisual>();
    fx.visual->SetMaterial(SharedMaterial());
    fx.visual->CastsShadows = fx.visual->ReceivesShadows = false;
    return fx;
}

void CombatFx::OnFrame() {
    const float deltaTime = Clock::DeltaTime();
    age += deltaTime;
    const float t = Math::Clamp01(age / lifetime);
    Owner().SetPosition(Owner().Position() + velocity * deltaTime);
    // The power makes the slowdown independent of the frame rate: after half a second about 45% of
    // the speed is left, however many frames that took.
    velocity *= std::pow(SpeedKeptPerSecond, deltaTime);
    // Ends at 2.1 times the starting size.
    Owner().SetLocalScale(startScale * (1 + Growth * t));
    visual->Tint = startColor.WithAlpha(1 - t);
    if (age < lifetime) return;

    if (!countedMobile) return Owner().Destroy();
    Uncount();
    Owner().SetActive(false);
    // It joins the pool after being uncounted and deactivated, ready for SpawnParticle to take.
    mobilePool.emplace_back(this);
}

void CombatFx::OnDestroy() {
    Uncount();
}

void CombatFx::Uncount() {
    // The exchange clears the flag, so a pooled particle that expired and is destroyed later is
    // not subtracted twice.
    if (std::exchange(countedMobile, false)) --activeMobileEffects;
}

}
