/*
 * Checks the pearl barrel settings and answers the questions asked of them: how many barrels a map
 * holds, where one may appear and who may collect it. Validate has to pass before the other
 * methods are relied on, since Population reads the first tier without looking whether there is
 * one.
 */
#include "online/session/rules/SeaPearlRules.h"

#include "online/session/rules/MapNumbers.h"

#include <algorithm>
#include <stdexcept>

namespace Galeborne::Online {

namespace {
constexpr float RegionEdge = 180.0f;
constexpr int32_t LargestPopulation = 100;
}

void SeaPearlRules::Validate() const {
    if (tiers.empty() || tiers.front().minimumLevel != 1)
        throw std::runtime_error("İnci kademeleri 1. seviyeden başlamalı.");
    // Starting from 0 and requiring a strict rise rejects duplicate and unsorted levels, which
    // Population's scan depends on.
    int32_t previousLevel = 0;
    for (const SeaPearlTier& tier : tiers) {
        if (tier.minimumLevel <= previousLevel || tier.population < 1 || tier.population > LargestPopulation)
            throw std::runtime_error("Geçersiz inci kademesi.");
        previousLevel = tier.minimumLevel;
    }
    // The finiteness test is needed because NaN <= 0 is false and would otherwise pass.
    for (const float figure : {collectionRadius, dwellSeconds, spawnMargin, minimumRelocation, minimumSpacing})
        if (!std::isfinite(figure) || figure <= 0) throw std::runtime_error("Geçersiz inci mesafe/zaman ayarı.");
    if (SpawnExtent() <= 0) throw std::runtime_error("İnci doğma alanı boş.");
}

int32_t SeaPearlRules::Population(std::string_view map) const {
    // A map id that yields no level is treated as level 1.
    const int32_t level = LeadingMapLevel(map).value_or(1);
    int32_t population = tiers.front().population;
    // The last tier that fits wins: with tiers from levels 1, 5 and 10, a level 7 map gets the
    // population of tier 5.
    for (const SeaPearlTier& tier : tiers)
        if (tier.minimumLevel <= level) population = tier.population;
    return population;
}

float SeaPearlRules::SpawnExtent() const {
    return RegionEdge - spawnMargin;
}

bool SeaPearlRules::CanCollect(std::string_view pearlMap, std::string_view playerMap, bool ready, Vec3 pearl,
                               Vec3 player) const {
    return ready && pearlMap == playerMap &&
           Math::SquaredFlatDistance(pearl, player) <= collectionRadius * collectionRadius;
}

bool SeaPearlRules::ValidPoint(Vec3 point, std::optional<Vec3> previous, std::span<const Vec3> occupied) const {
    const bool inside = std::abs(point.x) <= SpawnExtent() && std::abs(point.z) <= SpawnExtent();
    if (!inside) return false;
    // Compares squares to spare the root; a point exactly at the minimum distance is accepted.
    const auto closerThan = [point](float distance, Vec3 other) {
        return Math::SquaredFlatDistance(point, other) < distance * distance;
    };
    if (previous && closerThan(minimumRelocation, *previous)) return false;
    return std::ranges::none_of(occupied, [&](Vec3 other) { return closerThan(minimumSpacing, other); });
}

}
