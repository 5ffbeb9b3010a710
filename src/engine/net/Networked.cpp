/*
 * Passes teleports and calls from a networked object to the process's server or client.
 */
#include "engine/net/Networked.h"

#include "engine/core/Entity.h"
#include "engine/net/Client.h"
#include "engine/net/ServerSession.h"

namespace Galeborne::Net {

void Networked::Teleport(const Vec3& position, const Quat& rotation) {
    Owner().SetPose(position, rotation);
    if (ServerSession::Current) ServerSession::Current->world.SendJump(*this);
}

// Commands leave through the client, under this object's id; replies and broadcasts need a server
// and are dropped without one.
void Networked::SendCall(CallKind kind, Bytes call) {
    if (kind == CallKind::Command)
        Client::SendFrame(CallFrame(Frame::Command, networkId, call));
    else if (ServerSession::Current)
        ServerSession::Current->world.SendCall(*this, kind, call);
}

}
