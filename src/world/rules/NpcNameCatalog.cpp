/*
 * Looks up a ship's display name by kind and level. Each kind has a list with one name per level,
 * level 1 first, and a level out of range takes the nearest end. The Dragon has a single name for
 * all levels.
 */
#include "world/rules/NpcNameCatalog.h"

#include "world/rules/WorldMapTopology.h"

#include <algorithm>
#include <array>

namespace Galeborne::World {

namespace {

using Names = std::array<const char*, WorldMapTopology::LevelCount>;

// NpcIdentityCatalog derives model file names from these lists, except the Elites', so a new
// spelling here also changes the path of the model that is loaded.
constexpr Names Pirates = {"Ragged Finn", "One Eyed Mara", "Cutlass Kemal", "Black Ruben",   "Salt Tooth Sabri",
                           "Red Isolde",  "Gallows Grim",  "Mad Dog Murat", "Dread Morwenna"};
constexpr Names Elites = {"Silver Selim",   "Viper Valeria",  "Iron Hook Harun", "Duchess Vane",   "Stormborn Sinan",
                          "Bloody Leandro", "Widow Nightjar", "Ashen Aslan",     "Deathless Draga"};
constexpr Names Raiders = {"Copper Gull",  "Spice Runner",    "Lucky Heron",    "Amber Wind",     "Silk Swallow",
                           "Gilded Otter", "Saffron Fortune", "Pearl of Tides", "Emperors Ransom"};
constexpr Names Marauders = {"Reef Warden", "Grey Mastiff",    "Iron Vigil",   "Stern Resolve",  "Thunder Watch",
                             "Steel Talon", "Winter Sentinel", "Grim Bastion", "Wrath of Storms"};
constexpr Names Admirals = {"Proud Meridian",  "Royal Tempest",   "Crown of Foam",
                            "Indomitable",     "Golden Dominion", "Scarlet Regent",
                            "Throne of Waves", "Obsidian Crown",  "Eternal Sovereign"};

const Names& NamesOf(NpcArchetype type) {
    switch (type) {
    case NpcArchetype::Trader: return Raiders;
    case NpcArchetype::Guard: return Marauders;
    case NpcArchetype::Elite: return Elites;
    case NpcArchetype::Admiral: return Admirals;
    default: return Pirates;
    }
}

}

std::string NpcNameCatalog::GetName(NpcArchetype type, int level) {
    // Must come before the lists, since NamesOf would answer a Dragon with the pirates' names.
    if (type == NpcArchetype::Dragon) return "Ejderha";
    return NamesOf(type)[std::clamp(level, 1, WorldMapTopology::LevelCount) - 1];
}

}
