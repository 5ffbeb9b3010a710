/*
 * Settles the costs and gains of combat against the captain's stored records: rounds and
 * consumables spent, loot granted, computer-driven ships sunk, and captains sunk by other
 * captains. The handlers that change something check the body first, then run the change through
 * Captain::Once under an operation key, so a repeated request gets the first outcome and not a
 * second payment. Balances and records are read again after that step, so a repeated request still
 * shows current figures. A sinking between captains goes through SettleKill, which prices it
 * against recent sinkings of the same victim, and then AwardPoints, which handles points and
 * promotion.
 */
#include "local_backend/routes/Battles.h"

#include "combat/rules/BroadsideRules.h"
#include "combat/rules/ProgressionRules.h"
#include "engine/text/Text.h"
#include "local_backend/Stock.h"
#include "online/session/rules/BattlePoints.h"
#include "online/session/rules/PvpRanks.h"
#include "world/rules/NpcNameCatalog.h"

namespace Galeborne::LocalBackend::Battles {

using namespace Combat;
using namespace Online;
using World::NpcArchetype;

namespace {

constexpr int MaximumTitleLength = 80;
constexpr int MaximumDetailsLength = 240;

/// Indexed by NpcArchetype. The dragon has no counter of its own.
constexpr std::array KillCounters = {&NpcStats::pirateKills, &NpcStats::traderKills, &NpcStats::guardKills,
                                     &NpcStats::eliteKills, &NpcStats::admiralKills};

// Changes the caller's stock as a side effect and tells whether a unit was really taken. A wanted
// item with a stock of 0 gives false and leaves the stock at 0, so it never goes negative here.
bool TakeOne(bool wanted, int32_t& stock) {
    if (!wanted || stock <= 0) return false;
    --stock;
    return true;
}

// Brings the season part of the record up to date in memory only; nothing is stored until a caller
// saves it. The exchange writes the current id and compares the former one: a record with 40
// season points from another season comes back with 0, while its permanent points stay.
PvpState ThisSeason(const Captain& captain, DateTime now) {
    auto record = captain.Load<PvpState>();
    const std::string season = PvpRanks::SeasonIdAt(now);
    if (std::exchange(record.seasonId, season) != season) record.seasonPoints = 0;
    return record;
}

// Expects points above zero, as SettleKill calls it for rewarded kills only. Going through
// ThisSeason first matters: otherwise the new points would be added to those of a season that is
// over.
void AwardPoints(Context& context, Captain& attacker, int32_t points) {
    PvpState record = ThisSeason(attacker, context.now);
    const int32_t oldRank = PvpRanks::RankFor(record.permanentPoints);
    record.permanentPoints += points;
    record.seasonPoints += points;
    ++record.rewardedKills;
    attacker.Save(record);
    attacker.AddScore({.pvpPoints = points});

    // The rank follows from permanent points alone, so a new season cannot lower it. Both ranks go
    // into the reward, since one award may cross more than one threshold.
    const int32_t newRank = PvpRanks::RankFor(record.permanentPoints);
    if (newRank == oldRank) return;
    const PvpRanks::Reward reward = PvpRanks::PromotionReward(oldRank, newRank);
    attacker.Book({.category = Category::Combat,
                   .title = "Yeni savaş rütbesi",
                   .details = std::string(PvpRanks::TitleOf(newRank)),
                   .gold = reward.gold,
                   .pearls = reward.pearls});
}

// Runs inside the Once of SinkCaptain, which keeps a repeated report from inserting a second row
// or paying again. Attacker and victim must be different captains.
PvpSinkResponse SettleKill(Context& context, Captain& attacker, Captain& victim, const std::string& mapId) {
    // The count is taken before this kill is inserted, so it holds earlier kills only. It filters
    // on base_points and not on points: a kill that repetition has brought down to nothing still
    // counts as a repeat for the next one.
    const int64_t windowStart = context.now.AddSeconds(-BattlePoints::RepeatWindowSeconds).ticks;
    const int64_t earlierSinks =
        context.database
            .Number("SELECT count(*) FROM pvp_kills WHERE attacker = ? AND victim = ? AND at > ? AND base_points > 0",
                    attacker.Id(), victim.Id(), windowStart)
            .value();
    // The index starts at 1: with two earlier sinkings in the window this one is number 3, and
    // AfterRepeats receives the 2.
    PvpSinkResponse kill{.basePoints = BattlePoints::CalculateBattlePoints(attacker.Level(), victim.Level(), mapId),
                         .repeatIndex = static_cast<int32_t>(earlierSinks + 1)};
    kill.battlePoints = BattlePoints::AfterRepeats(kill.basePoints, static_cast<size_t>(earlierSinks));
    kill.rewarded = kill.battlePoints > 0;
    // Gold and experience are fixed amounts that hang on the points: a kill worth no points pays
    // neither, yet it is still recorded and booked.
    kill.goldReward = kill.rewarded ? BattlePoints::SinkGold : 0;
    kill.experienceReward = kill.rewarded ? BattlePoints::SinkExperience : 0;

    context.database.Execute("INSERT INTO pvp_kills (attacker, victim, at, base_points, points) VALUES (?, ?, ?, ?, ?)",
                             attacker.Id(), victim.Id(), context.now.ticks, kill.basePoints, kill.battlePoints);
    // Only the sinks of the repeat window count, so each captain keeps no more than that.
    context.database.Execute("DELETE FROM pvp_kills WHERE attacker = ? AND at <= ?", attacker.Id(), windowStart);
    attacker.Book({.category = Category::Combat,
                   .title = "Rakip kaptan batırıldı",
                   .details = victim.Name(),
                   .map = mapId,
                   .gold = kill.goldReward,
                   .experience = kill.experienceReward});
    if (kill.rewarded) AwardPoints(context, attacker, kill.battlePoints);

    victim.Book({.category = Category::Combat, .title = "Gemin batırıldı", .details = attacker.Name(), .map = mapId});
    // Loaded without ThisSeason, because only the deaths change here. A season id that is out of
    // date stays in the record, and ThisSeason resets the points when it next reads them. Deaths
    // rise for unrewarded kills too.
    auto record = victim.Load<PvpState>();
    ++record.deaths;
    victim.Save(record);
    return kill;
}

}

// Both ends of each range are allowed. Callers cast the type to NpcArchetype or use it as an
// index, so this has to run before they do.
void RequireNpc(int32_t npcType, int32_t npcLevel) {
    RequireRange(npcType, 0, static_cast<int32_t>(NpcArchetype::Dragon));
    RequireRange(npcLevel, 1, ProgressionRules::MaximumLevel);
}

ConsumeResponse Consume(Call& call) {
    const auto body = call.Body<ConsumeBody>();
    const auto requested = static_cast<AmmunitionType>(body.ammunition);
    RequireValid(IsDefined(requested));

    Captain& captain = call.Player();
    const auto consume = [&] {
        auto inventory = captain.Load<InventoryState>();
        // Points into the local inventory, so the subtraction below changes what is saved. Null
        // means that this ammunition has no counted stock; the rules are then given 0 rounds and
        // nothing is subtracted.
        int32_t* rounds = Stock::Rounds(inventory, requested);
        const BroadsideShot shot =
            BroadsideRules::Consume(requested, rounds ? *rounds : 0, CannonBattery::Sum(inventory.cannonEquipped));
        if (rounds) *rounds -= shot.roundsUsed;
        // The TakeOne calls in this initializer lower the stocks of the local inventory, so the
        // save has to come after it.
        const ConsumeResponse used{.ammunition = static_cast<int32_t>(shot.ammunition),
                                   .firedCannons = shot.firedCannons,
                                   .cannonTier = captain.Load<UpgradeState>().cannon,
                                   .powder = TakeOne(body.powder, inventory.powder),
                                   .cebe = TakeOne(body.cebe, inventory.cebe),
                                   .repairKit = TakeOne(body.repairKit, inventory.repairKits)};
        // A shot that used no rounds and no consumables leaves the inventory as it was, so the
        // write is skipped.
        if (shot.roundsUsed > 0 || used.powder || used.cebe || used.repairKit) captain.Save(inventory);
        return used;
    };
    ConsumeResponse response = captain.Once("consume", body.operationId, consume, Remember::ForADay);
    // Filled outside the remembered step: a repeated request reports the rounds of the first shot
    // but the inventory of now.
    response.inventory = captain.Load<InventoryState>();
    return response;
}

PurchaseResponse Grant(Call& call) {
    const auto body = call.Body<GrantBody>();
    // Widening to int64_t lets one loop check amounts of different types. A new amount in the body
    // has to join this list, or it would be granted without a limit and could be negative.
    for (const int64_t amount : std::initializer_list<int64_t>{body.gold, body.pearls, body.experience, body.cargo,
                                                               body.cannonParts, body.armorPlates, body.iron,
                                                               body.chain, body.repairKits, body.powder, body.cebe})
        RequireRange(amount, 0, Tuning::MaximumGrant);

    Captain& captain = call.Player();
    const auto grant = [&] {
        captain.Book({.category = Category::Loot,
                      .title = Text::IsBlank(body.sourceTitle) ? "Ganimet"
                                                               : Text::Truncate(body.sourceTitle, MaximumTitleLength),
                      .details = Text::Truncate(body.sourceDetails, MaximumDetailsLength),
                      .map = body.mapId,
                      .gold = body.gold,
                      .pearls = body.pearls,
                      .experience = body.experience});
        captain.Receive({.cargo = body.cargo,
                         .cannonParts = body.cannonParts,
                         .armorPlates = body.armorPlates,
                         .iron = body.iron,
                         .chain = body.chain,
                         .repairKits = body.repairKits,
                         .powder = body.powder,
                         .cebe = body.cebe});
    };
    // A pearl's grant comes again under the pearl's id until it is answered.
    captain.Once("grant", body.operationId, grant, Remember::WhileRetried);
    return {captain.Balance(), captain.Load<InventoryState>()};
}

NpcStats SinkNpc(Call& call) {
    const auto body = call.Body<NpcSinkBody>();
    RequireNpc(body.npcType, body.npcLevel);

    Captain& captain = call.Player();
    captain.Once("npc_sink", body.operationId, [&] {
        auto stats = captain.Load<NpcStats>();
        ++stats.totalKills;
        // A dragon's type lies past the end of the array, so the test keeps the index in range.
        // Such a kill raises totalKills alone, which can therefore exceed the sum of the five
        // counters.
        if (body.npcType < std::ssize(KillCounters)) ++(stats.*KillCounters[body.npcType]);
        captain.Save(stats);
        captain.AddScore({.npcKills = 1});
        captain.Book({.category = Category::Combat,
                      .title = "Düşman gemisi batırıldı",
                      .details = World::NpcNameCatalog::GetName(static_cast<NpcArchetype>(body.npcType), body.npcLevel),
                      .map = body.mapId});
    });
    return captain.Load<NpcStats>();
}

// A read that stores nothing: after a change of season the captain sees 0 season points even
// before the next rewarded kill saves them.
PvpState PvpRecord(Call& call) {
    return ThisSeason(call.Player(), call.now);
}

PvpSinkResponse SinkCaptain(Call& call) {
    const auto body = call.Body<PvpSinkBody>();
    RequireValid(!body.attackerPlayerId.empty() && !body.victimPlayerId.empty());
    auto attacker = Captain::ByPlayerId(call, body.attackerPlayerId);
    auto victim = Captain::ByPlayerId(call, body.victimPlayerId);
    // The game server retries until a kill is resolved, and no retry would bring a missing account back.
    if (!attacker || !victim) return {.resolved = true, .seasonId = PvpRanks::SeasonIdAt(call.now)};
    // Compares the accounts found, not the texts sent. Sinking oneself would otherwise earn
    // points.
    RequireValid(attacker->Id() != victim->Id());

    // The id is that of the victim's life, which ends only once, whoever claims it.
    // The outbox of the game server sends it again until it is answered.
    const auto settle = [&] { return SettleKill(call, *attacker, *victim, body.mapId); };
    PvpSinkResponse response = victim->Once("pvp_death", body.operationId, settle, Remember::WhileRetried);
    // The remembered response holds the kill's own figures. The totals are added here, so an
    // answer to a retry shows the attacker's points as they stand now.
    const PvpState record = ThisSeason(*attacker, call.now);
    response.resolved = true;
    response.permanentPoints = record.permanentPoints;
    response.seasonPoints = record.seasonPoints;
    response.rewardedKills = record.rewardedKills;
    response.seasonId = record.seasonId;
    response.economy = attacker->Balance();
    return response;
}

}
