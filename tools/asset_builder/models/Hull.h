#pragma once

#include "asset_builder/models/ShipPlan.h"

namespace Galeborne::Models {

/// The shape of a ship's hull. `t` runs from 0 at the stern to 1 at the bow; `level` is 0 at the waterline and 1 at
/// the main rail, and the castles rise above that.
class Hull {
public:
    explicit Hull(const ShipPlan& plan);

    /// A point of the starboard side.
    [[nodiscard]] Vec3 Side(float t, float level) const;
    /// The level of the highest rail at that place.
    [[nodiscard]] float RailLevel(float t) const;
    [[nodiscard]] Vec3 Rail(float t) const { return Side(t, RailLevel(t)); }
    /// A point of the highest deck; `across` runs from -1 to 1.
    [[nodiscard]] Vec3 Deck(float t, float across = 0) const;

    /// Planking, decks, castles, windows and guns.
    void Build(Sculpt& sculpt) const;

private:
    /// A stretch of the ship between two levels: the hull itself, or one storey of a castle.
    struct Storey {
        float aft, fore;
        float bottom, top;
        std::vector<Color> strakes;
    };

    [[nodiscard]] Vec3 OnDeck(float t, float level, float across) const;
    void BuildStorey(Sculpt& sculpt, const Storey& storey) const;
    void BuildEndWall(Sculpt& sculpt, const Storey& storey, float t, float outwards) const;
    void BuildWindows(Sculpt& sculpt, const Storey& storey) const;
    void BuildGuns(Sculpt& sculpt) const;
    void Panel(Sculpt& sculpt, float t, float level, Vec2 halfSize, float standOff, Color color) const;

    const ShipPlan& plan;
    float freeboard;
    std::vector<Storey> storeys;
};

/// Masts, sails, ropes and flags.
void BuildRig(Sculpt& sculpt, const ShipPlan& plan, const Hull& hull);

}
