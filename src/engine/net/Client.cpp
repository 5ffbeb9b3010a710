/*
 * Static calls passed on to the `ClientWorld` that is running, each testing first that there is
 * one.
 */
#include "engine/net/Client.h"

#include "engine/net/ClientWorld.h"

namespace Galeborne::Net {

namespace {

// A reference to the shared pointer, not a copy, so it follows each start and stop and doesn't
// keep an ended world alive.
const std::shared_ptr<ClientWorld>& client = ClientWorld::Current;

}

bool Client::Active() {
    return client != nullptr;
}

bool Client::Connected() {
    return client && client->session.HasJoined();
}

double Client::RoundTripTime() {
    const Link* link = client ? client->session.Established() : nullptr;
    return link ? link->RoundTripTime() : 0;
}

bool Client::Stalled() {
    constexpr double GraceSeconds = 0.25;
    const Link* link = client ? client->session.Established() : nullptr;
    // With a round trip of 0.1 seconds, a message counts as overdue once it has waited longer than
    // 0.35.
    return link && link->LongestWait() > link->RoundTripTime() + GraceSeconds;
}

Networked* Client::LocalPlayer() {
    return client ? client->localPlayer.Get() : nullptr;
}

std::size_t Client::SpawnedCount() {
    return client ? client->objects.size() : 0;
}

Networked* Client::Find(NetId id) {
    return client ? client->Find(id) : nullptr;
}

void Client::SendFrame(Bytes frame) {
    if (client) client->session.Send(frame);
}

void Client::SetHandler(std::uint8_t id, std::function<void(Reader&)> handler) {
    if (client) client->handlers[id] = std::move(handler);
}

}
