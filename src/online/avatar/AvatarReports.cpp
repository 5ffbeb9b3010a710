/*
 * Converts backend records into the groups that replies carry, with functions that keep no state.
 * Missing or failed input gives a default report or an empty string instead of an error, so a
 * reply can be filled in any case.
 */
#include "online/avatar/AvatarReports.h"

namespace Galeborne::Online {

ShipPose PoseOf(const WorldState& world) {
    // Only the heading is kept. Repeat wraps it into one turn: -90 becomes 270, and 450 becomes
    // 90.
    return {{world.positionX, world.positionY, world.positionZ}, Math::Euler(0, Math::Repeat(world.rotationY, 360), 0)};
}

WalletReport ReportWallet(const std::optional<EconomyBalance>& balance) {
    return balance ? WalletReport{balance->gold, balance->pearls, balance->experience, balance->level} : WalletReport{};
}

CrewReport ReportCrew(const CrewState& crew) {
    // Filled by position: the order has to match CrewReport, whose member names differ in part.
    return {crew.pirates, crew.pirateRookie, crew.pirateRaider, crew.pirateSeaWolf, crew.pirateElite,
            crew.swords,  crew.pistols,      crew.armor,        crew.officerLevel,  crew.quartersLevel};
}

StockReport ReportStock(const InventoryState& inventory) {
    return {inventory.cargo, inventory.cannonParts, inventory.armorPlates, inventory.iron,
            inventory.chain, inventory.powder,      inventory.cebe,        inventory.repairKits};
}

QuestReport ReportQuest(const QuestResult& result) {
    // A successful result without a quest also gives index -1.
    if (!result.Success || !result.Quest) return {};
    const QuestState& quest = *result.Quest;
    return {quest.questIndex,
            static_cast<float>(quest.progress),
            quest.acceptedMap.value_or(""),
            result.Completed,
            result.RewardGold,
            result.RewardXp};
}

DailyReport ReportDaily(const QuestResult& result) {
    if (!result.Success) return {};
    // Only the stored part falls back to defaults here; the two completion flags below still come
    // from the result.
    const DailyQuestState daily = result.Quest && result.Quest->daily ? *result.Quest->daily : DailyQuestState{};
    return {daily.key,
            daily.pirates,
            daily.elites,
            daily.pirateClaimed,
            daily.eliteClaimed,
            result.DailyPirateCompleted,
            result.DailyEliteCompleted};
}

std::string ReportJson(const std::optional<InventoryState>& inventory) {
    return inventory ? Json::Write(*inventory) : "";
}

std::string ReportJson(const std::optional<EconomyBalance>& balance) {
    return balance ? Json::Write(*balance) : "";
}

}
