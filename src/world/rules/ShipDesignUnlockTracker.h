#pragma once

#include "world/rules/ShipDesignCatalog.h"

#include <deque>
#include <optional>

namespace Galeborne::World {

/// Queues the designs that a captain unlocks while playing. What the account already had is never announced.
class ShipDesignUnlockTracker {
public:
    void Observe(std::string_view accountId, int64_t totalExperience, bool ready);
    void ObserveStory(std::string_view accountId, int index, bool ready);

    /// The oldest design not yet announced, or null.
    [[nodiscard]] const ShipDesignDefinition* TryTake();
    [[nodiscard]] static std::string Message(const ShipDesignDefinition& design);

private:
    std::deque<const ShipDesignDefinition*> pending;
    std::string owner;
    std::optional<int64_t> highestExperience;
    std::string storyOwner;
    std::optional<int> highestStory;
};

}
