#pragma once

#include "engine/core/Component.h"
#include "engine/net/Wire.h"

#include <string_view>

namespace Galeborne::Net {

class Connection;

enum class CallKind : std::uint8_t { Command, Reply, Broadcast };

/// The networked side of a scene object: its id, its roles in this process, and its pose, which the server replicates
/// by itself whenever the entity moves. An entity has at most one. Game classes derive from `Replica`.
class Networked : public Component {
public:
    /// 0 until spawned; kept after the object is removed.
    [[nodiscard]] NetId NetworkId() const { return networkId; }
    /// Spawned on this process's server.
    [[nodiscard]] bool IsServer() const { return onServer; }
    /// Known to this process's client. On a host it holds together with `IsServer`.
    [[nodiscard]] bool IsClient() const { return onClient; }
    [[nodiscard]] bool IsLocalPlayer() const { return localPlayer; }
    /// Server: the connection whose player object this is; null without one.
    [[nodiscard]] Connection* OwnerConnection() const { return ownerConnection; }

    /// Server: moves the entity so that clients snap instead of gliding, before any call that is sent after this one.
    void Teleport(const Vec3& position, const Quat& rotation);

protected:
    virtual void OnServerStart() {}
    /// Still spawned while this runs.
    virtual void OnServerStop() {}
    /// The full state and the pose have been applied.
    virtual void OnClientStart() {}
    virtual void OnClientStop() {}
    virtual void OnLocalPlayerStart() {}
    virtual void OnLocalPlayerStop() {}

    void SendCall(CallKind kind, Bytes call);

private:
    friend class ServerWorld;
    friend class ClientWorld;

    [[nodiscard]] virtual std::string_view TemplatePath() const = 0;
    virtual void WriteState(Writer& writer) const = 0;
    virtual void ReadState(Reader& reader) = 0;
    /// Writes what changed since the last call; false, and nothing, when that is nothing.
    virtual bool WriteChanges(Writer& writer) = 0;
    virtual void ReadChanges(Reader& reader) = 0;
    virtual void ReceiveCall(CallKind kind, Reader& reader) = 0;

    NetId networkId = 0;
    bool onServer = false;
    bool onClient = false;
    bool localPlayer = false;
    Connection* ownerConnection = nullptr;
};

}
