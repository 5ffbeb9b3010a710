#pragma once

#include "engine/core/Entity.h"
#include "world/rules/ShipDesignCatalog.h"

namespace Galeborne::World {

/// Dresses the captain's own ship in a design.
class PlayerShipDesignController : public Component {
public:
    /// Empty while the ship shows its default model.
    [[nodiscard]] const std::string& CurrentDesignId() const { return currentDesignId; }

    /// False when the design is locked or its model cannot be shown; the ship then keeps its look.
    bool Apply(const ShipDesignDefinition& design);
    void ShowDefault();

    /// A design's fitted and tinted model under `parent`, or null.
    static Entity* CreateVisual(Entity& parent, const ShipDesignDefinition& design, std::string_view runtimeName);

private:
    [[nodiscard]] Entity* FindDefaultModel() const;

    Handle<Entity> runtimeVisual;
    std::string currentDesignId;
};

}
