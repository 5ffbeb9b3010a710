/*
 * Runs the cycle of loading and saving the signed-in captain's account. OnFrame starts a load when
 * none is under way, and after a finished load saves every five seconds; map changes, pausing,
 * quitting and destruction save as well. A load applies the stored snapshot first, then the
 * balance, upgrades, inventory and quest that the backend confirms, and only then sets the flag
 * that saving requires. The captain may change or the component may go during any wait, so the
 * account is checked again before an answer touches the ship.
 */
#include "online/backend/AutomaticAccountPersistence.h"

#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipUpgradeSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpAccountDataService.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "quests/QuestManager.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {

using Quests::QuestManager;
using World::MapWorldManager;

AutomaticAccountPersistence::AutomaticAccountPersistence() : service(std::make_unique<HttpAccountDataService>()) {}

bool AutomaticAccountPersistence::IsLoaded() const {
    // Comparing the accounts ends the loaded state as soon as another captain is signed in, even
    // before OnFrame has cleared the flag.
    return loaded && GameSession::IsSignedInAs(loadedAccount);
}

void AutomaticAccountPersistence::OnEnable() {
    MapWorldManager::MapChanged.Subscribe(this, [this](const std::string&) { SaveNow(); });
}

void AutomaticAccountPersistence::OnFrame() {
    if (!IsLoaded()) loaded = false;
    if (!GameSession::IsAuthenticated()) return;

    const double now = Clock::PreciseUnscaledTime();
    // The first attempt is due at once, since nextLoadAttempt starts at 0. After a failure at
    // second 100 the next one comes at 105.
    if (!loaded && !loading && now >= nextLoadAttempt) LoadAccount();
    if (now >= nextSave) SaveNow();
}

void AutomaticAccountPersistence::OnPause(bool paused) {
    if (paused) SaveNow();
}

void AutomaticAccountPersistence::OnQuit() {
    SaveNow();
}

void AutomaticAccountPersistence::OnDisable() {
    MapWorldManager::MapChanged.Unsubscribe(this);
}

void AutomaticAccountPersistence::OnDestroy() {
    // The save at quitting saw the whole scene; this one would see only what is left of it.
    if (!Engine::IsQuitting()) SaveNow();
}

Task<> AutomaticAccountPersistence::LoadAccount() {
    const std::string account = GameSession::PlayerId();
    // The guard lives as long as the coroutine, so OnFrame starts no second load during the waits,
    // and leaving by co_return or by an exception ends it.
    const ScopedFlag inFlight(loading);
    if (auto* quests = Owner().Get<QuestManager>(); quests && !loaded) quests->ClearStoryConfirmation();
    if (!restoredAccount.empty() && restoredAccount != account) ForgetChoices();
    restoredAccount = account;

    try {
        auto snapshot = co_await service->LoadAsync(account);
        if (!CurrentAccount(account)) co_return;
        if (snapshot && !snapshot->Initialized && refusedAccount == account) {
            // The store refused a save of this account for the snapshot that it holds: an answer that it holds none
            // is read as a failed read, rather than as a new captain whose saves it would refuse again.
            Log::Warning(
                "Oyuncu kaydı yok dendi, oysa sunucu kayıtlı olanın üzerine yazmayı reddetmişti; yeniden denenecek.");
            snapshot.reset();
        }
        // A snapshot that is not Initialized belongs to a new captain: there is nothing to apply,
        // but the load still completes and saving begins. No snapshot at all counts as a failed
        // read, after which saving stays off.
        if (snapshot && snapshot->Initialized) Apply(*snapshot);
        const bool confirmed = co_await LoadConfirmedState(account, snapshot ? snapshot->SelectedShipDesignId : "");
        if (!confirmed) co_return;
        if (!snapshot) {
            // The figures that the backend confirmed stay; the rest of the account is still to come.
            nextLoadAttempt = Clock::PreciseUnscaledTime() + SaveInterval;
            co_return;
        }

        loadedAccount = account;
        loaded = true;
        storedTutorialCompleted = snapshot->Initialized && snapshot->TutorialCompleted;
        nextSave = Clock::PreciseUnscaledTime() + SaveInterval;
    } catch (const std::exception&) {
        // The exception may arrive after the component has gone, and then its members must not be
        // touched.
        if (!IsAlive()) co_return;
        nextLoadAttempt = Clock::PreciseUnscaledTime() + SaveInterval;
        Log::Warning("Hesap verileri yüklenemedi; yeniden denenecek.");
    }
}

