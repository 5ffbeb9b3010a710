/*
 * Takes a captain into a private bonus map, through its waves and out again. An entry command
 * starts a countdown on the server, the tick cancels or finishes it, and the backend then opens
 * the run that moves the ship into its own instance. A sunk target asks the backend to complete
 * the wave, and the answer leads either to the next wave or back outside. Pending flags mark
 * entry, wave and exit calls under way, and ids are checked after waits because the ship may have
 * moved on. The reply handlers at the end show the result on the client.
 */
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarReports.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/VoyageRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "ui/panels/WealthHud.h"
#include "world/MapWorldManager.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::Online {

using Backend = HttpEconomyAuthority;
using UI::WealthHud;
using World::MapWorldManager;

namespace {

constexpr float BonusEntryCountdownSeconds = 5;
/// Squared.
constexpr float CountdownDrift = 0.01f;
constexpr Vec3 ArrivalPosition{0, World::MapExtent::SailingHeight, -35};
constexpr float WaveToastDuration = 4;

bool IsBonusColor(std::string_view color) {
    return color == "green" || color == "blue" || color == "red";
}

}

const std::string& NetworkPlayerAvatar::BonusMapColor() const {
    return authority->serverBonusColor;
}

int NetworkPlayerAvatar::BonusMapWave() const {
    return authority->serverBonusWave;
}

bool NetworkPlayerAvatar::IsOnBonusMap() const {
    return MapWorldManager::IsBonusMapId(state.mapId);
}

TargetBonusMapChanged NetworkPlayerAvatar::BonusRunReport() const {
    return {.color = authority->serverBonusColor, .wave = authority->serverBonusWave, .active = IsOnBonusMap()};
}

void NetworkPlayerAvatar::RequestEnterBonusMap(std::string_view color) {
    // Most refusals are silent, so a captain presses again and again.
    if (TryPace(client->nextBonusSubmit, CommandRules::BonusMap)) Send(CmdEnterBonusMap{std::string(color)});
}

void NetworkPlayerAvatar::RequestExitBonusMap() {
    Send(CmdExitBonusMap{});
}

void NetworkPlayerAvatar::On(const CmdEnterBonusMap& command) {
    if (!AllowCommand(authority->nextBonusCommand, CommandRules::BonusMap)) return;
    if (IsSunk() || MapWorldManager::IsPrivateMapId(state.mapId) || IsInServerCombat() || !IsBonusColor(command.color))
        return;
    // An entry that is counting down, being opened or being closed must end first, or two backend
    // calls for the same captain could cross.
    if (authority->serverBonusCountdown || authority->serverBonusEntryPending || authority->serverBonusExitPending)
        return;
    if (IsServerMoving()) return Send(TargetBonusNotice{"Haritayı kullanmak için önce gemiyi durdur."});

    // Keeps the map, position and last damage time of this moment, against which each tick
    // compares the ship.
    authority->serverBonusCountdown = {command.color, state.mapId, Owner().Position(), authority->serverLastDamageAt,
                                       Net::Time() + BonusEntryCountdownSeconds};
    Send(TargetBonusCountdown{command.color, BonusEntryCountdownSeconds, true, ""});
}

void NetworkPlayerAvatar::TickServerBonusCountdown() {
    auto& countdown = authority->serverBonusCountdown;
    if (!countdown) return;
    // The drift is compared squared, so 0.01 allows a tenth of a unit: a shift of 0.08 gives
    // 0.0064 and passes, one of 0.2 gives 0.04 and cancels.
    const bool moved = IsServerMoving() || state.mapId != countdown->map ||
                       Math::SquaredLength(Owner().Position() - countdown->position) > CountdownDrift;
    if (moved || IsSunk() || authority->serverLastDamageAt > countdown->lastDamageAt)
        return CancelServerBonusCountdown("Harita geçişi iptal edildi: gemi hareket etti veya hasar aldı.");
    // Tested after the reasons to cancel, so a hit in the very frame in which the time runs out
    // still stops the entry.
    if (Net::Time() < countdown->endsAt) return;

    // Copied because countdown refers to the optional that is emptied next. It is emptied before
    // the entry begins, so the following tick cannot begin it a second time.
    const std::string color = countdown->color;
    countdown.reset();
    Send(TargetBonusCountdown{color, 0, false, "Geçiş hazırlanıyor..."});
    CompleteServerBonusEntry(color);
}

void NetworkPlayerAvatar::CancelServerBonusCountdown(std::string message) {
    // The exchange both clears the countdown and tells whether there was one, so a call without a
    // countdown sends nothing.
    if (std::exchange(authority->serverBonusCountdown, std::nullopt))
        Send(TargetBonusCountdown{"", 0, false, std::move(message)});
}

