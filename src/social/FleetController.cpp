/*
 * Keeps one captain's fleet record in memory, loads and polls it, and sends each change to the
 * backend. State lives in a FleetDesk that is replaced when the account changes; a coroutine
 * copies the desk pointer before its first wait, writes its outcome there, and adopts a record
 * only if IsCurrent still holds. Changes run through Gated, which lets ReadFleet discard a read
 * that overlapped one. New records pass through Adopt or Save, and both publish to FleetSession.
 * Without a signed-in session a fleet can be founded locally, while the other member actions are
 * refused.
 */
#include "social/FleetController.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Guid.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/PvPRankingSystem.h"
#include "social/ChatController.h"
#include "social/FleetDesk.h"
#include "social/FleetSession.h"
#include "ui/shell/HudLayoutPreferences.h"

namespace Galeborne::Social {

using Online::FleetResult;
using Online::GameSession;
using Backend = Online::HttpEconomyAuthority;

namespace {

// Counted from the start of one read to the earliest start of the next, not from its answer.
constexpr float RefreshSeconds = 5;
constexpr const char* FleetFounded = "Filo kuruldu.";

/// An answer that is not JSON counts as no answer.
template <class T>
Task<std::optional<T>> OrNone(Task<std::optional<T>> read) {
    // Only a JSON error becomes an empty result; any other exception travels on to the awaiting
    // caller.
    try {
        co_return co_await read;
    } catch (const Json::Error& error) {
        Log::Warning("[FLEET] Unreadable answer: {}", error.what());
        co_return std::nullopt;
    }
}

/// Holds the desk's gate until the call has answered.
Task<FleetResult> Gated(std::shared_ptr<FleetDesk> desk, Task<FleetResult> call) {
    // The desk is held by value, so the flag and the counter outlive an account change during the
    // wait. Both are restored on every way out, an exception included.
    const ScopedFlag gate(desk->economyPending);
    ++desk->changeCount;
    const ScopeGuard ended([&desk] { ++desk->changeCount; });
    co_return co_await call;
}

/// None also when a change overlapped the read, which may then show the record from before it.
Task<std::optional<FleetStateData>> ReadFleet(std::shared_ptr<FleetDesk> desk) {
    // The counter catches what the flag alone would miss. If a change has started and the count is
    // 5, a read beginning now notes 5; when the change ends first, the flag is down again but the
    // count is 6, so the read is dropped.
    const int changesBefore = desk->changeCount;
    auto record = co_await OrNone(Backend::GetFleetAsync());
    co_return desk->economyPending || desk->changeCount != changesBefore ? std::nullopt : std::move(record);
}

std::string RefusalText(const FleetResult& result, const char* fallback) {
    return Text::IsBlank(result.Message) ? fallback : result.Message;
}

// Level and battle rank start at 1 as placeholders; CreateLocalFleet calls RefreshLocalMember
// before saving to fill in the real ones.
FleetMemberData NewMember(std::string playerId, std::string nickname, int32_t rank) {
    return {.playerId = std::move(playerId),
            .nickname = std::move(nickname),
            .joinedUtc = Clock::UtcNow().ToIso(),
            .level = 1,
            .battleRank = 1,
            .rank = rank,
            .online = true};
}

void AddTransaction(FleetStateData& fleet, std::string actor, std::string description, int32_t gold) {
    fleet.transactions.push_back({.actor = std::move(actor),
                                  .description = std::move(description),
                                  .createdUtc = Clock::UtcNow().Format("yyyy-MM-dd HH:mm"),
                                  .gold = gold});
    // New entries go to the back, so the front one is the oldest. One is added per call, so
    // dropping one is enough to return to the limit.
    if (std::ssize(fleet.transactions) > FleetRules::MaximumTransactions)
        fleet.transactions.erase(fleet.transactions.begin());
}

void AnnounceFounding(const FleetStateData& fleet) {
    ChatController::PostSystem(fmt::format("[{}] {} filosu kuruldu. Filo sohbeti açıldı.", fleet.tag, fleet.name));
}

}

void FleetController::OnCreate() {
    // Must come first: it creates the desk that the other methods dereference without a test.
    SwitchAccount();
    GameSession::SignedOut.Subscribe(this, &FleetController::SwitchAccount);
    GameSession::Authenticated.Subscribe(this, &FleetController::SwitchAccount);
    // An empty window makes the stored position be applied afresh.
    UI::HudLayoutPreferences::ResetRequested.Subscribe(this, [this] { window.reset(); });
}

void FleetController::SwitchAccount() {
    // Signing in again as the same player keeps the desk, with its half-typed forms and running
    // calls.
    if (desk && desk->playerId == GameSession::PlayerId()) return;
    ClosePanel();
    desk = std::make_shared<FleetDesk>();
    // Set before Load, because the storage key is built from it.
    desk->playerId = GameSession::PlayerId();
    Load();
    if (GameSession::IsAuthenticated()) LoadFromServer();
}

void FleetController::OnFrame() {
    ReadKeys();
    RefreshLocalMember();
    // refreshPending keeps periodic reads from piling up. A read begun at 100 s allows the next at
    // 105 s, but if its answer takes 7 s the next one waits until about 107 s.
    if (GameSession::IsAuthenticated() && !desk->refreshPending && Clock::UnscaledTime() >= desk->nextServerRefresh)
        RefreshFromServer();
}

const FleetStateData& FleetController::State() const {
    return desk->state;
}

// The player id is part of the key, so accounts sharing a device keep separate records.
std::string FleetController::StorageKey() const {
    return "Galeborne.Fleet.v1." + desk->playerId;
}

int32_t FleetController::GetLocalRank() const {
    return FleetRules::RankOf(State(), desk->playerId);
}

bool FleetController::HasPermission(FleetPermission permission) const {
    return FleetRules::HasPermission(GetLocalRank(), permission);
}

// A missing or unreadable record becomes an empty, inactive one. A stored tag is rewritten only if
// sanitizing changes it and still leaves the full tag length; otherwise the record stays as it was
// read.
void FleetController::Load() {
    Adopt(Json::TryRead<FleetStateData>(Preferences::GetString(StorageKey())).value_or(FleetStateData{}));
    std::string tag = FleetRules::SanitizeFleetTag(State().tag);
    if (!State().active || Text::Length(tag) != FleetRules::TagLength || tag == State().tag) return;
    desk->state.tag = std::move(tag);
    Save();
}

// Writes the record to preferences and then publishes it. Records from the server go through Adopt
// instead and are not stored here.
void FleetController::Save() {
    Preferences::SetString(StorageKey(), Json::Write(State()));
    Preferences::Save();
    FleetSession::Set(State());
}

void FleetController::Adopt(FleetStateData record) {
    desk->state = std::move(record);
    FleetSession::Set(State());
}

Task<> FleetController::LoadFromServer() {
    const DeskPtr mine = desk;
    // This read stands in for the first periodic one.
    mine->nextServerRefresh = Clock::UnscaledTime() + RefreshSeconds;
    auto record = co_await ReadFleet(mine);
    // By now the account may have changed or the component may be gone, so this test comes before
    // any use of the current desk.
    if (!IsCurrent(mine) || !record) co_return;
    Adopt(std::move(*record));
    mine->status = State().active ? "Filo sunucudan yüklendi." : "Henüz bir filoda değilsin.";
}

Task<> FleetController::RefreshFromServer() {
    const DeskPtr mine = desk;
    const ScopedFlag inFlight(mine->refreshPending);
    mine->nextServerRefresh = Clock::UnscaledTime() + RefreshSeconds;
    auto record = co_await ReadFleet(mine);
    // Comparing the written JSON covers every serialized field. Equal records are dropped, so an
    // uneventful poll raises no Changed event and asks for no avatar refresh.
    if (IsCurrent(mine) && record && Json::Write(*record) != Json::Write(State())) Adopt(std::move(*record));
}

// Runs each frame, so the captain's own row shows live values even after a poll has replaced the
// record. It edits the record in place, without saving or publishing; a missing component leaves
// its value untouched.
void FleetController::RefreshLocalMember() {
    const auto member = std::ranges::find(desk->state.members, desk->playerId, &FleetMemberData::playerId);
    if (!State().active || member == desk->state.members.end()) return;
    if (const auto* progression = Owner().Get<Combat::PlayerProgression>()) member->level = progression->Level();
    if (const auto* pvp = Owner().Get<Online::PvPRankingSystem>()) member->battleRank = pvp->Rank();
    member->online = true;
}

bool FleetController::RefuseWhilePending() {
    if (desk->economyPending) desk->status = "Önceki işlem tamamlanıyor...";
    return desk->economyPending;
}

Task<> FleetController::CreateFleet() {
    if (RefuseWhilePending()) co_return;
    const DeskPtr mine = desk;
    const std::string name = Text::Trim(mine->fleetName);
    const std::string tag = FleetRules::SanitizeFleetTag(mine->fleetTag);
    // Taken before the wait, since the balance in the answer is applied to it.
    const Handle progression = Owner().Get<Combat::PlayerProgression>();
    // Checked before any call or payment. With no progression component there is no level to
    // judge, so founding is refused as well.
    if (const auto refusal = progression ? FleetRules::FoundingRefusal(progression->Level(), name, tag)
                                         : "Oyuncu hesabı henüz yüklenmedi.") {
        mine->status = *refusal;
        co_return;
    }
    if (!GameSession::IsAuthenticated()) co_return CreateLocalFleet(name, tag);

    FleetResult result = co_await Gated(
        mine, Backend::CreateFleetAsync(name, tag, Text::Trim(mine->fleetDescription), mine->selectedEmblem));
    // Shows the backend's message for a refusal; a completed founding overwrites it below.
    mine->status = result.Message;
    if (!IsCurrent(mine) || !result.Success || !result.Fleet) co_return;
    Backend::ApplyBalance(progression, result.Balance);
    Adopt(std::move(*result.Fleet));
    mine->status = FleetFounded;
    AnnounceFounding(State());
}

// Expects CreateFleet to have checked the name, tag, level and progression component. Payment
// comes first, so a refusal for lack of gold leaves the present record untouched.
void FleetController::CreateLocalFleet(const std::string& name, const std::string& tag) {
    if (!Owner().Get<Combat::PlayerProgression>()->SpendGold(FleetRules::CreationCost)) {
        desk->status = "Yeterli altının yok.";
        return;
    }
    FleetStateData& fleet = desk->state;
    // Replaces the whole record, so members and transactions of an earlier one do not carry over.
    fleet = {.active = true,
             .fleetId = Guid::New().ToCompactString(),
             .name = name,
             .tag = tag,
             .emblemIndex = desk->selectedEmblem};
    if (!Text::IsBlank(desk->fleetDescription)) fleet.description = Text::Trim(desk->fleetDescription);
    fleet.members.push_back(NewMember(desk->playerId, GameSession::Nickname(), FleetRules::OwnerRank));
    AddTransaction(fleet, GameSession::Nickname(), "Filo kuruldu", FleetRules::CreationCost);
    RefreshLocalMember();
    desk->status = FleetFounded;
    Save();
    AnnounceFounding(fleet);
}

// The strings are taken by value because most callers do not await this, and the member or
// application they came from may be replaced before the answer arrives.
Task<> FleetController::RunFleetAction(std::string action, std::string targetPlayerId, int32_t rank,
                                       bool applicationsOpen, std::string successText) {
    if (RefuseWhilePending()) co_return;
    const DeskPtr mine = desk;
    if (!GameSession::IsAuthenticated()) {
        mine->status = "Bu işlem çevrimiçi oturum gerektiriyor.";
        co_return;
    }
    FleetResult result =
        co_await Gated(mine, Backend::MutateFleetAsync(action, targetPlayerId, rank, applicationsOpen));
    // Success without a fleet record counts as a refusal, since there would be nothing to adopt.
    const bool done = result.Success && result.Fleet;
    mine->status = done ? successText : RefusalText(result, "Filo işlemi reddedildi.");
    if (done && IsCurrent(mine)) Adopt(std::move(*result.Fleet));
}

void FleetController::ResolveApplication(const FleetApplicationData& application, bool accept) {
    RunFleetAction(accept ? "accept" : "reject", application.playerId, 0, true,
                   application.nickname + (accept ? " filoya kabul edildi." : " başvurusu reddedildi."));
}

void FleetController::CycleRank(const FleetMemberData& member) {
    // The next rank is computed from the member passed in. The confirmation passes the same copy
    // it showed, so the rank sent is the rank named in the question.
    RunFleetAction("rank", member.playerId, FleetRules::NextRank(member.rank), true,
                   member.nickname + " rütbesi güncellendi.");
}

void FleetController::Kick(const FleetMemberData& member) {
    RunFleetAction("kick", member.playerId, 0, true, member.nickname + " filodan çıkarıldı.");
}

void FleetController::LeaveFleet() {
    RunFleetAction("leave", "", 0, true, "Filodan ayrıldın.");
}

Task<> FleetController::Disband() {
    const DeskPtr mine = desk;
    co_await RunFleetAction("disband", "", 0, true, "Filo kapatıldı.");
    // RunFleetAction returns no result, so the desk's record tells the outcome: a refused request
    // leaves it active and nothing is posted.
    if (!mine->state.active) ChatController::PostSystem("Filo kapatıldı; filo sohbeti kapandı.");
}

void FleetController::SetApplicationsOpen(bool value) {
    RunFleetAction("applications", "", 0, value, "Başvuru ayarı değiştirildi.");
}

Task<> FleetController::SaveFleetTexts() {
    if (RefuseWhilePending()) co_return;
    const DeskPtr mine = desk;
    // Testing the longer of the two texts covers both with one comparison.
    if (std::max(Text::Length(mine->editDescription), Text::Length(mine->editAnnouncement)) >
        FleetRules::MaximumTextLength) {
        mine->status = FleetRules::TextTooLong;
        co_return;
    }
    FleetResult result = co_await Gated(mine, Backend::EditFleetAsync(mine->editDescription, mine->editAnnouncement));
    const bool done = result.Success && result.Fleet;
    mine->status = done ? "Filo bilgileri kaydedildi." : RefusalText(result, "Filo bilgileri kaydedilemedi.");
    if (!done || !IsCurrent(mine)) co_return;
    Adopt(std::move(*result.Fleet));
    // Shows the texts as the server kept them. The management page refills its fields only for a
    // different fleet id, so it would not pick them up by itself.
    mine->editDescription = State().description;
    mine->editAnnouncement = State().announcement;
}

Task<> FleetController::LoadFleetSearch() {
    const DeskPtr mine = desk;
    // Set before the request, because the search page asks on every draw until this is true.
    mine->searchLoaded = true;
    mine->status = "Filolar yükleniyor...";
    const auto fleets = co_await OrNone(Backend::SearchFleetsAsync(Text::Trim(mine->fleetSearch)));
    // A failed search clears the list, so earlier hits do not stand under the failure message.
    mine->fleetSearchResults = fleets.value_or(std::vector<Online::FleetSearchData>{});
    mine->status = fleets ? fmt::format("{} filo bulundu.", fleets->size()) : "Filo listesi alınamadı.";
}

Task<> FleetController::LoadOwnApplications() {
    const DeskPtr mine = desk;
    // The page calls this on every draw until the first answer, and this test reduces that to one
    // request.
    if (mine->ownApplicationsPending) co_return;
    const ScopedFlag inFlight(mine->ownApplicationsPending);
    auto applications = co_await OrNone(Backend::GetOwnFleetApplicationsAsync());
    // Set after a failure too, or the page would repeat the request on every draw. The earlier
    // list is then kept.
    mine->ownApplicationsLoaded = true;
    if (applications)
        mine->ownApplications = std::move(*applications);
    else
        mine->status = "Başvurular alınamadı. Yenile ile tekrar dene.";
}

Task<> FleetController::SubmitV3Application() {
    const DeskPtr mine = desk;
    if (mine->economyPending || !mine->selectedFleet) co_return;
    const FleetResult result = co_await Gated(
        mine, Backend::ApplyFleetAsync(mine->selectedFleet->fleetId, Text::Trim(mine->applicationMessage)));
    mine->status = result.Message;
    if (!result.Success || !IsCurrent(mine)) co_return;
    // Closes the detail page, so returning to the search shows the list again.
    mine->selectedFleet.reset();
    mine->inactiveView = FleetDesk::InactiveView::OwnApplications;
    LoadOwnApplications();
}

Task<> FleetController::WithdrawV3Application(std::string fleetId) {
    const DeskPtr mine = desk;
    if (mine->economyPending) co_return;
    const FleetResult result = co_await Gated(mine, Backend::WithdrawFleetApplicationAsync(std::move(fleetId)));
    mine->status = result.Message;
    // Fetches the list again rather than removing the entry here, so it shows what the server
    // holds.
    if (result.Success && IsCurrent(mine)) LoadOwnApplications();
}

}
