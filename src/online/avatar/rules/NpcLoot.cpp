/*
 * Rolls the loot for a sunk ship by its type and words it for the logbook. Roll fills in only the
 * items a type can drop; the others keep their zero, and Details leaves those out.
 */
#include "online/avatar/rules/NpcLoot.h"

#include "engine/core/Random.h"
#include "engine/text/Text.h"

namespace Galeborne::Online {

namespace {

// The comparison is strict: at a probability of 0.15, a draw of 0.1 gives one item and a draw of
// 0.15 none.
int OneWithChance(float probability) {
    return Random::Value() < probability ? 1 : 0;
}

}

NpcLoot NpcLoot::Roll(World::NpcArchetype type, int npcLevel) {
    using enum World::NpcArchetype;
    switch (type) {
    case Trader: return {.title = "Tüccar gemisi ganimeti", .pearls = OneWithChance(0.15f)};
    case Guard: return {.title = "Muhafız gemisi ganimeti", .chain = Random::Int(2, 6), .cebe = OneWithChance(0.2f)};
    case Elite:
        // The only loot here that grows with the level: an elite of level 5 yields 18 iron.
        return {.title = "Elit gemi ganimeti", .iron = 2 * npcLevel + 8, .powder = OneWithChance(0.5f), .pearls = OneWithChance(0.2f)};
    case Admiral: return {.title = "Amiral ganimeti", .iron = Random::Int(1, 5)};
    case Dragon: return {.title = "Ejderha ganimeti", .iron = 80, .powder = 12, .pearls = 10};
    default: return {.title = "Korsan gemisi ganimeti", .iron = Random::Int(1, 5)};
    }
}

std::string NpcLoot::Details() const {
    const std::pair<int, std::string_view> items[] = {
        {iron, "demir gülle"}, {chain, "zincirli gülle"}, {powder, "barut"}, {cebe, "cebe"}, {pearls, "inci"}};
    std::vector<std::string> parts;
    // The array fixes the order of the text, so 3 iron and 1 pearl read "3 demir gülle, 1 inci".
    for (const auto& [count, name] : items)
        if (count > 0) parts.push_back(fmt::format("{} {}", count, name));
    return parts.empty() ? "Ek ganimet yok." : Text::Join(parts, ", ");
}

}
