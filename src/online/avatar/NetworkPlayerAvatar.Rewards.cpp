/*
 * Settles what a captain earns, from boardings, defeated NPCs, quests and sea pearls, and shows it
 * on the client. The server asks the backend first and sends a reply built from its answer, so the
 * client displays confirmed totals and does not add up its own. NPC rewards run in a fixed order
 * of sink record, grant, damage event and kill event, and the last good balance goes into the
 * reply. The quest replies and the reward reply share ApplyQuestReports on the client. Since the
 * backend calls wait, targets and connections are checked around them.
 */
#include "combat/BoardingController.h"
#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/ShipInventory.h"
#include "combat/rules/BoardingRules.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarReports.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/NpcRewardRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/records/QuestRecords.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/SeaPearlWorld.h"
#include "quests/QuestManager.h"
#include "ui/shell/PlayerCareerStats.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::Online {

using namespace Combat;
using Backend = HttpEconomyAuthority;
using World::NpcArchetype;

namespace {

constexpr float LootToastDuration = 3.5f;
constexpr float QuestToastDuration = 5;
constexpr float PearlToastDuration = 2;
constexpr Color DailyToastColor{1, 0.72f, 0.25f, 1};
constexpr Color PearlToastColor{0.8f, 0.65f, 1, 1};

// True when this report finishes the pirate or the elite daily quest; both toasts use it.
bool CompletesADaily(const DailyReport& daily) {
    return daily.dailyPirateCompleted || daily.dailyEliteCompleted;
}

/// The later of a sinking's two results, which also tells of a story quest that the earlier one finished.
QuestResult KeepingCompletion(const QuestResult& earlier, QuestResult later) {
    // If the damage event finished a quest for 500 gold and the kill event did not, the result is
    // the kill's newer state and balance, marked completed with those 500 gold. When the later one
    // finished a quest itself, it stands unchanged.
    if (!earlier.Completed || later.Completed) return later;
    later.Completed = true;
    later.RewardGold = earlier.RewardGold;
    later.RewardXp = earlier.RewardXp;
    // Copied just when there is a text, so that an empty one does not wipe out what the later
    // result tells.
    if (!earlier.FragmentRewardText.empty()) later.FragmentRewardText = earlier.FragmentRewardText;
    return later;
}

// The values are matched by position, so their order must follow the fields of TargetApplyQuest.
TargetApplyQuest QuestReply(const QuestResult& result) {
    return {ReportQuest(result), ReportWallet(result.Balance),
            ReportDaily(result), result.FragmentRewardText,
            result.MapRed,       result.MapBlue,
            result.MapGreen,     result.MapRedItems,
            result.MapBlueItems, result.MapGreenItems};
}

std::string LootToast(const TargetGrantNpcReward& reward) {
    std::string text = fmt::format("+{} ALTIN  •  +{} XP", Text::Amount(reward.gold), Text::Amount(reward.xp));
    // Goes through the fields of the loot report, so a new kind of loot added there is counted
    // here without a change. One count above zero is enough.
    const bool anyLoot = std::apply([](auto... count) { return ((count > 0) || ...); }, Net::Fields(reward.loot));
    if (anyLoot || reward.pearls > 0) text += "  •  GANİMET ALINDI";
    if (reward.quest.completed)
        text += fmt::format("  •  GÖREV +{} ALTIN +{} XP", Text::Amount(reward.quest.rewardGold),
                            Text::Amount(reward.quest.rewardXp));
    if (CompletesADaily(reward.daily)) text += "  •  GÜNLÜK GÖREV TAMAMLANDI";
    return text;
}

}

void NetworkPlayerAvatar::RequestBoarding(const NetworkNpcAvatar& target) {
    Send(CmdRequestBoarding{target.NetworkId()});
}

