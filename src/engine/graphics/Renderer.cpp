/*
 * Grows one box over the renderers found, starting from the first one's box so that no default box
 * widens it.
 */
#include "engine/graphics/Renderer.h"

namespace Galeborne {

std::optional<Bounds> CombinedWorldBounds(Entity& root) {
    std::optional<Bounds> combined;
    for (const Renderer* renderer : root.GetAllInChildren<Renderer>(Inactive::Include)) {
        if (combined)
            combined->Include(renderer->WorldBounds());
        else
            combined = renderer->WorldBounds();
    }
    return combined;
}

}
