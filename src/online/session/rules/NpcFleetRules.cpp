/*
 * Holds the fixed figures and formulas for NPC fleets, bonus waves, shared rewards and the
 * dragon's place. The functions keep no state, so equal arguments give equal answers.
 */
#include "online/session/rules/NpcFleetRules.h"

#include "engine/core/Math.h"
#include "online/session/rules/MapNumbers.h"

#include <algorithm>

namespace Galeborne::Online::NpcFleetRules {

using World::NpcArchetype;

Population GetPopulation(std::string_view mapId) {
    const auto [level, column] = ParseMap(mapId);
    if (level <= 2) return {12, 8, 8, 4};
    if (level <= 4) return {8, 8, 8, 8};
    // Must stand before the test for level 6, which would also catch this map.
    if (level == 5 && column == 1) return {24, 9, 9, 6};
    if (level <= 6) return {8, 4, 8, 12};
    return {4, 4, 8, 16};
}

int32_t BonusWaveShipCount(std::string_view color, int32_t wave) {
    // No count grows after the seventh wave.
    const int32_t counted = std::clamp(wave, 1, 7);
    // Grows by one every second wave: 1 for waves 1 and 2, up to 4 at wave 7. Red thus sends 4 to
    // 7 ships and blue 3 to 6.
    const int32_t growth = (counted + 1) / 2;
    if (color == "red") return growth + 3;
    if (color == "blue") return growth + 2;
    return std::min(counted + 2, 5);
}

BonusShip BonusShipFor(std::string_view color, int32_t wave) {
    const auto waves = static_cast<float>(wave);
    const auto eliteEvery = [wave](int32_t period) {
        return wave % period == 0 ? NpcArchetype::Elite : NpcArchetype::Pirate;
    };
    if (color == "blue")
        return {eliteEvery(2), "Mavi Deniz Akıncısı", {30000 + 8000 * waves, 1800 + 350 * waves, 1.75f}};

    const ShipFigures figures = color == "green" ? ShipFigures{9000 + 3000 * waves, 650 + 150 * waves, 1.6f}
                                                 : ShipFigures{65000 + 14000 * waves, 3800 + 550 * waves, 1.9f};
    if (color != "red") return {NpcArchetype::Pirate, "Yeşil Deniz Korsanı", figures};
    // Tested before the elite rule, so from wave 8 on red sends admirals, and its elites come only
    // at waves 3 and 6.
    if (wave > 7) return {NpcArchetype::Admiral, "Kızıl Deniz Amiral", figures};
    return {eliteEvery(3), "Kızıl Deniz Korsanı", figures};
}

int32_t BoardingProtection(NpcArchetype archetype, int32_t level) {
    return Math::RoundToInt(static_cast<float>(level) * 50.0f * (archetype == NpcArchetype::Admiral ? 2.5f : 1.0f));
}

int32_t SharedRewardAmount(int32_t totalReward, int32_t eligiblePlayerCount, bool finalBlow) {
    if (totalReward <= 0 || eligiblePlayerCount <= 0) return 0;
    // The final blow takes the remainder: 100 among 3 gives 33 each and 34 to that player, so
    // nothing is lost in the division.
    return totalReward / eligiblePlayerCount + (finalBlow ? totalReward % eligiblePlayerCount : 0);
}

int64_t DragonWindowAt(int64_t unixSeconds) {
    constexpr int64_t WindowSeconds = 7200;
    return unixSeconds / WindowSeconds;
}

std::string DragonMapFor(int64_t window) {
    // Level 9 has two regions, so the third window of a cycle alternates between them.
    const int64_t place = window % 3;
    // Windows 0 to 5 give 9/1, 9/2, 9/1, 9/1, 9/2, 9/2, so each map gets three of six.
    const int64_t column = place < 2 ? place : window / 3 % 2;
    return column == 0 ? "9/1" : "9/2";
}

}