// Refreshes the crew, claims the target, lets the backend decide the fight and then releases the
// target. A request that fails a check before the fight ends without a reply.
Task<> NetworkPlayerAvatar::On(CmdRequestBoarding command) {
    if (!AllowCommand(authority->nextBoardingCommand, CommandRules::Boarding)) co_return;
    // The captain buys officers from the backend, and the server does not hear of it.
    if (const auto crew = co_await OrOnError(Backend::GetServerCrewAsync(PlayerId())))
        authority->serverCrew = ReportCrew(*crew);

    // A handle, because the NPC may be gone by the time the backend answers.
    const Handle<NetworkNpcAvatar> target = Net::Server::Find<NetworkNpcAvatar>(command.targetNetId);
    // TryBeginBoarding stands last because it claims the NPC. A check placed after it could return
    // with the claim still held and FinishBoarding not called.
    if (!IsConnected() || !target || !CanBoard(*target) || !target->TryBeginBoarding()) co_return;

    // Noted before the wait, to recognize the same NPC afterwards.
    const std::string targetLife = target->LifeOperationId();
    const BoardingResult result = co_await OrOnError(Backend::ResolveBoardingAsync(
        PlayerId(), target->BoardingProtection(), static_cast<int>(target->Archetype()), target->NpcLevel()));
    // Comes before the check for an unresolved result, so that a failed backend call also releases
    // the NPC. If the NPC has begun another life in the meantime, the result is not applied to it.
    if (target && target->LifeOperationId() == targetLife) target->FinishBoarding(result.Resolved && result.Success);
    if (!result.Resolved) co_return;

    ConfirmLevel(result.Balance);
    // The backend returns the crew when it has one to report; otherwise the crew read at the start
    // is sent.
    if (result.Crew) authority->serverCrew = ReportCrew(*result.Crew);
    Send(TargetBoardingResult{result.Success, result.Power, result.Protection, result.PiratesLost, result.RewardGold,
                              authority->serverCrew.value(), ReportWallet(result.Balance)});
}

// Judges with the server's own state: both ships afloat and on the same map, a known crew, no
// bonus map, and then distance, health and the captain's share of the fight. An unknown crew
// refuses the boarding.
bool NetworkPlayerAvatar::CanBoard(const NetworkNpcAvatar& target) const {
    const auto& crew = authority->serverCrew;
    if (IsSunk() || !crew || IsOnBonusMap() || target.IsSunk() || target.MapId() != state.mapId) return false;

    const int officer = crew->officer >= 1 ? crew->officer : CrewRules::MaximumOfficerLevel;
    // Compared squared, which spares a square root: a limit of 10 is tested as 100. A ship exactly
    // at the limit may board.
    const float squaredDistance = Math::SquaredFlatDistance(target.Owner().Position(), Owner().Position());
    return squaredDistance <= BoardingRules::Distance * BoardingRules::Distance &&
           target.NormalizedHealth() <= BoardingRules::Threshold(officer) &&
           target.ContributionOf(NetworkId()) >= BoardingRules::RequiredContribution;
}

// The report's fields are passed on in their declared order, so that order must match the
// parameters of RestoreState.
void NetworkPlayerAvatar::On(const TargetSyncCrew& reply) {
    if (auto* crew = PlayerShipComponent<CrewSystem>())
        std::apply([&](auto... counts) { crew->RestoreState(counts...); }, Net::Fields(reply.crew));
}

void NetworkPlayerAvatar::On(const TargetBoardingResult& reply) {
    // Uses the crew handler directly, so the losses are in place before the boarding is recorded.
    On(TargetSyncCrew{reply.crew});
    if (auto* crew = PlayerShipComponent<CrewSystem>())
        crew->RecordBoarding(fmt::format("{} • {}/{} • -{} korsan",
                                         reply.success ? "Ele geçirme başarılı" : "Ele geçirme başarısız", reply.power,
                                         reply.protection, reply.lost));
    ApplyWallet(reply.wallet);
    if (auto* boarding = PlayerShipComponent<BoardingController>())
        boarding->ApplyServerResult(reply.success, reply.power, reply.protection, reply.lost, reply.rewardGold);
}

