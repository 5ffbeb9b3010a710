/*
 * Compares successive readings of experience and story progress, and queues the designs unlocked
 * between them. Both kinds share one queue, but each has its own account and highest value. A
 * change of account or a reading that is not ready discards the highest value.
 */
#include "world/rules/ShipDesignUnlockTracker.h"

#include <algorithm>

namespace Galeborne::World {

void ShipDesignUnlockTracker::Observe(std::string_view accountId, int64_t totalExperience, bool ready) {
    if (!ready || accountId != owner) {
        pending.clear();
        owner = accountId;
        highestExperience.reset();
    }
    if (!ready) return;

    totalExperience = std::max<int64_t>(0, totalExperience);
    // The first reading is its own baseline and queues nothing. If 250 is followed by 1100, the
    // designs at 300 and 1000 are queued.
    const int64_t before = highestExperience.value_or(totalExperience);
    for (const ShipDesignDefinition& design : ShipDesignCatalog::All()) {
        const int64_t required = design.RequiredTotalExperience;
        if (design.RequiredChapter == 0 && required > before && required <= totalExperience) pending.push_back(&design);
    }
    // Keeping the maximum stops a drop and recovery from announcing a design twice.
    highestExperience = std::max(before, totalExperience);
}

void ShipDesignUnlockTracker::ObserveStory(std::string_view accountId, int index, bool ready) {
    if (!ready || accountId != storyOwner) {
        storyOwner = accountId;
        highestStory.reset();
    }
    if (!ready) return;

    const int before = highestStory.value_or(index);
    highestStory = std::max(before, index);
    if (index <= before) return;
    for (const ShipDesignDefinition& design : ShipDesignCatalog::All()) {
        // With experience 0 on both sides, only story designs can differ.
        if (!ShipDesignCatalog::IsUnlocked(design, 0, before) && ShipDesignCatalog::IsUnlocked(design, 0, index))
            pending.push_back(&design);
    }
}

const ShipDesignDefinition* ShipDesignUnlockTracker::TryTake() {
    if (pending.empty()) return nullptr;
    const ShipDesignDefinition* design = pending.front();
    pending.pop_front();
    return design;
}

std::string ShipDesignUnlockTracker::Message(const ShipDesignDefinition& design) {
    return "YENİ TASARIM • " + design.DisplayName + "\nMARKET → TERSANE\nYalnızca görünüm; savaş gücünü değiştirmez.";
}

}