Task<> NetworkPlayerAvatar::CompleteServerBonusEntry(std::string color) {
    // Stands across the wait and falls on every way out, so further entry commands are refused
    // until the backend has answered.
    const ScopedFlag pending(authority->serverBonusEntryPending);
    const auto entry = co_await OrOnError(Backend::EnterServerBonusMapAsync(PlayerId(), color));
    // With the connection gone there is no ship to move and nobody to tell. A run that was opened
    // meanwhile is left for ServerRestoreBonusMap to close.
    if (!IsConnected()) co_return;
    if (!entry || !entry->state)
        Send(TargetBonusNotice{"Giriş başarısız: seviye, parça ve bağlantıyı kontrol et."});
    else if (entry->state->active)
        ServerJoinBonusMap(*entry->state, entry->inventory);
}

void NetworkPlayerAvatar::ServerJoinBonusMap(const BonusMapState& run, const std::optional<InventoryState>& inventory) {
    // Taken only from outside. A captain who is already inside would otherwise get a way back that
    // leads into the bonus map itself.
    if (!IsOnBonusMap()) authority->bonusReturn = WayBack();
    authority->serverBonusColor = run.color;
    authority->serverBonusRunId = run.runId;
    authority->serverBonusWave = run.wave;

    // The instance id is the prefix, the color, a colon and the captain's id, so captains with
    // different ids never share an instance.
    MoveToMap(fmt::format("{}{}:{}", MapWorldManager::BonusMapPrefix, run.color, PlayerId()),
              {ArrivalPosition, Quat()});
    StopRepair();
    Send(TargetEnterBonusMap{state.mapId, CurrentPose(), run.color, run.wave, ReportJson(inventory)});
    // Has to follow the move, because the targets are requested for state.mapId, which names the
    // instance only from then on.
    EnsureBonusWave();
}

void NetworkPlayerAvatar::EnsureBonusWave() {
    if (auto* npcs = NetworkNpcWorldManager::Instance())
        npcs->EnsureBonusTarget(state.mapId, this, authority->serverBonusColor, authority->serverBonusWave);
}

void NetworkPlayerAvatar::ServerSetBonusWaveShips(int remaining, int total) {
    if (Net::Server::Require("ServerSetBonusWaveShips") && IsOnBonusMap()) Send(TargetBonusWaveShips{remaining, total});
}

Task<> NetworkPlayerAvatar::ServerNotifyBonusNpcSunk(std::string npcOperationId) {
    if (!Net::Server::Require("ServerNotifyBonusNpcSunk")) co_return;
    // One wave is settled at a time. A sinking reported while an earlier one awaits its answer is
    // dropped, and so is one that comes without a run.
    if (authority->serverBonusWavePending || !IsOnBonusMap() || Text::IsBlank(authority->serverBonusRunId)) co_return;

    // Copied because the captain can leave or begin another run during the wait. The check after
    // it then drops an answer that belongs to the former run.
    const std::string runId = authority->serverBonusRunId;
    const ScopedFlag pending(authority->serverBonusWavePending);
    const auto answer = co_await OrOnError(
        Backend::CompleteServerBonusWaveAsync(PlayerId(), runId, authority->serverBonusWave, npcOperationId));
    if (!IsServer() || !IsOnBonusMap() || authority->serverBonusRunId != runId) co_return;
    if (!answer || !answer->state) {
        Send(TargetBonusNotice{"Dalga ödülü doğrulanamadı; tekrar deneniyor."});
        // The wave number has not moved on, so this asks for targets of the same wave, and sinking
        // one of them sends the request again.
        EnsureBonusWave();
        co_return;
    }

    const BonusMapState& run = *answer->state;
    // Stored before EnsureBonusWave, which takes the number of the next wave from here.
    authority->serverBonusWave = run.wave;
    ConfirmLevel(answer->economy);
    Send(TargetBonusMapChanged{run.color, run.wave, run.active, ReportJson(answer->inventory),
                               ReportJson(answer->economy), answer->rewardGold, answer->rewardPearls,
                               answer->rewardXp});
    // An inactive run has already been ended by the backend, so the ship leaves without the
    // abandon call that an early exit makes. The reward report is sent before the exit reports.
    run.active ? EnsureBonusWave() : ServerLeaveBonusMap();
}

void NetworkPlayerAvatar::On(CmdExitBonusMap) {
    ServerAbandonBonusMap();
}

void NetworkPlayerAvatar::ServerAbandonBonusMap() {
    if (!Net::Server::Require("ServerAbandonBonusMap") || !IsOnBonusMap() || authority->serverBonusExitPending) return;
    // Leaving clears the id, so it is copied first for the call that closes the run.
    const std::string runId = authority->serverBonusRunId;
    // The ship goes home at once and does not wait for the backend. If closing the run then fails,
    // the captain gets a notice but stays outside.
    ServerLeaveBonusMap();
    if (!Text::IsBlank(runId)) CloseBonusRun(runId);
}

Task<> NetworkPlayerAvatar::CloseBonusRun(std::string runId) {
    // Keeps CmdEnterBonusMap refused until the backend has answered about the old run.
    const ScopedFlag pending(authority->serverBonusExitPending);
    if (!co_await OrOnError(Backend::AbandonServerBonusMapAsync(PlayerId(), runId)))
        Send(TargetBonusNotice{"Bonus harita kaydı kapatılamadı; yeniden girişte tekrar denenecek."});
}

