#pragma once

#include "combat/rules/CombatTypes.h"

#include <optional>
#include <string_view>

namespace Galeborne::Combat {

struct PirateRank {
    std::string_view code;
    std::string_view name;
    int price = 0; ///< Gold.
    int power = 0;
    int protection = 0;
};

struct CrewEquipment {
    std::string_view code;
    std::string_view name;
    int price = 0; ///< Gold.
};

/// A ship's pirates, their equipment and their quarters. The defaults are a new captain's crew.
struct CrewRoster {
    std::array<int, 4> ranks = {5, 0, 0, 0}; ///< Indexed by PirateType.
    int swords = 5;
    int pistols = 0;
    int armor = 5;
    int officerLevel = 1;
    int quartersLevel = 1;
    int fighterSkillPoints = 0;

    [[nodiscard]] int Pirates() const;
    [[nodiscard]] int OfficerSlots() const;
    [[nodiscard]] int Capacity() const;
    /// Pirates beyond the capacity are carried but do not fight.
    [[nodiscard]] int ActivePirates() const;
    [[nodiscard]] float OfficerMultiplier() const;
    [[nodiscard]] int BoardingPower() const;
    [[nodiscard]] int BoardingProtection() const;

    /// Takes the lowest ranks first and always leaves one pirate.
    void RemovePirates(int amount);

    /// Removes the pirates and the equipment that a boarding costs; returns the pirates lost.
    int ApplyBoardingLosses(bool success, int enemyProtection);
};

/// What the crew costs, in gold.
class CrewRules {
public:
    static constexpr int MaximumOfficerLevel = 3;
    static constexpr int MaximumQuartersLevel = 5;

    static constexpr CrewEquipment Sword{"sword", "kılıç", 40};
    static constexpr CrewEquipment Pistol{"pistol", "tabanca", 60};
    static constexpr CrewEquipment Armor{"armor", "zırh", 50};
    static constexpr std::string_view OfficerCode = "officer";
    static constexpr std::string_view QuartersCode = "quarters";

    [[nodiscard]] static int RankIndex(PirateType type);
    [[nodiscard]] static const PirateRank& Rank(PirateType type);
    [[nodiscard]] static std::optional<PirateType> RankOf(std::string_view code);

    /// The price of rising `steps` levels from `level`; steps beyond the last level cost nothing.
    [[nodiscard]] static int OfficerPrice(int level, int steps = 1);
    [[nodiscard]] static int QuartersPrice(int level, int steps = 1);
};

}
