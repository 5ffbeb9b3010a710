/*
 * Buys, restores and fights with the pirate crew. A purchase takes one of two routes: signed in,
 * PurchaseOnline asks the backend and replaces the whole crew with the state it returns; otherwise
 * PayOffline takes the gold and the crew is changed here. Refusals go through Fail, which leaves
 * the reason in lastMessage.
 */
#include "combat/CrewSystem.h"

#include "combat/PlayerProgression.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

using namespace Online;

constexpr size_t BoardingLogLines = 10;

}

// Returns false so that a caller can store the reason and refuse in one expression.
bool CrewSystem::Fail(std::string message) {
    lastMessage = std::move(message);
    return false;
}

bool CrewSystem::PayOffline(int price, std::string_view purpose) {
    auto* progression = Owner().Get<PlayerProgression>();
    return (progression && progression->SpendGold(price)) ||
           Fail(fmt::format("{} için {} altın gerekli.", purpose, price));
}

// The strings are taken by value because a coroutine keeps its own copies of such parameters,
// which stay valid across the await.
Task<bool> CrewSystem::PurchaseOnline(std::string product, std::string successMessage, int amount) {
    if (purchaseBusy) co_return Fail("Önceki satın alma işleniyor.");
    // Holds the flag until the coroutine ends, whichever way it leaves, so a second online
    // purchase is refused while this one waits.
    const ScopedFlag busy(purchaseBusy);
    const std::string account = GameSession::PlayerId();
    lastMessage = "Satın alma doğrulanıyor...";
    const CrewPurchaseResult result = co_await HttpEconomyAuthority::PurchaseCrewAsync(product, amount);
    // During the wait this component may have been destroyed or another account signed in. The
    // check has to come before any member is touched, or the result could land on the wrong
    // player.
    if (!IsAlive() || !GameSession::IsSignedInAs(account)) co_return false;
    // A success without crew or balance counts as a refusal, since both are needed below.
    if (!result.Success || !result.Crew || !result.Balance)
        co_return Fail(Text::IsBlank(result.Message) ? "Satın alma reddedildi." : result.Message);

    const CrewState& bought = *result.Crew;
    RestoreState(bought.pirates, bought.pirateRookie, bought.pirateRaider, bought.pirateSeaWolf, bought.pirateElite,
                 bought.swords, bought.pistols, bought.armor, bought.officerLevel, bought.quartersLevel);
    HttpEconomyAuthority::ApplyBalance(Owner().Get<PlayerProgression>(), result.Balance);
    // Has to follow RestoreState, which writes its own text to lastMessage.
    lastMessage = successMessage;
    co_return true;
}

// `count` names the roster field to raise offline. The online route does not need it, because the
// returned state brings all counts.
Task<bool> CrewSystem::BuyEquipment(CrewEquipment item, int CrewRoster::* count) {
    const std::string boughtText = fmt::format("+1 {} alındı.", item.name);
    if (GameSession::IsAuthenticated()) co_return co_await PurchaseOnline(std::string(item.code), boughtText, 1);

    if (!PayOffline(item.price, item.name)) co_return false;
    ++(crew.*count);
    lastMessage = boughtText;
    co_return true;
}

Task<bool> CrewSystem::HirePirates(PirateType type, int requestedAmount) {
    if (Pirates() >= Capacity()) co_return Fail("Mürettebat kapasitesi dolu.");
    const PirateRank& rank = CrewRules::Rank(type);
    // With a capacity of 20 and 18 aboard, a request for 5 becomes 2. The check for a full crew
    // above keeps the upper bound at 1 or more, as std::clamp requires.
    const int amount = std::clamp(requestedAmount, 1, Capacity() - Pirates());
    const auto hiredText = [&](int hired) { return fmt::format("+{} {} işe alındı.", hired, rank.name); };
    if (GameSession::IsAuthenticated())
        co_return co_await PurchaseOnline(std::string(rank.code), hiredText(amount), amount);

    // Pays pirate by pirate and stops at the first refused payment. With gold for 3 out of 5,
    // three are hired, their text replaces the refusal, and the result is true.
    int hired = 0;
    for (; hired < amount && PayOffline(rank.price, rank.name); ++hired) AddPirate(type);
    if (hired > 0) lastMessage = hiredText(hired);
    co_return hired > 0;
}

