/*
 * Turns the session's events into objects of the scene and calls their hooks. `OnSpawn` finds or
 * creates an object, `OnDespawn` takes it away, and `Receive` moves the remaining ones along their
 * tracks. When hosted, it borrows the server's objects, so it runs their hooks but neither
 * creates, updates nor destroys them. `Receive` and `Flush` both lead to `Stop` once the session
 * is no longer active.
 */
#include "engine/net/ClientWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/Server.h"

namespace Galeborne::Net {

ClientWorld::ClientWorld(Manager& manager, const std::string& host, std::uint16_t port, bool hosted)
    : session(*this, host, port, manager.Config.SendRate), manager(manager), hosted(hosted) {}

void ClientWorld::Receive(double now) {
    session.Receive(now);
    if (session.IsActive())
        ApplyPoses(now);
    else
        Stop();
}

void ClientWorld::Flush(double now) {
    session.Flush(now);
    if (!session.IsActive()) Stop();
}

void ClientWorld::Admit() {
    // Admitting twice, or before the link exists, does nothing, so the manager is told once.
    if (!session.IsActive() || !session.Established() || session.HasJoined()) return;
    session.Join();
    manager.OnClientConnected();
}

void ClientWorld::Stop() {
    // Set before any hook runs, so a hook that leads back here returns at once.
    if (std::exchange(stopped, true)) return;
    if (const std::string failure = session.Failure(); !failure.empty())
        Log::Warning("[NETWORK] The connection to the server ended: {}", failure);

    session.Close();
    while (!objects.empty()) OnDespawn(objects.begin()->first);
    // Clearing `Current` may drop the last other owner; `self` keeps this world alive to the end
    // of the method. The calls below already find no active client.
    const auto self = std::exchange(Current, nullptr);
    if (manager.authenticator) Log::Guard([&] { manager.authenticator->OnClientStop(); });
    Log::Guard([&] { manager.OnClientDisconnected(); });
}

Networked* ClientWorld::Find(NetId id) const {
    const auto found = objects.find(id);
    return found == objects.end() ? nullptr : found->second.Get();
}

void ClientWorld::OnOpened() {
    manager.authenticator ? manager.authenticator->OnClientConnection() : Admit();
}

void ClientWorld::OnHandshake(std::uint8_t messageId, Reader& message) {
    // A copy: the handler may remove itself.
    const auto handler = handlers[messageId];
    // Empty both for an id that was never listened to and for one whose listening has stopped.
    if (!handler) throw MalformedMessage("unknown handshake message");
    handler(message);
}

Networked& ClientWorld::Instantiate(NetId id, const std::string& templatePath) {
    const Settings& config = manager.Config;
    const bool allowed =
        templatePath == config.PlayerTemplate || std::ranges::count(config.SpawnableTemplates, templatePath) > 0;
    // The session stores the track before it calls `OnSpawn`, so there is one to read.
    const Pose& pose = session.Track(id)->Newest();
    Entity* entity = allowed ? Scene::Instantiate(templatePath, pose.position, pose.rotation) : nullptr;
    Networked* object = entity ? entity->Get<Networked>() : nullptr;
    if (!object) throw MalformedMessage("the server spawned an unknown template");
    object->networkId = id;
    return *object;
}

void ClientWorld::OnSpawn(NetId id, const std::string& templatePath, bool own, Reader& state) {
    Networked* object = hosted ? Server::Find(id) : Find(id);
    // The server no longer has this object, so a hosted client has nothing to show for it.
    if (!object && hosted) return;
    if (!object) object = &Instantiate(id, templatePath);

    objects[id] = object;
    const bool isNew = !std::exchange(object->onClient, true);
    // Known before the change hooks run, which treat the local player differently.
    const bool wasOwn = std::exchange(object->localPlayer, own);
    if (own) localPlayer = object;
    if (!hosted) object->ReadState(state);
    if (isNew) object->OnClientStart();
    // If a hook above led to `OnDespawn`, `onClient` is false again and the player hooks are left
    // out.
    if (own != wasOwn && object->onClient) SetLocalPlayer(*object, own);
}

void ClientWorld::SetLocalPlayer(Networked& object, bool own) {
    if (own) return object.OnLocalPlayerStart();
    Log::Guard([&] { object.OnLocalPlayerStop(); });
    object.localPlayer = false;
    // Another object may have become the local player meanwhile, and must stay so.
    if (localPlayer.Get() == &object) localPlayer = nullptr;
}

void ClientWorld::OnDespawn(NetId id) {
    Networked* object = Find(id);
    // Erased before the hooks, so that they no longer find it by id, and so that the loop in
    // `Stop` advances even when the object is already gone.
    objects.erase(id);
    if (!object) return;
    if (object->localPlayer) SetLocalPlayer(*object, false);
    Log::Guard([&] { object->OnClientStop(); });
    object->onClient = false;
    if (!hosted) object->Owner().Destroy();
}

void ClientWorld::OnChanges(NetId id, Reader& delta) {
    if (Networked* object = Find(id); object && !hosted) object->ReadChanges(delta);
}

void ClientWorld::OnCall(Frame frame, NetId id, Reader& call) {
    if (Networked* object = Find(id))
        object->ReceiveCall(frame == Frame::Reply ? CallKind::Reply : CallKind::Broadcast, call);
}

void ClientWorld::ApplyPoses(double now) {
    if (hosted) return;
    const double time = session.PoseTime(now);
    for (const auto& [id, object] : objects) {
        // The entity may be gone from the scene while its entry still waits for the despawn.
        if (!object) continue;
        const Pose pose = session.Track(id)->At(time);
        Entity& entity = object->Owner();
        if (pose != Pose{entity.Position(), entity.Rotation()}) entity.SetPose(pose.position, pose.rotation);
    }
}

}