// Each stage depends on the one before it, and a grant that fails ends the work before the quests
// are told.
Task<> NetworkPlayerAvatar::ServerGrantNpcReward(int gold, int xp, NpcArchetype type, std::string defeatedMap,
                                                 float contributedDamage, bool finalBlow, int npcLevel,
                                                 std::string npcOperationId) {
    if (!Net::Server::Require("ServerGrantNpcReward")) co_return;
    const int npcType = static_cast<int>(type);
    // The final blow on a dragon is not counted as a kill: it skips the sink record and the kill
    // event, and gives damage progress alone.
    const bool countsAsKill = finalBlow && type != NpcArchetype::Dragon;
    // Without an operation id there is nothing to record the sinking under, so this step is
    // skipped.
    if (countsAsKill && !Text::IsBlank(npcOperationId))
        co_await OrOnError(Backend::RegisterNpcSinkAsync(PlayerId(), npcOperationId, npcType, npcLevel, defeatedMap));

    // Rolled once: the same loot goes to the backend, into the details text and into the reply. A
    // second roll would show the captain something other than what was granted.
    const NpcLoot loot = NpcRewardRules::RollLoot(type, npcLevel);
    const RewardGrant reward{.gold = gold,
                             .pearls = loot.pearls,
                             .experience = xp,
                             .iron = loot.iron,
                             .chain = loot.chain,
                             .powder = loot.powder,
                             .cebe = loot.cebe};
    const PurchaseResult grant =
        co_await Backend::GrantNpcRewardAsync(PlayerId(), reward, std::nullopt, NpcRewardRules::Title(type),
                                              NpcRewardRules::BuildNpcRewardDetails(loot), defeatedMap);
    // The reply needs both the balance and the inventory, so a grant without either stops here, as
    // does a captain who has disconnected.
    if (!grant.Success || !grant.Balance || !grant.Inventory || !IsConnected()) co_return;
    ConfirmLevel(grant.Balance);

    // The quests see a dragon as an admiral, while the reply keeps the real type.
    const int questType = type == NpcArchetype::Dragon ? static_cast<int>(NpcArchetype::Admiral) : npcType;
    // The damage event goes first for each reward; the kill event follows when the NPC was sunk by
    // this captain.
    QuestResult quest = co_await SendQuestEvent("damage", contributedDamage, questType, defeatedMap, false);
    if (countsAsKill) {
        const QuestResult kill = co_await SendQuestEvent("kill", 1, questType, defeatedMap, true);
        // A failed kill event leaves the damage event's result in place, so its progress is still
        // reported.
        if (kill.Success) quest = KeepingCompletion(quest, kill);
    }
    // The reward's own reply has no room for map fragments.
    if (quest.Success && !quest.FragmentRewardText.empty()) Send(QuestReply(quest));

    // A quest may have paid out after the grant, so its balance is the newer one and is preferred.
    // The grant's balance serves when the quest event failed or brought none.
    Send(TargetGrantNpcReward{gold,
                              xp,
                              npcType,
                              defeatedMap,
                              contributedDamage,
                              finalBlow,
                              {0, 0, 0, loot.iron, loot.chain, loot.powder, loot.cebe, 0},
                              loot.pearls,
                              ReportWallet(quest.Success && quest.Balance ? quest.Balance : grant.Balance),
                              ReportStock(*grant.Inventory),
                              ReportQuest(quest),
                              ReportDaily(quest)});
}