// Asks for one state after another and applies each before requesting the next. Missing upgrades,
// inventory or quest leave what the ship already has and do not make the result false.
Task<bool> AutomaticAccountPersistence::LoadConfirmedState(std::string account, std::string designId) {
    const auto balance = co_await HttpEconomyAuthority::GetAsync();
    if (!CurrentAccount(account)) co_return false;
    HttpEconomyAuthority::ApplyBalance(Owner().Get<Combat::PlayerProgression>(), balance);

    const auto tiers = co_await HttpEconomyAuthority::GetUpgradesAsync();
    if (!CurrentAccount(account)) co_return false;
    if (auto* upgrades = Owner().Get<Combat::ShipUpgradeSystem>(); upgrades && tiers)
        upgrades->RestoreAccountState(tiers->hull, tiers->cannon, tiers->gunnery, tiers->sail, tiers->repairCrew);

    const auto inventory = co_await HttpEconomyAuthority::GetInventoryAsync();
    if (!CurrentAccount(account)) co_return false;
    if (auto* market = Owner().Get<Combat::MarketSystem>(); market && inventory)
        market->ApplyAuthoritativeInventory(*inventory);

    const auto quest = co_await HttpEconomyAuthority::GetQuestAsync();
    if (!CurrentAccount(account)) co_return false;
    if (quest) ApplyConfirmedQuest(*quest, designId);
    co_return true;
}

void AutomaticAccountPersistence::ApplyConfirmedQuest(const QuestState& quest, std::string_view designId) {
    auto* quests = Owner().Get<QuestManager>();
    // The state is passed as Active and the map level as LevelCount, whatever the snapshot had
    // recorded for them.
    if (quests)
        quests->RestoreConfirmedQuestState(quest.questIndex, static_cast<float>(quest.progress),
                                           Quests::QuestState::Active, MapWorldManager::LevelCount, quest.acceptedMap);
    // A story design stays locked until the story's progress is confirmed.
    ApplyDesign(designId);
    if (const auto& daily = quest.daily; quests && daily)
        quests->RestoreDailyState(daily->key, daily->pirates, daily->elites, daily->pirateClaimed, daily->eliteClaimed);
}

bool AutomaticAccountPersistence::CurrentAccount(std::string_view account) const {
    return IsAlive() && GameSession::IsSignedInAs(account);
}

void AutomaticAccountPersistence::SaveNow() {
    if (!IsLoaded()) return;
    // Any save restarts the interval: a map change at second 102 moves a save due at 103 to 107.
    nextSave = Clock::PreciseUnscaledTime() + SaveInterval;
    Save(GameSession::PlayerId(), Capture());
}

// Both arguments are taken by value because SaveNow does not wait for the result, and its own
// temporaries would be gone by the time the request ends.
Task<> AutomaticAccountPersistence::Save(std::string account, PlayerAccountSnapshot snapshot) {
    const SaveOutcome outcome = co_await service->SaveAsync(account, std::move(snapshot));
    // Another device stored a snapshot after this one read none. What it stored is read again, and saved over only
    // from then on.
    if (outcome == SaveOutcome::Outdated && CurrentAccount(account)) {
        refusedAccount = account;
        // Stops further saves, and the zero below makes a new load due in the next frame.
        loaded = false;
        nextLoadAttempt = 0;
    }
}

}
