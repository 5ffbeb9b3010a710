/*
 * Drives both ends of the game connection. On the client, signing in starts the client, a lost
 * connection starts a coroutine that retries with growing waits, and a final refusal or signing
 * out ends the retries. On the server, a returning captain is given back the ship left at sea, and
 * one who drops out of a fight leaves the ship behind. Both ends write `status`, while `quitting`,
 * `authenticationRejected` and `clientSignedOut` decide whether a client may start, should be
 * retried or has to be stopped.
 */
#include "online/session/GaleborneNetworkManager.h"

#include "engine/core/Clock.h"
#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "online/session/MapInterestManagement.h"
#include "online/session/PvpRewardOutbox.h"
#include "world/FleetIslandPersistence.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"

#include <array>

namespace Galeborne::Online {

namespace {

/// Before each attempt; the last one repeats for ever.
constexpr std::array<int, 3> ReconnectWaitSeconds{2, 5, 15};
// How long the reconnect loop leaves an attempt alone before it looks whether the client is
// connected.
constexpr double AttemptSeconds = 5;
constexpr float CombatLogoutSeconds = 20;
// Shown when a refusal carries no text of its own, and when the reconnect loop gives up while the
// captain is still signed in.
constexpr std::string_view SessionNotVerified = "Oturum doğrulanamadı";

/// Once the network is in use, only the server's ships may sail.
void DisableLegacyNpcs() {
    // Inactive objects are searched too, or a manager on one of them could begin its work once
    // that object is activated.
    for (auto* manager : Scene::All<World::NpcWorldManager>(Inactive::Include)) manager->SetEnabled(false);
    for (auto* ship : Scene::All<World::NpcShipController>(Inactive::Include)) ship->Owner().SetActive(false);
}

std::string ConnectionCountStatus() {
    return fmt::format("Bağlı oyuncu: {}", Net::Server::ConnectionCount());
}

/// Of a captain who signs in over and over, a few lines and then a count: any account may do so as often as it likes.
template <class... Args>
void LogOfCaptain(const Net::Connection& connection, std::string_view kind, fmt::format_string<Args...> format,
                  Args&&... args) {
    // The throttle counts by player id, so a connection that has no accepted player is logged in
    // full each time.
    if (const auto* player = GaleborneNetworkAuthenticator::PlayerOf(connection))
        KeyedLogThrottle::Peers().Info(kind, player->PlayerId, format, std::forward<Args>(args)...);
    else
        Log::Info(format, std::forward<Args>(args)...);
}

}

GaleborneNetworkManager* GaleborneNetworkManager::Instance() {
    // Null when the manager in use is of another class, so callers have to check.
    return dynamic_cast<GaleborneNetworkManager*>(Net::Manager::Instance());
}

// Judges only the values it is given; CanStartClient supplies the live ones. An active server
// rules a client out, and so does a client that already runs.
bool GaleborneNetworkManager::ShouldStartAuthenticatedClient(bool authenticated, bool clientActive, bool serverActive,
                                                             bool isQuitting) {
    return authenticated && !clientActive && !serverActive && !isQuitting;
}

void GaleborneNetworkManager::OnCreate() {
    Net::Manager::OnCreate();
    GameSession::SignedOut.Subscribe(this, &GaleborneNetworkManager::OnSignedOut);
    GameSession::Authenticated.Subscribe(this, &GaleborneNetworkManager::OnAuthenticated);
}

void GaleborneNetworkManager::OnFrame() {
    // OnSignedOut only raises a flag. The client is stopped here on a later frame, unless
    // OnAuthenticated gets to it sooner.
    StopSignedOutClient();
    if (Net::Server::Active()) NetworkPlayerAvatar::ReportSecurityCounts();
}

void GaleborneNetworkManager::OnQuit() {
    // Set before the base class shuts down: a disconnect reported during that would otherwise pass
    // ShouldReconnect and start the loop again.
    quitting = true;
    CancelReconnect();
    Net::Manager::OnQuit();
}

void GaleborneNetworkManager::OnServerStarted() {
    Owner().Ensure<PvpRewardOutbox>();
    DisableLegacyNpcs();
    if (auto* interest = Owner().Get<MapInterestManagement>()) interest->ActivateServer();
    status = "Dedicated server çalışıyor";
    Log::Info("[NETWORK] Server started on {} port {}.", Config.BindAddress, Net::Server::Port());
    // The result is not awaited, so the start does not wait for the islands. The coroutine itself
    // stops the server if they cannot be loaded.
    LoadPersistentFleetIslands();
}

Task<> GaleborneNetworkManager::LoadPersistentFleetIslands() {
    const bool loaded = co_await World::FleetIslandPersistence::EnsureLoadedAsync();
    // The manager may have been destroyed during the wait, so this is asked before any member is
    // touched.
    if (loaded || !IsAlive()) co_return;
    Log::Error("Dedicated server stopped: persistent fleet-island state could not be loaded.");
    status = "Ada verileri yüklenemedi";
    if (Net::Server::Active()) StopServer();
}

void GaleborneNetworkManager::OnServerAccepted(Net::Connection& connection) {
    status = ConnectionCountStatus();
    LogOfCaptain(connection, "[NETWORK] Connection accepted", "[NETWORK] Connection {} accepted; connections={}",
                 connection.Id(), Net::Server::ConnectionCount());
}

// Looks for a ship that this captain left at sea before the base class handles the request in the
// ordinary way. Inactive avatars are searched too, and the first that ServerCanResume accepts is
// attached.
void GaleborneNetworkManager::OnPlayerRequested(Net::Connection& connection) {
    if (const auto* player = GaleborneNetworkAuthenticator::PlayerOf(connection)) {
        for (auto* avatar : Scene::All<NetworkPlayerAvatar>(Inactive::Include)) {
            if (!avatar->IsServer() || !avatar->ServerCanResume(player->PlayerId)) continue;
            Net::Server::AttachPlayer(connection, *avatar);
            avatar->ServerResumeCombatLogout();
            LogOfCaptain(connection, "[NETWORK] Player resumed the ship left at sea",
                         "[NETWORK] Player {} resumed the ship left at sea.", player->PlayerId);
            return;
        }
    }
    // Reached by a captain with no ship to resume, and also by a connection without an accepted
    // player.
    Net::Manager::OnPlayerRequested(connection);
}

// A ship in a fight, or one already waiting for its captain, is detached from the ending
// connection. Any other ship stays attached and has its state saved at once.
void GaleborneNetworkManager::OnServerDisconnected(Net::Connection& connection) {
    if (auto* avatar = dynamic_cast<NetworkPlayerAvatar*>(connection.Player())) {
        avatar->ServerAbandonBonusMap();
        if (avatar->IsInServerCombat() || avatar->IsAwaitingSessionResume()) {
            // Pulling the plug is no escape from a fight: the ship stays at sea for a while.
            if (!avatar->IsAwaitingSessionResume()) avatar->ServerBeginCombatLogout(CombatLogoutSeconds);
            // Done for a ship that already waits as well, but for that one the 20 seconds are not
            // started again.
            Net::Server::DetachPlayer(connection);
        } else {
            avatar->ServerPersistNow();
        }
    }
    // The player id is given up only after the ship has been detached or saved.
    GaleborneNetworkAuthenticator::Release(connection);
    status = ConnectionCountStatus();
    LogOfCaptain(connection, "[NETWORK] Connection closed", "[NETWORK] Connection {} closed; connections={}",
                 connection.Id(), Net::Server::ConnectionCount());
}

void GaleborneNetworkManager::OnClientStarted() {
    status = "Sunucuya bağlanıyor";
    Log::Info("[NETWORK] Client connecting to {} port {}.", Config.Address, Config.Port);
}

void GaleborneNetworkManager::OnClientConnected() {
    CancelReconnect();
    // Forgets an earlier refusal, so a later loss of this connection is retried unless
    // ReportAuthenticationFailure sets the flag again.
    authenticationRejected = false;
    DisableLegacyNpcs();
    status = "Sunucuya bağlandı";
    Log::Info("[NETWORK] Client connected.");
}

void GaleborneNetworkManager::OnClientDisconnected() {
    status = "Bağlantı kesildi";
    Log::Info("[NETWORK] Client disconnected.");
    // A disconnect while the loop runs must not replace it: the attempt count would return to 1,
    // and the wait to 2 seconds.
    if (ShouldReconnect() && !reconnectRoutine.IsRunning()) reconnectRoutine = ReconnectLoop();
}

void GaleborneNetworkManager::OnAuthenticated() {
    // Has to come first. A client left over from the ended session may still be active, and
    // CanStartClient would then refuse to start one for the new session.
    StopSignedOutClient();
    authenticationRejected = false;
    if (!CanStartClient()) return;
    CancelReconnect();
    StartClient();
}

void GaleborneNetworkManager::OnSignedOut() {
    CancelReconnect();
    // Stopped later, because a session can end inside a network handler.
    clientSignedOut = Net::Client::Active();
}

void GaleborneNetworkManager::StopSignedOutClient() {
    // The exchange clears the request as it reads it, so one sign-out stops a client at most once,
    // though both OnFrame and OnAuthenticated call this.
    if (std::exchange(clientSignedOut, false) && Net::Client::Active()) StopClient();
}

void GaleborneNetworkManager::CancelReconnect() {
    reconnectRoutine.Stop();
}

// Cuts the current wait short and lifts a final refusal, so the captain can try again after one.
// Does nothing while a client or server is active, after signing out or while quitting.
void GaleborneNetworkManager::RetryNow() {
    if (!CanStartClient()) return;
    authenticationRejected = false;
    CancelReconnect();
    StartClient();
    // Written last, because OnClientStarted sets a status of its own.
    status = "Oyun sunucusuna yeniden bağlanılıyor";
}

void GaleborneNetworkManager::ReportAuthenticationFailure(std::string_view message, bool retryable) {
    // Overwritten either way, so a retryable failure also lifts an earlier refusal. Such a failure
    // leaves a running loop alone, while a final one stops it.
    authenticationRejected = !retryable;
    if (!retryable) CancelReconnect();
    status = Text::IsBlank(message) ? SessionNotVerified : message;
}

bool GaleborneNetworkManager::CanStartClient() const {
    return ShouldStartAuthenticatedClient(GameSession::IsAuthenticated(), Net::Client::Active(), Net::Server::Active(),
                                          quitting);
}

// Unlike CanStartClient, this heeds a final refusal and ignores whether a client is running; the
// loop checks that for itself.
bool GaleborneNetworkManager::ShouldReconnect() const {
    return GameSession::IsAuthenticated() && !quitting && !authenticationRejected;
}

// Waits, starts a client, gives it AttemptSeconds and begins again. If each attempt fails and
// leaves no client active, they start about 2, 12, 32 and 52 seconds after the loop does: 2, then
// 5 + 5 later, then 5 + 15 each time.
Routine GaleborneNetworkManager::ReconnectLoop() {
    for (size_t attempt = 1; ShouldReconnect(); ++attempt) {
        // Attempts 1, 2 and 3 use indexes 0, 1 and 2. From then on the minimum holds the index at
        // 2, so attempt 7 also waits 15 seconds.
        const int wait = ReconnectWaitSeconds[std::min(attempt, ReconnectWaitSeconds.size()) - 1];
        status = fmt::format("Oyun sunucusu bekleniyor • {} sn sonra yeniden denenecek", wait);
        co_await Delay::RealSeconds(wait);
        // The captain may have signed out or the game begun to quit during the wait.
        if (!ShouldReconnect()) break;
        if (Net::Client::Connected()) co_return;
        // A client that is still trying is left to finish. The turn counts all the same, so the
        // next wait may be longer.
        if (Net::Client::Active()) continue;

        Log::Info("[NETWORK] Reconnect attempt {} at {}", attempt, Clock::UtcNow().ToIso());
        StartClient();
        status = fmt::format("Yeniden bağlanılıyor • deneme {}", attempt);
        co_await Delay::RealSeconds(AttemptSeconds);
        if (Net::Client::Connected()) co_return;
    }
    // A successful connection returns earlier and keeps its own status. Here ShouldReconnect has
    // failed, so a captain who is still signed in has been refused for good.
    if (!quitting) status = GameSession::IsAuthenticated() ? SessionNotVerified : "Çevrimdışı";
}

}
