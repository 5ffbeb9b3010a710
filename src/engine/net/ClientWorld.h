#pragma once

#include "engine/net/ClientSession.h"
#include "engine/net/Manager.h"

namespace Galeborne::Net {

/// The running client: it turns what the server says into objects of the scene. The game reaches it through `Client`.
class ClientWorld final : public ClientSession::Handler {
public:
    /// Null while no client is active.
    static inline std::shared_ptr<ClientWorld> Current;

    ClientWorld(Manager& manager, const std::string& host, std::uint16_t port, bool hosted);

    /// Both end the client when its connection has ended.
    void Receive(double now);
    void Flush(double now);
    void Admit();
    /// Removes every object and tells the manager. The session may still need `Receive` and `Flush` to finish.
    void Stop();

    ClientSession session;
    std::map<NetId, Handle<Networked>> objects;
    Handle<Networked> localPlayer;
    std::map<std::uint8_t, std::function<void(Reader&)>> handlers;

    [[nodiscard]] Networked* Find(NetId id) const;

private:
    void OnOpened() override;
    void OnHandshake(std::uint8_t messageId, Reader& message) override;
    void OnSpawn(NetId id, const std::string& templatePath, bool own, Reader& state) override;
    void OnDespawn(NetId id) override;
    void OnChanges(NetId id, Reader& delta) override;
    void OnCall(Frame frame, NetId id, Reader& call) override;

    [[nodiscard]] Networked& Instantiate(NetId id, const std::string& templatePath);
    void SetLocalPlayer(Networked& object, bool own);
    void ApplyPoses(double now);

    Manager& manager;
    /// Part of a host: the objects are the server's own, and need neither state nor poses.
    bool hosted;
    bool stopped = false;
};

}
