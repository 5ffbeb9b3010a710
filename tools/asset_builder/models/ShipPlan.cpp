/*
 * Holds the designs of all ships as tables and turns them into a list of resource names with their
 * plans. The player's first ship and the elites are written out in full. The computer-driven kinds
 * are given as one Line each, from which AtLevel works out a plan for every level. AllShips joins
 * them in a fixed order that matters, since elites are named by their place in the list.
 */
#include "asset_builder/models/ShipPlan.h"

#include "world/rules/NpcIdentityCatalog.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>

namespace Galeborne::Models {

using World::NpcArchetype;
using World::NpcIdentityCatalog;

namespace {

using enum SailCut;

// clang-format off
//                             hull      band      trim      deck      sail      mark      flag      lamp
constexpr Livery Oak        = {0xa4622e, 0xf0dcae, 0xa83c28, 0xe8bd7c, 0xfff6e2, 0xc8402a, 0xd9402b};
// The rows are filled by position, so a new or moved field in Livery shifts the colours of every
// row. A row with only seven colours, like this one, leaves the lamp at Livery's default.
constexpr Livery Tar        = {0x33291f, 0x22252b, 0xc79a4a, 0xa07c50, 0x30333b, 0xeec46a, 0xeec46a};
constexpr Livery Crimson    = {0x6b4a35, 0xd8cdb8, 0xeadfc8, 0xcfa872, 0xd8453a, 0xfff3dc, 0xfff3dc};
constexpr Livery Midnight   = {0x232a45, 0x39488a, 0xc6d2e6, 0x8d8a96, 0x34418f, 0xe9eeff, 0xc6d2e6, 0xaed4ff};
constexpr Livery Gilded     = {0xf0e6d0, 0xc9902e, 0xffd362, 0xc99a5e, 0xfff6df, 0xeaa92c, 0xeaa92c};
constexpr Livery Ghost      = {0x5d7470, 0x35494b, 0xb4dcd0, 0x8fa59c, 0xcdf0e4, 0x3f7f76, 0x7dffd0, 0x7dffd0};
constexpr Livery Iron       = {0x454d55, 0x2a2f36, 0xb5703c, 0x7d756c, 0x5b4a70, 0xe9d6bd, 0xb5703c, 0xff9548};
constexpr Livery Storm      = {0x39434f, 0xe0b52c, 0xdde5ea, 0xb79c74, 0x667c94, 0xffdc45, 0xffdc45, 0xb9e6ff};
constexpr Livery Dusk       = {0x261f2c, 0x5d2f7a, 0xa99cba, 0x7d6a66, 0x42284f, 0xd9a6ff, 0xb463f0, 0xd9a6ff};
constexpr Livery Emerald    = {0x1d4636, 0x1f9160, 0xeec45e, 0xb99a62, 0x27a56c, 0xffe08a, 0xffe08a, 0x8dffb4};
constexpr Livery Blood      = {0x271b1b, 0x8c1717, 0xdccdb4, 0x8a6244, 0x9c1a1c, 0xf3e8d2, 0x1d1717, 0xff6a48};
constexpr Livery Regal      = {0x4a2c1c, 0x2a418f, 0xf5c654, 0xd0a56a, 0xf6ecd8, 0x7a2a8c, 0x7a2a8c};
constexpr Livery Judgement  = {0x1c1a1e, 0x7a1620, 0xf7c64f, 0x8f6b45, 0x26232a, 0xf7c64f, 0xd8262c, 0xffb04a};

// From here on the liveries come in threes, one set for each Line, in the order in which the
// levels reach them.
constexpr Livery Driftwood  = {0x5c4027, 0x8f2c20, 0xb08a55, 0xb98f5c, 0x45423f, 0xf1e9d8, 0xc72f24};
constexpr Livery Corsair    = {0x3a2a1e, 0xa32a1f, 0xc9a05a, 0xa88050, 0x302e31, 0xf1e9d8, 0xc72f24};
constexpr Livery Dread      = {0x211c1c, 0xb3241c, 0xe4d8c0, 0x8a6644, 0x242226, 0xf04a36, 0xf04a36, 0xff7a48};
constexpr Livery Coaster    = {0xb07c42, 0x4f8f4a, 0xecd9a8, 0xe0bc80, 0xfbefd0, 0xe98a2b, 0x4f9f4a};
constexpr Livery Spice      = {0xa86c34, 0xd9822b, 0xf6e2ae, 0xe0bc80, 0xfbefd0, 0x3f9a52, 0xe98a2b};
constexpr Livery Silk       = {0x9a552a, 0x2f8a55, 0xffd362, 0xe0bc80, 0xf6bd45, 0xc8541f, 0x3f9a52};
constexpr Livery Patrol     = {0x6a5238, 0x2c5da8, 0xf0ede2, 0xd8bb88, 0xf8f8f4, 0x2c5da8, 0x2c6fd6};
constexpr Livery Navy       = {0x23365e, 0xf0ede2, 0xd9b458, 0xd8bb88, 0xf8f8f4, 0x24509c, 0x2c6fd6};
constexpr Livery Steel      = {0x2a3444, 0x8fb0d6, 0xe6ecf2, 0xb9a684, 0x2f62b8, 0xf8f8f4, 0xf8f8f4, 0xb9e6ff};
constexpr Livery Flagship   = {0x5a2a1c, 0xb02a26, 0xf5c654, 0xd6ac6e, 0xfdf2d8, 0xc22c28, 0xf5c654};
constexpr Livery Regent     = {0x8f1f22, 0xf3e6c8, 0xf5c654, 0xd6ac6e, 0xbb2630, 0xffd764, 0xffd764};
constexpr Livery Sovereign  = {0x2c1838, 0xd9a23a, 0xffd764, 0xc79c60, 0x66299a, 0xffd764, 0xffd764};

//                               livery   rig    beam   mast guns stern
constexpr ShipPlan FirstShip = {Oak,     "22",  1.42f, 3.3f, 1, 1, Plain, Emblem::Compass, Prow::Plain, Extra::None, 1};

// The position in this table becomes the number in the model's name: Tar is elit1 and Judgement
// elit12. Inserting or moving a row renames those after it, so new ones belong at the end.
constexpr ShipPlan Elites[] = {
    {Tar,       "22G",  1.36f, 3.4f, 1, 1, Plain,   Emblem::Compass,  Prow::Figure,  Extra::None,      1},
    {Crimson,   "L2L",  1.26f, 3.4f, 1, 1, Plain,   Emblem::Bolt,     Prow::Ram,     Extra::None,      1},
    {Midnight,  "LL",   1.16f, 3.6f, 1, 1, Edged,   Emblem::Crescent, Prow::Ram,     Extra::Oars,      1},
    {Gilded,    "23L",  1.46f, 3.7f, 1, 2, Edged,   Emblem::Sun,      Prow::Figure,  Extra::None,      3},
    {Ghost,     "22G",  1.36f, 3.7f, 1, 2, Ragged,  Emblem::Skull,    Prow::Skull,   Extra::None,      2},
    {Iron,      "22",   1.72f, 3.3f, 2, 2, Plain,   Emblem::Trident,  Prow::Ram,     Extra::Tentacles, 1},
    {Storm,     "JJJ",  1.36f, 3.5f, 1, 2, Plain,   Emblem::Claws,    Prow::Ram,     Extra::Spikes,    2},
    {Dusk,      "GG",   1.22f, 3.7f, 1, 1, Edged,   Emblem::Eye,      Prow::Serpent, Extra::Spikes,    2},
    {Emerald,   "JJJ",  1.52f, 3.7f, 2, 2, Edged,   Emblem::Trident,  Prow::Serpent, Extra::Fins,      3},
    {Blood,     "232",  1.54f, 3.8f, 2, 2, Ragged,  Emblem::Swords,   Prow::Skull,   Extra::Spikes,    2},
    {Regal,     "33L",  1.60f, 3.9f, 2, 3, Edged,   Emblem::Crown,    Prow::Ram,     Extra::Shields,   3},
    {Judgement, "232L", 1.72f, 4.2f, 2, 3, Edged,   Emblem::Skull,    Prow::Serpent, Extra::Spikes,    3},
};

/// One kind of computer-driven ship through the levels: it changes its paint every third level and grows with each.
struct Line {
    // Picks the resource path, and also the exceptions that AtLevel makes for admirals, traders
    // and pirates.
    NpcArchetype kind;
    // Levels 1 to 3 wear the first, 4 to 6 the second and 7 to 9 the third.
    Livery liveries[3];
    // One rig for each level, found at level - 1. A row with too few would compile and leave empty
    // rigs at the end.
    std::string_view rigs[World::WorldMapTopology::LevelCount];
    // The width at level 1. A pirate's 1.24 has grown to 1.48 by level 9.
    float beam;
    // The height at level 1. A pirate's 3.0 has grown to 3.68 by level 9.
    float mastHeight;
    // The count below level 5; from there on AtLevel adds one.
    int sternDecks;
    SailCut cut;
    // Traders swap theirs for a coin from level 8.
    Emblem emblem;
    // Shown from level 3, or from the start for admirals; before that the prow is plain.
    Prow prow;
    // Pirates replace theirs with spikes from level 7.
    Extra extra;
};

// The order of the rows only sets the order of the output, because these ships are named by kind
// and level instead of by position.
constexpr Line Lines[] = {
    {NpcArchetype::Pirate, {Driftwood, Corsair, Dread}, {"2", "1G", "2G", "22", "12G", "22G", "222", "23G", "232"},
     1.24f, 3.0f, 1, Ragged, Emblem::Skull, Prow::Skull, Extra::None},
    {NpcArchetype::Trader, {Coaster, Spice, Silk}, {"L", "LL", "1L", "LL", "LLL", "1LL", "JJ", "JJJ", "JJJ"},
     1.58f, 2.9f, 1, Striped, Emblem::None, Prow::Figure, Extra::Cargo},
    {NpcArchetype::Guard, {Patrol, Navy, Steel}, {"2G", "22", "22G", "22G", "23G", "33G", "232", "33G", "333"},
     1.32f, 3.2f, 1, Edged, Emblem::Anchor, Prow::Ram, Extra::Shields},
    {NpcArchetype::Admiral, {Flagship, Regent, Sovereign},
     {"22L", "23L", "33L", "23L", "232", "22LL", "33L", "23LL", "232L"},
     1.56f, 3.6f, 2, Edged, Emblem::Crown, Prow::Figure, Extra::None},
};
// clang-format on

ShipPlan AtLevel(const Line& line, int level) {
    // Admirals skip the slow start: they have two gun decks and their own prow at level 1, and two
    // more steps of ornament.
    const bool admiral = line.kind == NpcArchetype::Admiral;
    // Traders keep a single gun deck at all levels, where pirates and guards gain a second at
    // level 6.
    const bool trader = line.kind == NpcArchetype::Trader;
    // `level` counts from 1 and must not pass 9, as three liveries cover three levels each. The
    // ornament uses whole division: level 1 gives 0, levels 2 to 4 give 1, 5 to 7 give 2, and 8
    // and 9 give 3. An admiral starts at 2 and is held at 3 from level 2, which BuildShip shows as
    // three lanterns throughout.
    return {
        .livery = line.liveries[(level - 1) / 3],
        .rig = line.rigs[level - 1],
        .beam = line.beam + 0.03f * float(level - 1),
        .mastHeight = line.mastHeight + 0.085f * float(level - 1),
        .gunDecks = admiral || (level >= 6 && !trader) ? 2 : 1,
        .sternDecks = line.sternDecks + (level >= 5 ? 1 : 0),
        .cut = line.cut,
        .emblem = trader && level >= 8 ? Emblem::Coin : line.emblem,
        .prow = admiral || level >= 3 ? line.prow : Prow::Plain,
        .extra = line.kind == NpcArchetype::Pirate && level >= 7 ? Extra::Spikes : line.extra,
        .ornament = std::min(3, (level + 1) / 3 + (admiral ? 2 : 0)),
    };
}

}

std::vector<NamedShip> AllShips() {
    // The list must hold exactly this one ship when the elites begin, because its size supplies
    // their numbers.
    std::vector<NamedShip> ships = {{"Models/Player/oyuncumodel1", FirstShip}};
    // The name is formatted before the push, so the first elite sees a size of 1.
    for (const ShipPlan& elite : Elites)
        ships.push_back({fmt::format("{}elit{}", NpcIdentityCatalog::EliteFolder, ships.size()), elite});
    // Runs through all levels of one kind before the next, counting from 1 as both the path and
    // AtLevel are given the same level.
    for (const Line& line : Lines)
        for (int level = 1; level <= World::WorldMapTopology::LevelCount; ++level)
            ships.push_back({NpcIdentityCatalog::GetModelResourcePath(line.kind, level, 1), AtLevel(line, level)});
    return ships;
}

}
