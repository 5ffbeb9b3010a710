#pragma once

#include "engine/net/Manager.h"

#include <string>
#include <string_view>

namespace Galeborne::Online {

/// Keeps a signed-in client connected, and on the server decides what becomes of a ship when its captain comes and
/// goes.
class GaleborneNetworkManager : public Net::Manager {
public:
    [[nodiscard]] static GaleborneNetworkManager* Instance();
    [[nodiscard]] static bool ShouldStartAuthenticatedClient(bool authenticated, bool clientActive, bool serverActive,
                                                             bool isQuitting);

    /// The state of the connection, for the captain to read.
    [[nodiscard]] const std::string& Status() const { return status; }

    void CancelReconnect();
    void RetryNow();
    void ReportAuthenticationFailure(std::string_view message, bool retryable);
    /// Starts the client when a captain is signed in and nothing runs yet.
    void OnAuthenticated();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnQuit() override;

    void OnServerStarted() override;
    void OnServerAccepted(Net::Connection& connection) override;
    void OnPlayerRequested(Net::Connection& connection) override;
    void OnServerDisconnected(Net::Connection& connection) override;
    void OnClientStarted() override;
    void OnClientConnected() override;
    void OnClientDisconnected() override;

    [[nodiscard]] bool CanStartClient() const;
    [[nodiscard]] bool ShouldReconnect() const;
    void OnSignedOut();
    void StopSignedOutClient();
    Routine ReconnectLoop();
    Task<> LoadPersistentFleetIslands();

    std::string status = "Çevrimdışı";
    Routine reconnectRoutine;
    bool quitting = false;
    /// The server has refused the session for good.
    bool authenticationRejected = false;
    /// The running client belongs to a session that has ended.
    bool clientSignedOut = false;
};

}
