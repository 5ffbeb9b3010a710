#pragma once

#include "combat/rules/CannonBattery.h"
#include "combat/rules/CrewRules.h"
#include "online/backend/records/CrewRecords.h"
#include "quests/rules/BonusMapRules.h"

/// Between the stored inventory and crew records and the game's rules, which work on types of their own.
namespace Galeborne::LocalBackend::Stock {

/// Adds every count of `gain`. The hold takes what fits, and enough fragments turn into a map.
void Add(Online::InventoryState& inventory, const Online::InventoryState& gain);

/// Null for basic shot, which is not counted.
int32_t* Rounds(Online::InventoryState& inventory, Combat::AmmunitionType type);
/// Shot, powder or cebe by its product code; null for any other code.
int32_t* Supply(Online::InventoryState& inventory, std::string_view productCode);
int32_t& Fragments(Online::InventoryState& inventory, const Quests::BonusMapKind& kind);
int32_t& Maps(Online::InventoryState& inventory, const Quests::BonusMapKind& kind);

Combat::CannonBattery Battery(const Online::InventoryState& inventory);
void SetBattery(Online::InventoryState& inventory, const Combat::CannonBattery& battery);

Combat::CrewRoster Roster(const Online::CrewState& crew, const Online::UpgradeState& upgrades);
void SetRoster(Online::CrewState& crew, const Combat::CrewRoster& roster);

}
