/*
 * Keeps the reward calendar of the current account, opens the window by itself when the game
 * allows it, and sends claims. OnFrame drives this: it ends old confirmations, follows account
 * changes, starts a due refresh, watches for the next day and tries the automatic opening. Refresh
 * and Claim run across many frames, so after waiting they ask StillServes whether the same player
 * is there before they touch any state. The needsRefresh, fetching and claiming flags keep the two
 * from overlapping.
 */
#include "quests/DailyLoginRewardsHud.h"

#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Preferences.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "quests/NewCaptainTutorial.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "ui/hud/BattleHud.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Quests {
using namespace Combat;
using namespace Online;
using namespace UI;

namespace {

// Seconds.
constexpr double RequestTimeout = 15;
constexpr double RetryDelay = 60;
constexpr double ReloadAfterClaim = 1;
constexpr double ConfirmationDuration = 4;
constexpr double BlockAfterClose = 0.15;

constexpr std::string_view ClaimFailed = "Ödül doğrulanamadı. Bilgileri yenileyip tekrar deneyebilirsin.";

Handle<DailyLoginRewardsHud> instance;

double Now() {
    return Clock::PreciseUnscaledTime();
}

/// None for every kind of failure.
template <class Record>
Task<std::optional<Record>> Send(Http::Request request) {
    const Http::Response response = co_await Http::Send(BackendRequest::AsCaptain(std::move(request)));
    co_return response.IsSuccess() ? Json::TryRead<Record>(response.body) : std::nullopt;
}

/// The id of the claim that was never confirmed, or else a new one, stored before anything is sent.
std::string PendingOperationId(const std::string& key) {
    if (!Guid::Parse(Preferences::GetString(key))) {
        Preferences::SetString(key, Guid::New().ToCompactString());
        Preferences::Save();
    }
    return Preferences::GetString(key);
}

}

DailyLoginRewardsHud* DailyLoginRewardsHud::Instance() {
    return instance;
}

bool DailyLoginRewardsHud::Ready() {
    return instance && instance->week && instance->week->Claimable();
}

// `open` is static, so this also answers when no instance is enabled.
bool DailyLoginRewardsHud::BlocksInput() {
    return open || (instance && Now() < instance->blockUntil);
}

void DailyLoginRewardsHud::Open(bool refresh) {
    if (!GameSession::IsAuthenticated()) return;
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    if (auto* settings = Owner().Get<SettingsHud>()) settings->CloseForNavigation();
    open = true;
    // Opening by hand uses up the automatic opening as well.
    autoPending = false;
    openedAt = Now();
    if (refresh) RefreshAfter(0);
}

void DailyLoginRewardsHud::Close() {
    // Only a real close starts the block; closing twice does not extend it.
    if (std::exchange(open, false)) blockUntil = Now() + BlockAfterClose;
}

void DailyLoginRewardsHud::OnEnable() {
    instance = this;
}

void DailyLoginRewardsHud::OnDisable() {
    Close();
    // Another instance may have taken over since, and its entry must stay.
    if (instance == this) instance = nullptr;
}

void DailyLoginRewardsHud::OnFrame() {
    // IsConfirmationFresh tests only for a value, so this reset is what ends the confirmation
    // after four seconds.
    if (confirmedAt && Now() - *confirmedAt >= ConfirmationDuration) {
        message = {};
        confirmedAt.reset();
    }
    // Runs before the sign-in test, so that a changed player id drops the old calendar even when
    // nobody is signed in.
    FollowAccount();
    if (!GameSession::IsAuthenticated()) return;

    const auto* persistence = Owner().Get<AutomaticAccountPersistence>();
    const bool loaded = persistence && persistence->IsLoaded();
    if (autoPending) TraceStartupStatus(loaded);
    // The task is not awaited. `fetching` keeps later frames from starting another one while it
    // runs.
    if (loaded && needsRefresh && !fetching && !claiming && Now() >= nextAttempt) Refresh();
    if (week) {
        // Comes before the automatic opening: if the day has just run out, the refresh it marks
        // holds the window back until the new calendar arrives.
        UpdateCountdown();
        if (CanAutoOpen(loaded) && SafeToAutoOpen()) Open(false);
    }
    if (open && Shortcuts::TakeWindowEscape()) Close();
}

// Resets everything that belongs to the previous player. A request still running for that player
// keeps its flag set until it returns, so the new player's refresh waits for it.
void DailyLoginRewardsHud::FollowAccount() {
    if (account == GameSession::PlayerId()) return;
    if (!account.empty()) Close();
    account = GameSession::PlayerId();
    week.reset();
    message = {};
    confirmedAt.reset();
    selected = 0;
    autoPending = true;
    RefreshAfter(0);
}

// Acts once when the count reaches zero. Going from 1 to 0 marks a refresh and a new automatic
// opening; in the next frame the earlier value is 0 and nothing happens. A calendar that arrives
// with no time left also triggers it, since its earlier value is -1.
void DailyLoginRewardsHud::UpdateCountdown() {
    const int64_t before = std::exchange(daySecond, week->SecondsLeft());
    if (daySecond > 0 || before == 0 || needsRefresh) return;
    needsRefresh = autoPending = true;
}

bool DailyLoginRewardsHud::IsTutorialDone() const {
    const auto* tutorial = Owner().Get<NewCaptainTutorial>();
    return tutorial && tutorial->HasCompletedForCurrentAccount();
}

