/*
 * Wraps one CrewRoster with getters, purchases and boarding. The getters read the roster at each
 * call, so a change of level, equipment or skill points shows at once. Purchases are tasks that
 * may wait for the backend, so their result and LastMessage are final only when the task has
 * ended.
 */
#pragma once

#include "combat/rules/BoardingRules.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Combat {

/// The pirate crew of the player's ship. Signed in, the backend settles its purchases; otherwise the wallet does.
/// Each purchase ends with whether it succeeded, and leaves its text in LastMessage.
class CrewSystem : public Component {
public:
    [[nodiscard]] int RookiePirates() const { return PirateCount(PirateType::Acemi); }
    [[nodiscard]] int RaiderPirates() const { return PirateCount(PirateType::Yagmaci); }
    [[nodiscard]] int SeaWolfPirates() const { return PirateCount(PirateType::DenizKurdu); }
    [[nodiscard]] int ElitePirates() const { return PirateCount(PirateType::Elit); }
    // Reads through the same RankIndex as AddPirate, so both agree on the slot of a rank.
    [[nodiscard]] int PirateCount(PirateType type) const { return crew.ranks[CrewRules::RankIndex(type)]; }
    [[nodiscard]] int Pirates() const { return crew.Pirates(); }
    [[nodiscard]] int ActivePirates() const { return crew.ActivePirates(); }
    [[nodiscard]] int Swords() const { return crew.swords; }
    [[nodiscard]] int Pistols() const { return crew.pistols; }
    [[nodiscard]] int Armor() const { return crew.armor; }
    [[nodiscard]] int OfficerLevel() const { return crew.officerLevel; }
    [[nodiscard]] int QuartersLevel() const { return crew.quartersLevel; }
    [[nodiscard]] int OfficerSlots() const { return crew.OfficerSlots(); }
    [[nodiscard]] int Capacity() const { return crew.Capacity(); }
    [[nodiscard]] float OfficerMultiplier() const { return crew.OfficerMultiplier(); }
    [[nodiscard]] int BoardingPower() const { return crew.BoardingPower(); }
    [[nodiscard]] int BoardingProtection() const { return crew.BoardingProtection(); }
    // Depends on the officer's level alone, not on the size or equipment of the crew.
    [[nodiscard]] float BoardingThreshold() const { return BoardingRules::Threshold(crew.officerLevel); }
    /// Newest first.
    [[nodiscard]] const std::vector<std::string>& BoardingLog() const { return boardingLog; }
    // Refers to the live member, which the next purchase, restore or boarding overwrites; copy the
    // text to keep it.
    [[nodiscard]] const std::string& LastMessage() const { return lastMessage; }

    // The amount is fitted to between 1 and the free berths, so 0 still asks for one pirate, and
    // true may mean fewer hired than requested.
    Task<bool> HirePirates(PirateType type, int requestedAmount);
    Task<bool> HirePirate(PirateType type = PirateType::Acemi) { return HirePirates(type, 1); }
    Task<bool> BuySword() { return BuyEquipment(CrewRules::Sword, &CrewRoster::swords); }
    Task<bool> BuyPistol() { return BuyEquipment(CrewRules::Pistol, &CrewRoster::pistols); }
    Task<bool> BuyArmor() { return BuyEquipment(CrewRules::Armor, &CrewRoster::armor); }
    Task<bool> UpgradeOfficer();
    Task<bool> UpgradeQuarters();

    /// `pirates` counts only when all four ranks are empty: it then gives the rookies.
    void RestoreState(int pirates, int rookie, int raider, int seaWolf, int elite, int swords, int pistols, int armor,
                      int officer, int quarters);
    /// A crew of rookies.
    void RestoreState(int pirates, int swords, int pistols, int armor, int officer, int quarters) {
        // The count is passed as the rookies too. Zero or less still ends as one rookie, by the
        // rule for an empty crew.
        RestoreState(pirates, pirates, 0, 0, 0, swords, pistols, armor, officer, quarters);
    }
    // Stores the clamped points only; the pirates aboard are not cut to a changed capacity here.
    void ApplySkillPoints(int points);

    /// Fights a boarding that no server settles, and bears its losses.
    BoardingOutcome Board(int enemyProtection, World::NpcArchetype archetype, int npcLevel);
    // Also replaces LastMessage, with the text but without the time that the log line carries.
    void RecordBoarding(std::string_view message);

private:
    Task<bool> PurchaseOnline(std::string product, std::string successMessage, int amount);
    Task<bool> BuyEquipment(CrewEquipment item, int CrewRoster::* count);
    // `purpose` serves only the text of a refusal.
    bool PayOffline(int price, std::string_view purpose);
    // Checks no capacity itself: HirePirates limits the amount before calling it.
    void AddPirate(PirateType type) { ++crew.ranks[CrewRules::RankIndex(type)]; }
    bool Fail(std::string message);

    CrewRoster crew;
    // True while an online purchase waits for its answer. Offline purchases neither set nor read
    // it.
    bool purchaseBusy = false;
    std::vector<std::string> boardingLog;
    std::string lastMessage = "Mürettebat bordalamaya hazır.";
};

}