// Contributors share this reply, but the timed kill and the career count go to the captain with
// the final blow.
void NetworkPlayerAvatar::On(const TargetGrantNpcReward& reply) {
    ApplyWallet(reply.wallet);
    ApplyQuestReports(reply.quest, reply.daily);
    if (auto* quests = PlayerShipComponent<Quests::QuestManager>(); quests && reply.finalBlow)
        quests->RegisterNetworkTimedNpcKill(static_cast<NpcArchetype>(reply.npcType), reply.defeatedMap);
    if (auto* career = PlayerShipComponent<UI::PlayerCareerStats>(); career && reply.finalBlow) career->CountNpcSunk();

    const StockReport& totals = reply.totals;
    if (auto* hold = PlayerShipComponent<ShipInventory>())
        hold->RestoreState(totals.cargo, totals.cannonParts, totals.armor);
    if (const auto* market = PlayerShipComponent<MarketSystem>()) {
        // The reply has no totals for admiral, dragonFire and healing, so the client's present
        // stock fills those places. Zeros there would empty them on screen.
        const MarketState& stock = market->State();
        On(TargetSyncConsumables{totals.iron, totals.chain, stock.admiral, stock.dragonFire, stock.healing,
                                 totals.repair, totals.powder, totals.cebe});
    }
    ShowToast(LootToast(reply), RewardToastColor, LootToastDuration);
}

void NetworkPlayerAvatar::On(CmdRefreshQuest) {
    if (AllowCommand(authority->nextQuestRefreshCommand, CommandRules::QuestRefresh)) RefreshServerQuest();
}

// Confirms the quest on the server side without replying itself. If the read fails, the last
// confirmed quest stays.
Task<> NetworkPlayerAvatar::RefreshServerQuest() {
    if (const auto quest = co_await OrOnError(Backend::GetServerQuestAsync(PlayerId())))
        authority->ConfirmQuest(*quest);
}

// The common path for quest events: a success updates the confirmed quest and the level before the
// caller sees it. A failed result is returned as well, so callers must check Success.
Task<QuestResult> NetworkPlayerAvatar::SendQuestEvent(std::string eventType, double amount, int npcType,
                                                      std::string eventMap, bool finalBlow) {
    const QuestResult result =
        co_await OrOnError(Backend::SendQuestEventAsync(PlayerId(), eventType, amount, npcType, eventMap, finalBlow));
    if (result.Success && result.Quest) authority->ConfirmQuest(*result.Quest);
    if (result.Success) ConfirmLevel(result.Balance);
    co_return result;
}

// Reads the map from the state when called. On(CmdChangeMap) therefore calls it after the move, so
// that a visit counts for the new map.
Task<> NetworkPlayerAvatar::ServerSubmitQuestEvent(std::string eventType, double amount) {
    const QuestResult result = co_await SendQuestEvent(eventType, amount, QuestEventBody::NoNpc, state.mapId, false);
    if (result.Success) Send(QuestReply(result));
}

void NetworkPlayerAvatar::ApplyQuestReports(const QuestReport& quest, const DailyReport& daily) {
    auto* quests = PlayerShipComponent<Quests::QuestManager>();
    if (!quests) return;
    // A negative index means that the report holds no story quest. The daily quests are restored
    // either way.
    if (quest.index >= 0)
        quests->RestoreConfirmedQuestState(quest.index, quest.progress, Quests::QuestState::Active,
                                           World::WorldMapTopology::LevelCount, quest.acceptedMap);
    quests->RestoreDailyState(daily.dailyKey, daily.dailyPirates, daily.dailyElites, daily.dailyPirateClaimed,
                              daily.dailyEliteClaimed);
}

// Applies the confirmed state first and then picks a toast. A reply without a completed quest
// updates silently.
void NetworkPlayerAvatar::On(const TargetApplyQuest& reply) {
    const QuestReport& quest = reply.quest;
    ApplyQuestReports(quest, reply.daily);
    // By now the report names the next quest, so the finished one is one before it: an index of 4
    // records the reward under 3. An index of 0 has no quest before it.
    if (auto* quests = PlayerShipComponent<Quests::QuestManager>(); quests && quest.completed && quest.index > 0)
        quests->RecordStoryRewardResult(quest.index - 1, reply.fragmentRewardText);
    ApplyWallet(reply.wallet);

    // The fragment counts are applied just when the reply tells of a fragment reward, so other
    // quest replies leave the hold alone.
    const bool fragments = !reply.fragmentRewardText.empty();
    if (auto* hold = PlayerShipComponent<ShipInventory>(); hold && fragments)
        hold->RestoreMapFragments(reply.mapRed, reply.mapBlue, reply.mapGreen, reply.mapRedItems, reply.mapBlueItems,
                                  reply.mapGreenItems);

    const std::string secondLine = fragments ? "\n" + reply.fragmentRewardText : "";
    // The story quest comes first: when one reply finishes both a story and a daily quest, just
    // the story toast appears.
    if (quest.completed)
        ShowToast(fmt::format("GÖREV TAMAMLANDI  •  {} ALTIN  +  {} XP{}", Text::Amount(quest.rewardGold),
                              Text::Amount(quest.rewardXp), secondLine),
                  RewardToastColor, QuestToastDuration);
    else if (CompletesADaily(reply.daily))
        ShowToast("GÜNLÜK GÖREV TAMAMLANDI  •  ÖDÜLLER HESABA EKLENDİ" + secondLine, DailyToastColor,
                  QuestToastDuration);
}

