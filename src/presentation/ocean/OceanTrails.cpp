#include "presentation/ocean/OceanTrails.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "presentation/ShipWakeEffect.h"
#include "presentation/ocean/OceanChart.h"

namespace Galeborne::Presentation {

namespace {

constexpr double EddyInterval = 0.05;
constexpr double EddyLifetime = 3.4;
/// The speed from which a ship churns the water fully.
constexpr float FullSpeed = 3;
/// Eddies start at the bow.
constexpr float AheadOfMiddle = 1.7f;

/// Water laps even at a hull that lies still: around these points of its keel.
constexpr float LappingPoints[] = {-1.3f, -0.4f, 0.5f, 1.3f};
constexpr float LappingRadius = 1.75f;
constexpr float LappingStrength = 0.72f;

/// What an eddy leaves on the water, from its birth to its end.
struct Streak {
    /// To starboard, in world units.
    float FirstOffset, LastOffset;
    float FirstRadius, LastRadius;
    /// The part of the eddy's life that it lasts.
    float Lasts;
};

/// The water under the keel, and the bow wave's two arms.
constexpr Streak Streaks[] = {
    {0, 0, 1.1f, 1.15f, 1}, {0.45f, 3.7f, 0.75f, 0.95f, 0.8f}, {-0.45f, -3.7f, 0.75f, 0.95f, 0.8f}};

}

void OceanTrails::OnLateFrame() {
    const double now = Clock::PreciseTime();
    while (!eddies.empty() && now - eddies.front().BornAt >= EddyLifetime) eddies.pop_front();
    if (now >= nextEddies) {
        nextEddies = now + EddyInterval;
        for (const ShipWakeEffect* wake : Scene::All<ShipWakeEffect>()) {
            const float strength = Math::InverseLerp(ShipWakeEffect::StartSpeed, FullSpeed, wake->Speed());
            const Entity& ship = wake->Owner();
            if (strength > 0)
                eddies.push_back({ship.Position() + ship.Forward() * AheadOfMiddle, ship.Right(), strength, now});
        }
    }
    Redraw(now);
}

void OceanTrails::Redraw(double now) {
    const std::span<uint8_t> bytes = chart->EditBytes();
    for (const size_t index : churned) bytes[index] = 0;
    churned.clear();
    for (const ShipWakeEffect* wake : Scene::All<ShipWakeEffect>()) {
        if (!wake->IsRenderVisible()) continue;
        const Entity& ship = wake->Owner();
        for (const float ahead : LappingPoints)
            Churn(bytes, ship.Position() + ship.Forward() * ahead, LappingRadius, LappingStrength);
    }
    for (const Eddy& eddy : eddies) {
        const auto age = static_cast<float>((now - eddy.BornAt) / EddyLifetime);
        for (const Streak& streak : Streaks) {
            if (age >= streak.Lasts) continue;
            const Vec3 center = eddy.Position + eddy.Starboard * Math::Lerp(streak.FirstOffset, streak.LastOffset, age);
            const float spent = age / streak.Lasts;
            Churn(bytes, center, Math::Lerp(streak.FirstRadius, streak.LastRadius, age),
                  eddy.Strength * (1 - spent * spent));
        }
    }
}

void OceanTrails::Churn(std::span<uint8_t> bytes, Vec3 center, float radius, float strength) {
    const float reach = radius * OceanChart::TexelsPerUnit;
    OceanChart::ForTexelsAround(OceanChart::TexelOf(center), reach, [&](size_t texel, float squaredDistance) {
        const size_t index = texel * 4 + OceanChart::TrailChannel;
        const auto value = static_cast<uint8_t>(255 * strength * Math::Clamp01(1 - squaredDistance / reach / reach));
        if (value <= bytes[index]) return;
        if (bytes[index] == 0) churned.push_back(index);
        bytes[index] = value;
    });
}

}
