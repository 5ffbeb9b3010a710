#pragma once

#include "engine/net/Authenticator.h"
#include "online/session/AuthMessages.h"
#include "online/session/AuthenticatedPlayerInfo.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Galeborne::Online {

/// The handshake: a connection proves with its access token which captain it is, and each captain has one connection.
class GaleborneNetworkAuthenticator : public Net::Authenticator {
public:
    static constexpr int MaximumTokenLength = 2048;
    static constexpr size_t MaximumPendingAuthentications = 128;
    static constexpr float AuthenticationTimeoutSeconds = 15.0f;
    /// Real seconds that a taken-over connection is given for its last answer to leave before it closes.
    static constexpr double TakeoverLinger = 0.2;
    /// Real seconds for the server to notice the older connection's end and leave its ship at sea.
    static constexpr double TakeoverSettle = 0.1;

    struct ValidationResult {
        std::optional<AuthenticatedPlayerInfo> Player;
        std::string Message;
        bool Retryable = false;
    };

    /// Null for a connection that has not been accepted.
    [[nodiscard]] static const AuthenticatedPlayerInfo* PlayerOf(const Net::Connection& connection);
    /// Frees the connection's player id, unless a newer connection holds it by now.
    static void Release(const Net::Connection& connection);
    static void ReleasePlayer(const std::string& playerId);
    /// Asks the backend whose token this is.
    [[nodiscard]] static Task<ValidationResult> ValidateAsync(std::string accessToken);

    void OnServerStart() override;
    void OnServerStop() override;
    void OnServerConnection(Net::Connection& connection) override;
    [[nodiscard]] bool IsChecking(const Net::Connection& connection) const override;
    void OnClientStart() override;
    void OnClientStop() override;
    void OnClientConnection() override;

private:
    using Peer = std::shared_ptr<Net::Connection>;
    /// A request that came while every check was taken.
    struct Waiting {
        Peer peer;
        std::string token;
    };

    Task<> OnServerRequest(Peer peer, std::string token);
    Task<> Check(Peer peer, std::string token);
    /// Gives a check that has ended to the oldest waiting request.
    void CheckNextWaiting();
    Routine AcceptAsOnlyConnection(Peer peer, AuthenticatedPlayerInfo player);
    static Task<> TakeOverSession(Peer older);
    Routine RejectAfterResponse(Peer peer, AuthResponse response);
    /// Closes a connection whose peer sent what no client sends, telling it why when there is an answer.
    static void RefuseAtOnce(Net::Connection& connection, std::optional<AuthResponse> response = std::nullopt);
    Routine RejectUnauthenticatedAfterTimeout(int connectionId);
    static void Accept(Net::Connection& connection, AuthenticatedPlayerInfo player);
    static void OnClientResponse(const AuthResponse& response);

    /// The id of each player's one live connection.
    static inline std::map<std::string, int> ActivePlayers;

    /// The connections whose tokens the backend is checking.
    std::set<int> pendingAuthentications;
    /// Those whose tokens are good, and which wait for an older connection of the same captain to close.
    std::set<int> admitting;
    /// Oldest first.
    std::deque<Waiting> waitingAuthentications;
};

}