Task<bool> CrewSystem::UpgradeOfficer() {
    if (GameSession::IsAuthenticated())
        co_return co_await PurchaseOnline(std::string(CrewRules::OfficerCode), "Bordalama subayı geliştirildi.", 1);

    // This limit is checked only offline; online the backend decides.
    if (crew.officerLevel >= CrewRules::MaximumOfficerLevel) co_return Fail("Bordalama subayı en yüksek seviyede.");
    // The price goes by the level held now, so the level may rise only after the payment.
    if (!PayOffline(CrewRules::OfficerPrice(crew.officerLevel), "Subay geliştirmesi")) co_return false;
    lastMessage = fmt::format("Bordalama Subayı {}. seviyeye yükseldi.", ++crew.officerLevel);
    co_return true;
}

Task<bool> CrewSystem::UpgradeQuarters() {
    if (GameSession::IsAuthenticated())
        co_return co_await PurchaseOnline(std::string(CrewRules::QuartersCode), "Mürettebat bölümü geliştirildi.", 1);

    if (crew.quartersLevel >= CrewRules::MaximumQuartersLevel) co_return Fail("Mürettebat bölümü en yüksek seviyede.");
    if (!PayOffline(CrewRules::QuartersPrice(crew.quartersLevel), "Mürettebat bölümü")) co_return false;
    ++crew.quartersLevel;
    // Capacity is read after the level has risen, so the text shows the new figure.
    lastMessage = fmt::format("Mürettebat kapasitesi {} oldu.", Capacity());
    co_return true;
}

void CrewSystem::RestoreState(int pirates, int rookie, int raider, int seaWolf, int elite, int swords, int pistols,
                              int armor, int officer, int quarters) {
    // The order has to match CrewRules::RankIndex, by which the ranks are read elsewhere.
    crew.ranks = {std::max(rookie, 0), std::max(raider, 0), std::max(seaWolf, 0), std::max(elite, 0)};
    // A crew with no ranks is given `pirates` rookies, and at least one, so no restored crew
    // begins empty.
    if (Pirates() == 0) crew.ranks[CrewRules::RankIndex(PirateType::Acemi)] = std::max(pirates, 1);
    crew.swords = std::max(swords, 0);
    crew.pistols = std::max(pistols, 0);
    crew.armor = std::max(armor, 0);
    crew.officerLevel = std::clamp(officer, 1, CrewRules::MaximumOfficerLevel);
    crew.quartersLevel = std::clamp(quarters, 1, CrewRules::MaximumQuartersLevel);
    // The backend's counts stand: the skill points that make room for them may not have arrived yet.
    if (!GameSession::IsAuthenticated()) crew.RemovePirates(Pirates() - Capacity());
    lastMessage = "Mürettebat hesabı yüklendi.";
}

void CrewSystem::ApplySkillPoints(int points) {
    crew.fighterSkillPoints = SkillRules::ClampPoints(points);
}

BoardingOutcome CrewSystem::Board(int enemyProtection, World::NpcArchetype archetype, int npcLevel) {
    return BoardingRules::Resolve(crew, enemyProtection, archetype, npcLevel);
}

void CrewSystem::RecordBoarding(std::string_view message) {
    lastMessage = message;
    // Inserted at the front; once there are more than ten lines, the last and oldest goes.
    boardingLog.insert(boardingLog.begin(), fmt::format("{}  {}", Clock::LocalNow().Format("HH:mm"), message));
    if (boardingLog.size() > BoardingLogLines) boardingLog.pop_back();
}

}
