/*
 * Computes a crew's capacity, fighting strength, losses and the prices of its improvements.
 * Strength comes from the rank table plus equipment, scaled by the officer for power.
 * ApplyBoardingLosses relates that power to the enemy's protection, picks a loss rate, and then
 * removes pirates and equipment from the roster.
 */
#include "combat/rules/CrewRules.h"

#include "combat/rules/Saturate.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Galeborne::Combat {
namespace {

// Ordered like PirateType and from weakest to strongest: RankOf turns the position back into the
// type, and RemovePirates relies on the order.
constexpr std::array<PirateRank, 4> Ranks = {{
    {"pirate_rookie", "acemi korsan", 25, 10, 10},
    {"pirate_raider", "yağmacı", 60, 16, 13},
    {"pirate_seawolf", "deniz kurdu", 120, 24, 18},
    {"pirate_elite", "elit korsan", 250, 34, 26},
}};

constexpr std::array BaseCapacity = {10, 15, 20, 25, 30};
constexpr int BerthsPerOfficerLevel = 2;
constexpr int BerthsPerSkillPoint = 5;
constexpr int WeaponPower = 5;
constexpr int ArmorProtection = 8;

// The member pointer selects which figure is summed. Products are formed in 64 bits, so a large
// count does not overflow an int.
int64_t RankTotal(const CrewRoster& crew, int PirateRank::* value) {
    int64_t total = 0;
    for (size_t rank = 0; rank < Ranks.size(); ++rank) total += int64_t{crew.ranks[rank]} * (Ranks[rank].*value);
    return total;
}

// On a win the rate climbs from 5 to 20 percent as the ratio goes from 0 to 1. On a defeat it
// climbs from 15 to 35 percent between ratios 0.5 and 1.5, so a ratio of 1 costs about 25.
float LossRate(bool success, float protectionRatio) {
    if (success) return protectionRatio > 1 ? 0.2f : 0.05f + 0.15f * std::max(protectionRatio, 0.f);
    const float excess = protectionRatio - 0.5f;
    return excess > 1 ? 0.35f : 0.15f + 0.19999999f * std::max(excess, 0.f);
}

int ShareRoundedUp(float share, int count) {
    return static_cast<int>(std::ceil(share * static_cast<float>(count)));
}

// Adds the price of each step at the level it starts from, and stops at the maximum even if steps
// remain.
template <class StepPrice>
int LevelsPrice(int level, int steps, int maximumLevel, StepPrice stepPrice) {
    int price = 0;
    for (; steps > 0 && level < maximumLevel; --steps, ++level) price += stepPrice(level);
    return price;
}

}

int CrewRoster::Pirates() const {
    int total = 0;
    for (const int count : ranks) total = AddSaturated(total, count);
    return total;
}

int CrewRoster::OfficerSlots() const {
    return BerthsPerOfficerLevel * std::clamp(officerLevel, 0, CrewRules::MaximumOfficerLevel);
}

// Officer level 2, 3 skill points and quarters level 3 give 4 + 15 + 20 = 39 berths.
int CrewRoster::Capacity() const {
    return OfficerSlots() + BerthsPerSkillPoint * SkillRules::ClampPoints(fighterSkillPoints) +
           BaseCapacity[std::clamp(quartersLevel, 1, CrewRules::MaximumQuartersLevel) - 1];
}

int CrewRoster::ActivePirates() const {
    return std::min(Pirates(), Capacity());
}

float CrewRoster::OfficerMultiplier() const {
    if (officerLevel >= 3) return 1.1f;
    return officerLevel == 2 ? 1.05f : 1.f;
}

int CrewRoster::BoardingPower() const {
    const int active = ActivePirates();
    // An active pirate can use one sword and one pistol. With 10 active, 12 swords and 4 pistols,
    // 14 weapons count and add 70.
    const int weapons = std::min(swords, active) + std::min(pistols, active);
    const int64_t raw = RankTotal(*this, &PirateRank::power) + int64_t{WeaponPower} * weapons;
    return Math::RoundToInt(static_cast<float>(raw) * OfficerMultiplier());
}

int CrewRoster::BoardingProtection() const {
    const int64_t total =
        RankTotal(*this, &PirateRank::protection) + int64_t{ArmorProtection} * std::min(armor, ActivePirates());
    return Math::Saturate(total);
}

// Takes the weakest ranks first and leaves at least one pirate: removing 5 from 3 rookies and 4
// raiders takes 3 and 2. The inner maximum stops an empty roster, where remaining is −1, from
// gaining pirates.
void CrewRoster::RemovePirates(int amount) {
    int remaining = std::min(amount, Pirates() - 1);
    for (int& count : ranks) {
        const int removed = std::max(0, std::min(remaining, count));
        count -= removed;
        remaining -= removed;
    }
}

int CrewRoster::ApplyBoardingLosses(bool success, int enemyProtection) {
    // Besides sparing the last pirate, this keeps the upper bound of the clamp below from falling
    // under its lower bound of 1.
    if (Pirates() <= 1) return 0;
    // Has to be computed before RemovePirates, which lowers the power. The minimum of 1 avoids a
    // division by 0.
    const float ratio = static_cast<float>(enemyProtection) / static_cast<float>(std::max(BoardingPower(), 1));
    const int lost = std::clamp(ShareRoundedUp(LossRate(success, ratio), ActivePirates()), 1, Pirates() - 1);
    RemovePirates(lost);

    // Rounding up means a loss costs at least one of each item in stock: 3 pirates lost cost 1 of
    // each on a win and 2 on a defeat.
    const int equipmentLost = ShareRoundedUp(success ? 0.25f : 0.4f, lost);
    for (int* count : {&armor, &swords, &pistols}) *count -= std::min(equipmentLost, *count);
    return lost;
}

int CrewRules::RankIndex(PirateType type) {
    // An undefined type is moved to the nearer end, so the result can index Ranks.
    return static_cast<int>(std::clamp(type, PirateType::Acemi, PirateType::Elit));
}

const PirateRank& CrewRules::Rank(PirateType type) {
    return Ranks[RankIndex(type)];
}

// The code must match exactly; an unknown one gives nullopt instead of a default rank.
std::optional<PirateType> CrewRules::RankOf(std::string_view code) {
    for (size_t rank = 0; rank < Ranks.size(); ++rank)
        if (Ranks[rank].code == code) return static_cast<PirateType>(rank);
    return std::nullopt;
}

// Two steps from level 1 cost 800 + 2500 = 3300.
int CrewRules::OfficerPrice(int level, int steps) {
    return LevelsPrice(level, steps, MaximumOfficerLevel, [](int from) { return from == 1 ? 800 : 2500; });
}

int CrewRules::QuartersPrice(int level, int steps) {
    // The price grows with the square of the starting level: 500 from level 1, 2000 from level 2.
    return LevelsPrice(level, steps, MaximumQuartersLevel, [](int from) { return from * from * 500; });
}

}
