/*
 * Sells crew and equipment, resolves boardings and spends skill points. Purchases and boardings
 * change a CrewRoster through ChangeRoster, which builds it from the stored records and saves it
 * afterwards, and each runs under an operation id, so a retry neither charges nor fights again.
 * Skill points need no operation id: SpendSkill compares a revision that moves with each point
 * spent.
 */
#include "local_backend/routes/Crews.h"

#include "combat/rules/BoardingRules.h"
#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/Saturate.h"
#include "combat/rules/SkillRules.h"
#include "local_backend/Stock.h"
#include "local_backend/routes/Battles.h"
#include "world/rules/NpcArchetype.h"

#include <fmt/format.h>

namespace Galeborne::LocalBackend::Crews {

using namespace Combat;
using namespace Online;

namespace {

// Bounds the protection that the request reports, before it reaches the boarding rules.
constexpr int32_t MaximumProtection = 1'000'000;

/// In the order of SkillRules::Codes.
constexpr std::array SkillPoints = {&UpgradeState::gunneryPoints, &UpgradeState::repairPoints,
                                    &UpgradeState::boardingPoints};

// The gold is the positive total for the whole amount; Purchase turns it into a cost.
struct Bill {
    std::string_view name;
    int64_t gold;
};

// The count stops at its upper limit instead of overflowing. The price is widened before the
// multiplication, so the total is not worked out in int.
Bill AddEquipment(int& count, const CrewEquipment& item, int amount) {
    count = AddSaturated(count, amount);
    return {item.name, int64_t{item.price} * amount};
}

// Changes the roster and returns the bill for it. Some limits are checked after the change, which
// is harmless because the roster is a working copy: a refusal leaves before ChangeRoster saves it.
Bill AddToRoster(CrewRoster& roster, std::string_view code, int amount) {
    if (const auto type = CrewRules::RankOf(code)) {
        // Counts all pirates aboard together, whatever their rank. With room for 50 and 48 aboard,
        // buying 2 passes and buying 3 is refused.
        Require(roster.Pirates() + amount <= roster.Capacity(), Conflict, "Mürettebat kapasitesi dolu.");
        roster.ranks[CrewRules::RankIndex(*type)] += amount;
        return {CrewRules::Rank(*type).name, int64_t{CrewRules::Rank(*type).price} * amount};
    }
    if (code == CrewRules::Sword.code) return AddEquipment(roster.swords, CrewRules::Sword, amount);
    if (code == CrewRules::Pistol.code) return AddEquipment(roster.pistols, CrewRules::Pistol, amount);
    if (code == CrewRules::Armor.code) return AddEquipment(roster.armor, CrewRules::Armor, amount);
    if (code == CrewRules::OfficerCode) {
        // The exchange stores the new level and keeps the old one, since the price depends on
        // where the upgrade starts: from level 2 with an amount of 3 the officer reaches 5, and
        // the bill is for 3 levels from 2.
        const int level = std::exchange(roster.officerLevel, roster.officerLevel + amount);
        Require(roster.officerLevel <= CrewRules::MaximumOfficerLevel, Conflict,
                "Bordalama subayı en yüksek seviyede.");
        return {"Bordalama subayı", CrewRules::OfficerPrice(level, amount)};
    }
    // The last code left, so anything else is refused here as an unknown product.
    Require(code == CrewRules::QuartersCode, BadRequest, "Bu ürün satışta değil.");
    const int level = std::exchange(roster.quartersLevel, roster.quartersLevel + amount);
    Require(roster.quartersLevel <= CrewRules::MaximumQuartersLevel, Conflict, "Mürettebat bölümü en yüksek seviyede.");
    return {"Mürettebat bölümü", CrewRules::QuartersPrice(level, amount)};
}

/// Lets `change` work on the roster and stores what it leaves.
template <class Change>
auto ChangeRoster(Captain& captain, Change change) {
    auto crew = captain.Load<CrewState>();
    // The roster draws on the upgrades as well as the crew, but only the crew record is written
    // back.
    CrewRoster roster = Stock::Roster(crew, captain.Load<UpgradeState>());
    const auto result = change(roster);
    Stock::SetRoster(crew, roster);
    captain.Save(crew);
    return result;
}

}

CrewPurchaseResponse Purchase(Call& call) {
    const auto body = call.Body<CrewPurchaseBody>();
    RequireRange(body.amount, 1, MarketBalanceRules::MaximumAmount);

    Captain& captain = call.Player();
    // The amount was checked to be at least 1, so the gold booked below cannot turn into a gain: 3
    // items at 50 are booked as -150.
    captain.Once("crew", body.operationId, [&] {
        const Bill bill = ChangeRoster(
            captain, [&](CrewRoster& roster) { return AddToRoster(roster, body.productCode, body.amount); });
        captain.Book({.category = Category::Economy,
                      .title = "Mürettebat alımı",
                      .details = fmt::format("{} × {}", bill.name, body.amount),
                      .gold = -bill.gold});
    });
    return {captain.Load<CrewState>(), captain.Balance()};
}

BoardingResponse Board(Call& call) {
    const auto body = call.Body<BoardingBody>();
    RequireRange(body.enemyProtection, 0, MaximumProtection);
    // Has to precede the cast to NpcArchetype below.
    Battles::RequireNpc(body.npcType, body.npcLevel);

    Captain& captain = call.Player();
    BoardingResponse response = captain.Once("boarding", body.operationId, [&] {
        // Losses are saved whether the boarding succeeds or fails, because the roster is stored as
        // soon as Resolve returns.
        const BoardingOutcome fight = ChangeRoster(captain, [&](CrewRoster& roster) {
            return BoardingRules::Resolve(roster, body.enemyProtection, static_cast<World::NpcArchetype>(body.npcType),
                                          body.npcLevel);
        });
        // There is no branch on success here: the outcome itself carries the amounts, so a failed
        // boarding pays whatever Resolve put in it.
        captain.Receive({.cargo = fight.cargo, .iron = fight.iron});
        captain.Book({.category = Category::Combat,
                      .title = fight.success ? "Ele geçirme başarılı" : "Ele geçirme başarısız",
                      .details = fmt::format("{}/{} • -{} korsan", fight.power, fight.protection, fight.piratesLost),
                      .gold = fight.gold});
        return BoardingResponse{fight.success, fight.power, fight.protection, fight.piratesLost, fight.gold};
    });
    // Crew and balance are added after the remembered step, so a retry shows the old fight with
    // the current records.
    response.crew = captain.Load<CrewState>();
    response.economy = captain.Balance();
    return response;
}

Allocation Skills(Call& call) {
    const auto upgrades = call.Player().Load<UpgradeState>();
    const int earned = SkillRules::EarnedPoints(call.Player().Level());
    // Summed from the three counters and not stored on its own, so it cannot drift from them. If
    // more was spent than the level has earned, the available points are 0 and not negative.
    const int spent = upgrades.gunneryPoints + upgrades.repairPoints + upgrades.boardingPoints;
    // Points are never taken back, so their number serves as the revision.
    return {.gunnery = upgrades.gunneryPoints,
            .repair = upgrades.repairPoints,
            .boarding = upgrades.boardingPoints,
            .earned = earned,
            .spent = spent,
            .available = std::max(earned - spent, 0),
            .revision = spent};
}

// Spends one point per call. Of two requests that both carry revision 3, the first moves it to 4
// and the second is refused, so a repeated click or retry cannot spend twice.
Allocation SpendSkill(Call& call) {
    const auto body = call.Body<SpendRequest>();
    const auto* code = std::ranges::find(SkillRules::Codes, body.skill);
    RequireValid(code != SkillRules::Codes.end());
    const Allocation before = Skills(call);
    Require(body.revision == before.revision, Conflict, "Beceri bilgisi değişti. Yenile ile kontrol et.");

    auto upgrades = call.Player().Load<UpgradeState>();
    // The position of the code picks the counter, so SkillPoints must keep the order and length of
    // SkillRules::Codes.
    int32_t& points = upgrades.*SkillPoints[code - SkillRules::Codes.begin()];
    Require(SkillRules::CanSpend(before.available, points), Conflict, "Kullanılabilir beceri hakkın yok.");
    ++points;
    call.Player().Save(upgrades);
    return Skills(call);
}

}
