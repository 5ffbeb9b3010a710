#pragma once

#include "engine/core/Math.h"
#include "engine/io/Json.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Galeborne::Online {

struct SeaPearlTier {
    int32_t minimumLevel = 0;
    /// Barrels on each region from that level on.
    int32_t population = 0;

    JSON_RECORD(minimumLevel, population)
};

/// The configuration of the floating pearl barrels. All its distances are horizontal.
struct SeaPearlRules {
    std::vector<SeaPearlTier> tiers;
    float collectionRadius = 0;
    float dwellSeconds = 0;
    /// Kept from the region's edge.
    float spawnMargin = 0;
    /// Between a collected barrel and its replacement.
    float minimumRelocation = 0;
    /// Between a new barrel and other barrels and captains.
    float minimumSpacing = 0;

    JSON_RECORD(tiers, collectionRadius, dwellSeconds, spawnMargin, minimumRelocation, minimumSpacing)

    /// Throws a `std::runtime_error` that names what is wrong.
    void Validate() const;
    [[nodiscard]] int32_t Population(std::string_view map) const;
    /// Barrels lie within this distance of the centre on both axes.
    [[nodiscard]] float SpawnExtent() const;
    [[nodiscard]] bool CanCollect(std::string_view pearlMap, std::string_view playerMap, bool ready, Vec3 pearl,
                                  Vec3 player) const;
    /// `occupied` holds the region's barrels and captains.
    [[nodiscard]] bool ValidPoint(Vec3 point, std::optional<Vec3> previous, std::span<const Vec3> occupied) const;
};

}
