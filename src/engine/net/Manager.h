#pragma once

#include "engine/net/Authenticator.h"

#include <string>
#include <vector>

namespace Galeborne::Net {

class ClientWorld;

struct Settings {
    /// Host name or IP address that the client connects to.
    std::string Address = "127.0.0.1";
    /// IP address that the server listens on; "::" takes IPv4 and IPv6.
    std::string BindAddress = "127.0.0.1";
    std::uint16_t Port = 7777;
    int MaxConnections = 100;
    /// State and pose updates a second.
    int SendRate = 15;
    /// Seconds of silence after which a connection is dropped.
    double InactivityTimeout = 45.0;
    std::string PlayerTemplate;
    /// The other templates that a server may make this client instantiate.
    std::vector<std::string> SpawnableTemplates;
};

/// Starts, runs and stops the process's server and client. The game derives from it and overrides the hooks; an
/// override of a component callback calls this class's.
class Manager : public Component {
public:
    [[nodiscard]] static Manager* Instance();

    /// Read when a server or client starts.
    Settings Config;

    /// Without one, every connection is accepted at once.
    void SetAuthenticator(Authenticator* value) { authenticator = value; }

    /// Throws a `std::runtime_error` that names the cause when the address cannot be listened on.
    void StartServer();
    /// Never fails here: an attempt that comes to nothing ends in `OnClientDisconnected`.
    void StartClient();
    /// Server and client in one process, sharing their objects.
    void StartHost();

    /// These three run their hooks before they return, and are safe inside any handler.
    void StopServer();
    void StopClient();
    void StopHost();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnQuit() override;

    virtual void OnServerStarted() {}
    virtual void OnServerStopped() {}
    virtual void OnServerAccepted(Connection& /*connection*/) {}
    /// By default attaches a new object made from the player template.
    virtual void OnPlayerRequested(Connection& connection);
    /// An accepted connection has ended; it is no longer counted. A player object that is still attached when this
    /// returns is destroyed.
    virtual void OnServerDisconnected(Connection& /*connection*/) {}

    virtual void OnClientStarted() {}
    /// The authenticator has accepted, and the client has asked for the world and its player object.
    virtual void OnClientConnected() {}
    /// The attempt failed, the connection was lost or the client was stopped. The client is no longer active.
    virtual void OnClientDisconnected() {}

private:
    friend class ServerSession;
    friend class ClientWorld;

    void Connect(const std::string& host, std::uint16_t port, bool hosted);
    void Receive();
    void ReadAhead();
    void Flush();
    void Shutdown();

    Handle<Authenticator> authenticator;
    /// The active client, and stopped ones whose last messages are still on their way.
    std::vector<std::shared_ptr<ClientWorld>> clients;
};

}