// A missing map or tutorial counts as not ready, whereas a missing health, combat or repair
// component does not stand in the way.
bool DailyLoginRewardsHud::SafeToAutoOpen() const {
    const auto* map = World::MapWorldManager::Instance();
    if (!IsTutorialDone() || !map || map->IsTutorialMap() || map->IsTransitioning()) return false;
    if (!ModalPanelCoordinator::MayOpenWindow() || BattleHud::MobileOverlayOpen() ||
        Social::ChatController::IsTyping() || ModalPanelCoordinator::HasOtherOpen(Owner(), this))
        return false;

    const auto* health = Owner().Get<Damageable>();
    const auto* combat = Owner().Get<ShipCombatController>();
    const auto* repair = Owner().Get<ShipRepairController>();
    if ((health && health->IsDead()) || (combat && combat->AttackActive())) return false;
    return !(repair && repair->RepairLockRemaining() > 0) && NetworkPlayerAvatar::Local();
}

void DailyLoginRewardsHud::TraceStartupStatus(bool loaded) {
    const std::string_view status = [&] {
        if (!loaded) return "account-loading";
        if (!week || needsRefresh || fetching) return "calendar-loading";
        if (!IsTutorialDone()) return "tutorial-pending";
        return SafeToAutoOpen() ? "ready" : "waiting-for-safe-world";
    }();
    // Logs a status only when it changes. The statuses are literals, so the stored view stays
    // valid.
    if (std::exchange(startupStatus, status) != status) Log::Info("[LoginRewards] {}", status);
}

// The account test catches a switch that OnFrame has already followed, and the session test one
// that it has not.
bool DailyLoginRewardsHud::StillServes(const std::string& player) const {
    return IsAlive() && account == player && GameSession::IsSignedInAs(player);
}

void DailyLoginRewardsHud::RefreshAfter(double seconds) {
    needsRefresh = true;
    nextAttempt = Now() + seconds;
}

Task<> DailyLoginRewardsHud::Refresh() {
    const ScopedFlag inFlight(fetching);
    const std::string player = account;
    // Cleared before the wait, so that a refresh asked for in the meantime is not lost.
    needsRefresh = false;
    const auto calendar = co_await Send<LoginRewardCalendar>(BackendRequest::Get("/api/login-rewards", RequestTimeout));
    if (!StillServes(player)) co_return;

    // On failure the earlier calendar stays on show, and the next automatic attempt comes after 60
    // seconds.
    if (!calendar || !Apply(*calendar)) {
        message = "Ödül bilgisi alınamadı. Yeniden deneyebilirsin.";
        RefreshAfter(RetryDelay);
    } else if (!IsConfirmationFresh()) {
        message = {};
    }
}

// The new state is checked before it replaces the old one, so a rejected calendar changes nothing.
bool DailyLoginRewardsHud::Apply(const LoginRewardCalendar& state) {
    std::optional<LoginRewardWeek> checked = LoginRewardWeek::From(state);
    if (!checked) return false;
    week = std::move(checked);
    selected = week->FocusedDay();
    daySecond = -1;
    return true;
}

Task<> DailyLoginRewardsHud::Claim() {
    if (!week || !week->Claimable() || IsBusy()) co_return;
    const std::string player = account;
    const ScopedFlag inFlight(claiming);
    bool confirmed = false;
    // Runs on every exit, and before `claiming` is cleared because it is declared later. The
    // refresh is therefore marked first, and IsBusy has no gap in which a second claim could
    // start.
    const ScopeGuard conclude([&] {
        if (!StillServes(player)) return;
        if (!confirmed) message = ClaimFailed;
        RefreshAfter(ReloadAfterClaim);
    });

    const std::string pendingKey = "Galeborne.LoginReward." + player + ".pending";
    const auto receipt = co_await Send<LoginRewardReceipt>(
        BackendRequest::Post("/api/login-rewards/claim", ClaimBody{PendingOperationId(pendingKey)}, RequestTimeout));
    // An incomplete receipt counts as a failure. The stored id remains, so the next attempt sends
    // the same one.
    if (!StillServes(player) || !receipt || !receipt->state || !receipt->economy || !receipt->inventory) co_return;

    // A repeated claim may be answered with its first receipt, so the wallet and the hold are read afresh.
    const auto balanceRead = HttpEconomyAuthority::GetAsync();
    // Both reads are requested before either is awaited, so neither has to wait for the other's
    // answer.
    const auto inventoryRead = HttpEconomyAuthority::GetInventoryAsync();
    const auto balance = co_await balanceRead;
    const auto inventory = co_await inventoryRead;
    if (!StillServes(player)) co_return;

    HttpEconomyAuthority::ApplyBalance(Owner().Get<PlayerProgression>(), balance);
    if (auto* market = Owner().Get<MarketSystem>(); market && inventory)
        market->ApplyAuthoritativeInventory(*inventory);
    // The receipt's calendar is applied only if it is for the day on show. If a newer day has
    // arrived meanwhile, that calendar stays and the claim still counts as confirmed. A state for
    // the same day that fails its checks ends the claim unconfirmed.
    if (week && week->DayKey() == receipt->state->dayKey && !Apply(*receipt->state)) co_return;

    // Forgotten only now that the claim is settled. Removing it earlier would give a retry a new
    // id.
    Preferences::Remove(pendingKey);
    Preferences::Save();
    confirmed = true;
    confirmedAt = Now();
    message = "Ödül envanterine eklendi.";
    QuestManager::Notify(message);
}

}
