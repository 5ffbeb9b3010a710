#pragma once

#include "engine/net/Connection.h"

namespace Galeborne::Net {

/// Decides who gets in. Both sides register their handshake messages (`Server::Listen`, `Client::Listen`) when they
/// start, exchange them, and end with a verdict.
class Authenticator : public Component {
public:
    virtual void OnServerStart() {}
    virtual void OnServerStop() {}
    /// A peer has connected and has proved nothing yet.
    virtual void OnServerConnection(Connection& connection) = 0;
    /// Its credentials have come, and are being checked or wait their turn: it is not closed to make room for other
    /// connections that have not been accepted.
    [[nodiscard]] virtual bool IsChecking(const Connection& /*connection*/) const { return false; }

    virtual void OnClientStart() {}
    virtual void OnClientStop() {}
    /// The server has answered; time to send the credentials.
    virtual void OnClientConnection() = 0;

protected:
    /// Lets the connection in, unless the server has filled up meanwhile. To refuse one, disconnect it.
    static void AdmitConnection(Connection& connection);
    /// Its credentials are not good, and it is about to be disconnected: hosts whose connections are refused far more
    /// often than captains' are reported as a flood.
    static void RefusedConnection(const Connection& connection);
    static void AdmitClient();
    static void RefuseClient();
};

}
