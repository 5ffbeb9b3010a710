#pragma once

#include "asset_builder/models/Emblem.h"

#include <string>
#include <string_view>

namespace Galeborne::Models {

/// A ship's paint, each colour as 0xrrggbb.
struct Livery {
    uint32_t hull;
    /// The strakes that carry the guns, and the castles.
    uint32_t band;
    /// Rails and ornaments.
    uint32_t trim;
    uint32_t deck;
    uint32_t sail;
    /// Stripes and emblems on the sails.
    uint32_t mark;
    uint32_t flag;
    uint32_t lamp = 0xffd27a;
};

enum class SailCut { Plain, Striped, Edged, Ragged };
enum class Prow { Plain, Figure, Ram, Serpent, Skull };
enum class Extra { None, Cargo, Shields, Spikes, Oars, Tentacles, Fins };

/// Everything that makes one ship differ from another. Every hull is four units long.
struct ShipPlan {
    Livery livery;
    /// One letter a mast, from the bow: 1 to 3 square sails, G a gaff sail, L a lateen, J a battened sail.
    std::string_view rig;
    float beam;
    float mastHeight;
    int gunDecks;
    /// The storeys of the stern; two or more also raise a forecastle.
    int sternDecks;
    SailCut cut = SailCut::Plain;
    Emblem emblem = Emblem::None;
    Prow prow = Prow::Plain;
    Extra extra = Extra::None;
    /// 0 to 3: more lanterns, pennants and gilding.
    int ornament = 0;
};

struct NamedShip {
    std::string resourcePath;
    ShipPlan plan;
};

/// The captain's first ship, the twelve elite ships and the four kinds of each of the nine levels.
std::vector<NamedShip> AllShips();

Sculpt BuildShip(const ShipPlan& plan);

}
