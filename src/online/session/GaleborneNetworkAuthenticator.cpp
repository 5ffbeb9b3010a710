#include "online/session/GaleborneNetworkAuthenticator.h"

#include "engine/core/Log.h"
#include "engine/core/LogThrottle.h"
#include "engine/http/Http.h"
#include "engine/net/Client.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/records/AuthRecords.h"
#include "online/session/GaleborneNetworkManager.h"
#include "online/session/LoadTestLogin.h"

namespace Galeborne::Online {

namespace {

using ValidationResult = GaleborneNetworkAuthenticator::ValidationResult;

constexpr std::string_view GameTicketPrefix = "sgt1.";
/// Real seconds that let a last answer leave before its connection closes.
constexpr double RefusalLinger = 0.25;

ValidationResult TryAgain(std::string message) {
    return {std::nullopt, std::move(message), true};
}

ValidationResult Rejected(std::string message) {
    return {std::nullopt, std::move(message), false};
}

Http::Request ValidationRequest(const std::string& token) {
    using namespace BackendRequest;
    if (token.starts_with(GameTicketPrefix))
        return AsServer(Post("/api/server/auth/game-ticket", GameTicketData{token}, 8));
    return WithBearer(Get("/api/auth/validate", 10), token);
}

ValidationResult Interpret(const Http::Response& response) {
    if (response.outcome == Http::Outcome::InvalidRequest) {
        // The backend's address or the server's key cannot be sent, and every captain's check fails so.
        LogThrottle::Peers().Error("[NETWORK] Token validation failed", "[NETWORK] Token validation failed: {}",
                                   response.error);
        return TryAgain("Hesap doğrulama sunucusuna ulaşılamadı (API). Yeniden denenecek.");
    }
    if (response.IsSuccess()) {
        const auto account = Json::TryRead<ValidateResponse>(response.body);
        if (!account || Text::IsBlank(account->playerId))
            return TryAgain("Hesap doğrulama sunucusu geçersiz yanıt verdi. Yeniden denenecek.");
        return {AuthenticatedPlayerInfo{account->playerId, account->nickname, account->accountCreatedAt}, "", false};
    }
    if (response.status == 401 || response.status == 403)
        return Rejected("Oturum geçersiz veya süresi dolmuş. Yeniden giriş yap.");
    if (response.status == 0 || response.status >= 500)
        return TryAgain("Hesap doğrulama sunucusu geçici olarak kullanılamıyor. Yeniden denenecek.");
    return Rejected(fmt::format("Oturum doğrulaması reddedildi ({}).", response.status));
}

/// A token that no backend can have given: too long to be checked, or one that would end the header line carrying it.
std::optional<ValidationResult> Malformed(std::string_view token) {
    if (Text::Length(token) > GaleborneNetworkAuthenticator::MaximumTokenLength || Http::HasControlCharacter(token))
        return Rejected("Oturum geçersiz veya süresi dolmuş. Yeniden giriş yap.");
    return std::nullopt;
}

bool AwaitsVerdict(const Net::Connection& connection) {
    return Net::Server::Active() && connection.IsOpen() && !connection.IsAuthenticated();
}

void LeaveShipAtSea(const Net::Connection& connection) {
    if (auto* avatar = dynamic_cast<NetworkPlayerAvatar*>(connection.Player())) avatar->ServerBeginSessionTakeover();
}

}

const AuthenticatedPlayerInfo* GaleborneNetworkAuthenticator::PlayerOf(const Net::Connection& connection) {
    return std::any_cast<AuthenticatedPlayerInfo>(&connection.AuthenticationData);
}

void GaleborneNetworkAuthenticator::Release(const Net::Connection& connection) {
    const auto* player = PlayerOf(connection);
    if (!player) return;
    const auto entry = ActivePlayers.find(player->PlayerId);
    if (entry != ActivePlayers.end() && entry->second == connection.Id()) ActivePlayers.erase(entry);
}

void GaleborneNetworkAuthenticator::ReleasePlayer(const std::string& playerId) {
    // The captain may be back already, and about to ask for a ship. Forgotten now, a further login would get a second.
    const auto entry = ActivePlayers.find(playerId);
    if (entry != ActivePlayers.end() && !Net::Server::FindConnection(entry->second)) ActivePlayers.erase(entry);
}

Task<ValidationResult> GaleborneNetworkAuthenticator::ValidateAsync(std::string accessToken) {
    if (Text::IsBlank(accessToken)) co_return Rejected("Oturum bilgisi bulunamadı. Yeniden giriş yap.");
    co_return Interpret(co_await Http::Send(ValidationRequest(accessToken)));
}

void GaleborneNetworkAuthenticator::OnServerStart() {
    Net::Server::Listen<AuthRequest>([self = Handle(this)](Net::Connection& connection, AuthRequest request) {
        self->OnServerRequest(connection.shared_from_this(), std::move(request.AccessToken));
    });
}

void GaleborneNetworkAuthenticator::OnServerStop() {
    Net::Server::StopListening<AuthRequest>();
    pendingAuthentications.clear();
    admitting.clear();
    waitingAuthentications.clear();
}

void GaleborneNetworkAuthenticator::OnServerConnection(Net::Connection& connection) {
    RejectUnauthenticatedAfterTimeout(connection.Id());
}

bool GaleborneNetworkAuthenticator::IsChecking(const Net::Connection& connection) const {
    return pendingAuthentications.contains(connection.Id()) || admitting.contains(connection.Id()) ||
           std::ranges::any_of(waitingAuthentications,
                               [&](const Waiting& waiting) { return waiting.peer.get() == &connection; });
}

Routine GaleborneNetworkAuthenticator::RejectUnauthenticatedAfterTimeout(int connectionId) {
    co_await Delay::RealSeconds(AuthenticationTimeoutSeconds);
    Net::Connection* connection = Net::Server::FindConnection(connectionId);
    if (!connection || connection->IsAuthenticated()) co_return;
    pendingAuthentications.erase(connectionId);
    connection->Disconnect();
}

Task<> GaleborneNetworkAuthenticator::OnServerRequest(Peer peer, std::string token) {
    if (!AwaitsVerdict(*peer)) co_return;
    // No client asks twice, nor sends what cannot be a token: those are refused at once, before anything waits.
    if (IsChecking(*peer)) {
        RefuseAtOnce(*peer);
        co_return;
    }
    if (auto refusal = Malformed(token)) {
        RefuseAtOnce(*peer, AuthResponse{.Success = false, .Retryable = false, .Message = std::move(refusal->Message)});
        co_return;
    }
    if (auto bot = LoadTestLogin::TryAcceptLocalLoadTest(token, peer->RemoteAddress())) {
        Accept(*peer, std::move(*bot));
        co_return;
    }
    if (pendingAuthentications.size() >= MaximumPendingAuthentications) {
        // Every check is taken, and the request waits for its turn rather than being turned away: a host that floods
        // the server with tokens would otherwise keep everyone else out. Only connections that have not signed in
        // wait, of which the server keeps a bounded number and opens no more while they fill it; the closed go.
        std::erase_if(waitingAuthentications, [](const Waiting& waiting) { return !AwaitsVerdict(*waiting.peer); });
        waitingAuthentications.push_back({std::move(peer), std::move(token)});
        co_return;
    }
    co_await Check(std::move(peer), std::move(token));
}

Task<> GaleborneNetworkAuthenticator::Check(Peer peer, std::string token) {
    pendingAuthentications.insert(peer->Id());
    ValidationResult result = co_await ValidateAsync(std::move(token));
    pendingAuthentications.erase(peer->Id());
    if (!IsAlive()) co_return;
    CheckNextWaiting();
    if (!AwaitsVerdict(*peer)) co_return;

    if (result.Player)
        AcceptAsOnlyConnection(peer, std::move(*result.Player));
    else
        RejectAfterResponse(peer,
                            {.Success = false, .Retryable = result.Retryable, .Message = std::move(result.Message)});
}

void GaleborneNetworkAuthenticator::CheckNextWaiting() {
    std::erase_if(waitingAuthentications, [](const Waiting& waiting) { return !AwaitsVerdict(*waiting.peer); });
    if (waitingAuthentications.empty() || pendingAuthentications.size() >= MaximumPendingAuthentications) return;
    Waiting next = std::move(waitingAuthentications.front());
    waitingAuthentications.pop_front();
    Check(std::move(next.peer), std::move(next.token));
}

Routine GaleborneNetworkAuthenticator::AcceptAsOnlyConnection(Peer peer, AuthenticatedPlayerInfo player) {
    admitting.insert(peer->Id());
    // Asked anew after every takeover: yet another login may have been accepted during its wait.
    while (AwaitsVerdict(*peer)) {
        const auto active = ActivePlayers.find(player.PlayerId);
        Net::Connection* older = active == ActivePlayers.end() ? nullptr : Net::Server::FindConnection(active->second);
        if (!older) {
            admitting.erase(peer->Id());
            Accept(*peer, std::move(player));
            co_return;
        }
        co_await TakeOverSession(older->shared_from_this());
    }
    admitting.erase(peer->Id());
}

Task<> GaleborneNetworkAuthenticator::TakeOverSession(Peer older) {
    LeaveShipAtSea(*older);
    older->Send(AuthResponse{.Success = false,
                             .Retryable = false,
                             .Message = "Hesabınız başka bir clientta açıldı. Bu bağlantı kapatıldı."});
    co_await Delay::RealSeconds(TakeoverLinger);
    if (older->IsOpen()) {
        // A connection that had only just been accepted may have been given its ship meanwhile.
        LeaveShipAtSea(*older);
        older->Disconnect();
    }
    co_await Delay::RealSeconds(TakeoverSettle);
}

Routine GaleborneNetworkAuthenticator::RejectAfterResponse(Peer peer, AuthResponse response) {
    if (Text::IsBlank(response.Message)) response.Message = "Oturum geçersiz veya süresi dolmuş.";
    // A backend that cannot answer has every captain refused, and that is no flood.
    if (!response.Retryable) RefusedConnection(*peer);
    peer->Send(response);
    co_await Delay::RealSeconds(RefusalLinger);
    peer->Disconnect();
}

void GaleborneNetworkAuthenticator::RefuseAtOnce(Net::Connection& connection, std::optional<AuthResponse> response) {
    RefusedConnection(connection);
    // The answer still leaves: a closed connection sends what it holds before it ends. Further requests of its peer
    // are not answered.
    if (response) connection.Send(*response);
    connection.Disconnect();
}

void GaleborneNetworkAuthenticator::Accept(Net::Connection& connection, AuthenticatedPlayerInfo player) {
    connection.AuthenticationData = player;
    AdmitConnection(connection);
    // A full server has closed the connection instead, and its client must not believe itself accepted.
    if (!connection.IsAuthenticated()) return;
    ActivePlayers[std::move(player.PlayerId)] = connection.Id();
    connection.Send(AuthResponse{.Success = true, .Retryable = false, .Message = "Kimlik doğrulandı."});
}

void GaleborneNetworkAuthenticator::OnClientStart() {
    Net::Client::Listen<AuthResponse>(OnClientResponse);
}

void GaleborneNetworkAuthenticator::OnClientStop() {
    Net::Client::StopListening<AuthResponse>();
}

void GaleborneNetworkAuthenticator::OnClientConnection() {
    const auto botIds = LoadTestLogin::Ids();
    Net::Client::Send(AuthRequest{botIds.empty() ? GameSession::AccessToken()
                                                 : std::string(LoadTestLogin::TokenPrefix) + botIds.back()});
}

void GaleborneNetworkAuthenticator::OnClientResponse(const AuthResponse& response) {
    if (response.Success) {
        AdmitClient();
        return;
    }
    Log::Error("[NETWORK] {}", response.Message);
    if (auto* manager = GaleborneNetworkManager::Instance())
        manager->ReportAuthenticationFailure(response.Message, response.Retryable);
    if (!response.Retryable) GameSession::End(response.Message);
    RefuseClient();
}

}
