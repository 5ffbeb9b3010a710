/*
 * Defines the wallet, inventory and upgrade states and the requests that change them. A change
 * goes out with an operation id, and its answer can bring back whole states rather than
 * differences, so a caller replaces what it holds instead of adding to it. The wallet record also
 * travels in the answers for battles, crew, fleets, bonus maps and login rewards.
 */
#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// The captain's wallet as the backend confirms it. Experience counts within the current level.
struct EconomyBalance {
    int64_t gold = 0;
    int64_t pearls = 0;
    int64_t revision = 0;
    // Compare level before experience: level 3 with 50 ranks above level 2 with 900, because the
    // count starts anew in each level.
    int32_t experience = 0;
    int32_t level = 0;
    JSON_RECORD(gold, pearls, revision, experience, level)
};

/// Everything countable on the ship. `mapRed` counts fragments and `mapRedItems` whole maps; the cannon arrays are
/// indexed by cannon type number.
struct InventoryState {
    int32_t cargo = 0;
    int32_t cannonParts = 0;
    int32_t armorPlates = 0;
    int32_t iron = 0;
    int32_t chain = 0;
    int32_t admiral = 0;
    int32_t dragonFire = 0;
    int32_t healing = 0;
    int32_t repairKits = 0;
    int32_t powder = 0;
    int32_t cebe = 0;
    int32_t mapRed = 0;
    int32_t mapBlue = 0;
    int32_t mapGreen = 0;
    int32_t mapRedItems = 0;
    int32_t mapBlueItems = 0;
    int32_t mapGreenItems = 0;
    bool ownsLight = false;
    bool ownsHeavy = false;
    bool ownsDesign = false;
    // The three arrays are empty by default, so check the size before indexing. Type 2 is element
    // 2, which a list of two entries does not have.
    std::vector<int32_t> cannonStored{};
    std::vector<int32_t> cannonEquipped{};
    std::vector<int32_t> cannonLevels{};
    int64_t revision = 0;
    JSON_RECORD(cargo, cannonParts, armorPlates, iron, chain, admiral, dragonFire, healing, repairKits, powder, cebe,
                mapRed, mapBlue, mapGreen, mapRedItems, mapBlueItems, mapGreenItems, ownsLight, ownsHeavy, ownsDesign,
                cannonStored, cannonEquipped, cannonLevels, revision)
};

/// The five ship-upgrade tiers and the skill points spent.
struct UpgradeState {
    int32_t hull = 0;
    int32_t cannon = 0;
    int32_t gunnery = 0;
    int32_t sail = 0;
    int32_t repairCrew = 0;
    int32_t gunneryPoints = 0;
    int32_t repairPoints = 0;
    int32_t boardingPoints = 0;
    int64_t revision = 0;
    JSON_RECORD(hull, cannon, gunnery, sail, repairCrew, gunneryPoints, repairPoints, boardingPoints, revision)
};

/// `amount` counts rounds or cannons; 0 asks for one package.
struct PurchaseBody {
    std::string operationId{};
    std::string productCode{};
    int32_t amount = 0;
    JSON_RECORD(operationId, productCode, amount)
};

struct PurchaseResponse {
    // An empty part means that the answer did not carry it, and ApplyBalance skips such a balance.
    // A default record in its place would show as zero gold.
    std::optional<EconomyBalance> economy{};
    std::optional<InventoryState> inventory{};
    JSON_RECORD(economy, inventory)
};

/// `action` is "equip", "unequip", "discard" or "upgrade".
struct CannonActionBody {
    std::string operationId{};
    std::string action{};
    // The same number that indexes the inventory's cannon arrays. Since 0 is a usable index, the
    // default does not mean "no cannon".
    int32_t cannonType = 0;
    int32_t amount = 0;
    JSON_RECORD(operationId, action, cannonType, amount)
};

struct UpgradeBody {
    std::string operationId{};
    std::string upgradeCode{};
    JSON_RECORD(operationId, upgradeCode)
};

struct UpgradeResponse {
    std::optional<EconomyBalance> economy{};
    std::optional<UpgradeState> upgrades{};
    std::optional<InventoryState> inventory{};
    JSON_RECORD(economy, upgrades, inventory)
};

struct GrantBody {
    std::string playerId{};
    // A retry must carry the id of the first try to count as the same grant; GrantNpcRewardAsync
    // makes a new one when its caller passes none.
    std::string operationId{};
    std::string sourceTitle{};
    std::string sourceDetails{};
    std::string mapId{};
    int64_t gold = 0;
    int64_t pearls = 0;
    int32_t experience = 0;
    int32_t cargo = 0;
    int32_t cannonParts = 0;
    int32_t armorPlates = 0;
    int32_t iron = 0;
    int32_t chain = 0;
    // RewardGrant has no repair kits, so this count cannot come from it. It sits between chain and
    // powder, so the two lists do not match by position.
    int32_t repairKits = 0;
    int32_t powder = 0;
    int32_t cebe = 0;
    JSON_RECORD(playerId, operationId, sourceTitle, sourceDetails, mapId, gold, pearls, experience, cargo, cannonParts,
                armorPlates, iron, chain, repairKits, powder, cebe)
};

struct ConsumeBody {
    std::string playerId{};
    std::string operationId{};
    int32_t ammunition = 0;
    bool powder = false;
    bool cebe = false;
    bool repairKit = false;
    JSON_RECORD(playerId, operationId, ammunition, powder, cebe, repairKit)
};

/// What was really consumed, which may be less than what was asked for.
struct ConsumeResponse {
    int32_t ammunition = 0;
    int32_t firedCannons = 0;
    int32_t cannonTier = 0;
    bool powder = false;
    bool cebe = false;
    bool repairKit = false;
    std::optional<InventoryState> inventory{};
    JSON_RECORD(ammunition, firedCannons, cannonTier, powder, cebe, repairKit, inventory)
};

}
