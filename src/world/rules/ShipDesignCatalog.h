#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::World {

/// A look for the captain's ship. It never changes a combat value.
struct ShipDesignDefinition {
    std::string Id;
    std::string DisplayName;
    std::string ResourcePath;
    std::string Description;
    int64_t RequiredTotalExperience = 0;
    /// 0 for a design that experience unlocks.
    int32_t RequiredChapter = 0;
    std::string IconPath;
    Color Tint{1, 1, 1, 1};

    ShipDesignDefinition() = default;
    /// An empty `modelId` means the model named like the design.
    ShipDesignDefinition(std::string id, std::string displayName, std::string description,
                         int64_t requiredTotalExperience, std::string_view modelId = {}, int32_t requiredChapter = 0);
};

/// The fifteen ship designs and what unlocks them.
class ShipDesignCatalog {
public:
    [[nodiscard]] static const std::vector<ShipDesignDefinition>& All();
    /// Ignores case; null for an unknown id.
    [[nodiscard]] static const ShipDesignDefinition* TryGet(std::string_view id);
    [[nodiscard]] static bool IsUnlocked(const ShipDesignDefinition& design, int64_t totalExperience,
                                         int confirmedQuestIndex);
};

}
