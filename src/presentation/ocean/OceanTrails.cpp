#include "presentation/ocean/OceanTrails.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "presentation/ShipWakeEffect.h"
#include "presentation/ocean/OceanChart.h"

namespace Galeborne::Presentation {

namespace {

constexpr double EddyInterval = 0.06;
constexpr double EddyLifetime = 2.8;
/// The speed from which a ship churns the water fully.
constexpr float FullSpeed = 3;
/// Eddies start at the bow, and have spread wider than the hull when it has passed.
constexpr float AheadOfMiddle = 1.3f;
constexpr float FirstRadius = 1.0f;
constexpr float LastRadius = 2.9f;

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
                eddies.push_back(
                    {OceanChart::TexelOf(ship.Position() + ship.Forward() * AheadOfMiddle), strength, now});
        }
    }
    if (!eddies.empty() || !churned.empty()) Redraw(now);
}

void OceanTrails::Redraw(double now) {
    const std::span<uint8_t> bytes = chart->EditBytes();
    for (const size_t index : churned) bytes[index] = 0;
    churned.clear();
    for (const Eddy& eddy : eddies) {
        const auto age = static_cast<float>((now - eddy.BornAt) / EddyLifetime);
        const float radius = Math::Lerp(FirstRadius, LastRadius, age) * OceanChart::TexelsPerUnit;
        const float peak = 255 * eddy.Strength * (1 - age * age);
        OceanChart::ForTexelsAround(eddy.Texel, radius, [&](size_t texel, float squaredDistance) {
            const size_t index = texel * 4 + OceanChart::TrailChannel;
            const auto value =
                static_cast<uint8_t>(peak * Math::Clamp01(1.2f - 1.2f * squaredDistance / radius / radius));
            if (value <= bytes[index]) return;
            if (bytes[index] == 0) churned.push_back(index);
            bytes[index] = value;
        });
    }
}

}