// Needs a live, connected captain with an account id, since a pearl is credited to an account.
bool NetworkPlayerAvatar::CanCollectSeaPearls() const {
    return state.serverInitialized && !IsSunk() && !IsAwaitingSessionResume() && IsConnected() && GuidPlayerId();
}

// Takes the lists by value and moves them on, so the caller should move in those it no longer
// needs.
void NetworkPlayerAvatar::ServerPearlSnapshot(std::string world, std::vector<std::string> ids,
                                              std::vector<Vec3> positions) {
    if (Net::Server::Require("ServerPearlSnapshot"))
        Send(TargetPearlSnapshot{std::move(world), std::move(ids), std::move(positions)});
}

void NetworkPlayerAvatar::ServerPearlCollected(std::string world, std::string id) {
    if (Net::Server::Require("ServerPearlCollected")) Send(TargetPearlCollected{std::move(world), std::move(id)});
}

// Confirms the level on the server too, since a balance carries one, before the wallet goes to the
// client.
void NetworkPlayerAvatar::ServerPearlBalance(const EconomyBalance& balance) {
    if (!Net::Server::Require("ServerPearlBalance")) return;
    ConfirmLevel(balance);
    Send(TargetPearlBalance{ReportWallet(balance)});
}

void NetworkPlayerAvatar::On(const TargetPearlSnapshot& reply) {
    if (SeaPearlWorld* pearls = SeaPearlWorld::Instance())
        pearls->ReceiveSnapshot(reply.world, reply.ids, reply.positions);
}

void NetworkPlayerAvatar::On(const TargetPearlCollected& reply) {
    if (SeaPearlWorld* pearls = SeaPearlWorld::Instance()) pearls->ReceiveCollected(reply.world, reply.id);
}

// The text is fixed at one pearl, so the server must send this reply once per pearl collected.
void NetworkPlayerAvatar::On(const TargetPearlBalance& reply) {
    ApplyWallet(reply.wallet);
    ShowToast("+1 İNCİ", PearlToastColor, PearlToastDuration);
}

// The text expires by time alone, so nobody has to clear it from the state.
std::string NetworkPlayerAvatar::AdmiralAnnouncement() const {
    return Net::Time() < state.admiralAnnouncementUntil ? state.admiralAnnouncement : "";
}

// The count and the active flag are replaced on each call. An empty announcement leaves the one
// now showing, with its remaining time.
void NetworkPlayerAvatar::ServerSetAdmiralStatus(int remaining, bool active, std::string_view announcement,
                                                 float duration) {
    if (!Net::Server::Require("ServerSetAdmiralStatus")) return;
    state.admiralPiratesRemaining = remaining;
    state.admiralActive = active;
    if (!announcement.empty()) ServerShowAdmiralWarning(announcement, duration);
}

// Replaces the current text and its end time together, so a short warning also cuts a longer one
// off.
void NetworkPlayerAvatar::ServerShowAdmiralWarning(std::string_view warning, float duration) {
    if (!Net::Server::Require("ServerShowAdmiralWarning")) return;
    state.admiralAnnouncement = warning;
    state.admiralAnnouncementUntil = Net::Time() + duration;
}

}
