/*
 * Decides the server's loot for a sunk ship and supplies the title and item text that go with it.
 * RollLoot adjusts the type before handing it to Combat::NpcLoot, whereas Title works from the
 * type it is given.
 */
#include "online/avatar/rules/NpcRewardRules.h"

#include "engine/text/Text.h"

namespace Galeborne::Online {

using Combat::NpcLoot;
using enum World::NpcArchetype;

NpcLoot NpcRewardRules::RollLoot(World::NpcArchetype type, int npcLevel) {
    // Returns before the roll, so a dragon's loot is the same at every level.
    if (type == Dragon) return {.iron = 80, .powder = 12, .pearls = 10};
    // The server's admirals are the ships of a bonus wave, and drop no more than a pirate.
    return NpcLoot::Roll(type == Admiral ? Pirate : type, npcLevel);
}

// An admiral keeps its own title here even though RollLoot treats it as a pirate, so title and
// loot follow different types.
std::string NpcRewardRules::Title(World::NpcArchetype type) {
    switch (type) {
    case Trader: return "Tüccar gemisi ganimeti";
    case Guard: return "Muhafız gemisi ganimeti";
    case Elite: return "Elit gemi ganimeti";
    case Admiral: return "Amiral ganimeti";
    case Dragon: return "Ejderha ganimeti";
    default: return "Korsan gemisi ganimeti";
    }
}

std::string NpcRewardRules::BuildNpcRewardDetails(const NpcLoot& loot) {
    const std::pair<int, std::string_view> items[] = {{loot.iron, "demir gülle"},
                                                      {loot.chain, "zincirli gülle"},
                                                      {loot.powder, "barut"},
                                                      {loot.cebe, "cebe"},
                                                      {loot.pearls, "inci"}};
    std::vector<std::string> parts;
    // Items with a count of zero are skipped; if that leaves none, the fallback sentence stands in
    // for an empty line.
    for (const auto& [count, name] : items)
        if (count > 0) parts.push_back(fmt::format("{} {}", count, name));
    return parts.empty() ? "Ek ganimet yok." : Text::Join(parts, ", ");
}

}