void NetworkPlayerAvatar::ServerLeaveBonusMap() {
    if (!IsOnBonusMap()) return;
    // Must come before ReturnTo, while state.mapId still names the instance whose targets are to
    // go.
    if (auto* npcs = NetworkNpcWorldManager::Instance()) npcs->ClearBonusTargets(state.mapId);
    ReturnTo(authority->bonusReturn);
    SaveWorldSoon();
    authority->serverBonusColor.clear();
    authority->serverBonusRunId.clear();
    authority->serverBonusWave = 0;
    // Sent after the return, so it carries the map and pose outside. The empty report that follows
    // switches the bonus panel off.
    Send(TargetExitBonusMap{state.mapId, CurrentPose()});
    Send(TargetBonusMapChanged{});
}

Task<> NetworkPlayerAvatar::ServerRestoreBonusMap() {
    // A new connection always starts outside, so a run that the backend still holds open is closed.
    const ScopedFlag pending(authority->serverBonusExitPending);
    const auto run = co_await OrOnError(Backend::GetServerBonusMapAsync(PlayerId()));
    if (!IsConnected()) co_return;
    if (run && run->active && !co_await OrOnError(Backend::AbandonServerBonusMapAsync(PlayerId(), run->runId)))
        Send(TargetBonusNotice{"Önceki bonus harita kapatılamadı; bağlantı düzelince yeniden giriş yap."});

    // A client that only reconnects reads no wallet itself, and a queued reward may have been paid meanwhile.
    TargetBonusMapChanged outside;
    // The balance goes out whatever became of the old run. The pending flag covers this wait too,
    // so no entry can begin before the report is sent.
    outside.economyJson = ReportJson(co_await OrOnError(Backend::GetServerEconomyAsync(PlayerId())));
    Send(outside);
}

void NetworkPlayerAvatar::On(const TargetBonusCountdown& reply) {
    if (auto* panel = PlayerShipComponent<WealthHud>())
        panel->SetBonusCountdown(reply.color, reply.seconds, reply.active, reply.message);
    if (!reply.message.empty()) On(TargetMapChangeNotice{reply.message});
}

void NetworkPlayerAvatar::On(const TargetEnterBonusMap& reply) {
    if (auto* maps = MapWorldManager::Instance())
        maps->EnterBonusMap(reply.instanceMap, reply.pose.position, reply.pose.rotation);
    PlaceLocalShip(reply.pose);
    ApplyInventoryJson(reply.inventoryJson);
    if (auto* panel = PlayerShipComponent<WealthHud>()) {
        panel->SetBonusState(reply.color, reply.wave, true);
        // Takes away the countdown box, which may still say that the crossing is being prepared.
        panel->SetBonusCountdown("", 0, false, "");
    }
}

void NetworkPlayerAvatar::On(const TargetExitBonusMap& reply) {
    // A destination that does not split into level and column falls back to the default map
    // definition.
    const auto [level, column] = VoyageRules::SplitMapId(reply.destination).value_or(World::MapDefinition{});
    if (auto* maps = MapWorldManager::Instance())
        maps->ExitBonusMap(level, column, reply.pose.position, reply.pose.rotation);
    PlaceLocalShip(reply.pose);
}

void NetworkPlayerAvatar::On(const TargetBonusWaveShips& reply) {
    if (auto* panel = PlayerShipComponent<WealthHud>()) panel->SetBonusWaveShips(reply.remaining, reply.total);
}

void NetworkPlayerAvatar::On(const TargetBonusMapChanged& reply) {
    if (auto* panel = PlayerShipComponent<WealthHud>()) panel->SetBonusState(reply.color, reply.wave, reply.active);
    ApplyInventoryJson(reply.inventoryJson);
    Backend::ApplyBalance(PlayerShipComponent<Combat::PlayerProgression>(),
                          Json::Read<EconomyBalance>(reply.economyJson));
    // Reports without gold only refresh the panel, stock and balance. Pearls or XP alone raise no
    // toast.
    if (reply.gold <= 0) return;

    std::string toast =
        fmt::format("DALGA TAMAMLANDI • +{} ALTIN • +{} XP", Text::Amount(reply.gold), Text::Amount(reply.xp));
    if (reply.pearls > 0) toast += fmt::format(" • +{} İNCİ", Text::Amount(reply.pearls));
    ShowToast(toast, RewardToastColor, WaveToastDuration);
}

void NetworkPlayerAvatar::On(const TargetBonusNotice& reply) {
    // The box that says the entry is being prepared would hide the notice that it failed.
    if (auto* panel = PlayerShipComponent<WealthHud>()) panel->SetBonusCountdown("", 0, false, "");
    On(TargetMapChangeNotice{reply.notice});
}

void NetworkPlayerAvatar::ApplyInventoryJson(std::string_view json) {
    const std::optional<InventoryState> inventory = Json::Read<InventoryState>(json);
    // Without a market on the ship or an inventory in the JSON the stock stays as it is, so a
    // report may leave the inventory out.
    if (auto* market = PlayerShipComponent<Combat::MarketSystem>(); market && inventory)
        market->ApplyAuthoritativeInventory(*inventory);
}

}
