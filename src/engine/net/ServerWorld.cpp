/*
 * Keeps the spawned objects and the viewers that have joined, and turns changes to either into
 * frames for clients. `Reconsider` settles whether a viewer observes an object and sends the
 * matching spawn or despawn; `Publish` sends state changes and poses at each tick. Observer lists
 * hold pointers to the elements of `viewers`, sorted by connection id, so a viewer must leave them
 * before it is erased. Pending changes are flushed ahead of spawns and calls, which keeps the
 * observers on one baseline.
 */
#include "engine/net/ServerWorld.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/Link.h"
#include "engine/net/Time.h"

namespace Galeborne::Net {

namespace {

/// Seconds between pose batches to a client for which nothing moves; they keep its clock set.
constexpr double ClockBeatInterval = 0.5;

Pose PoseOf(const Networked& object) {
    return {object.Owner().Position(), object.Owner().Rotation()};
}

}

Networked* ServerWorld::Find(NetId id) const {
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : found->second.object.Get();
}

// Compares the pointer as well as the id: an object keeps its `networkId` after `Destroy`, so the
// id alone does not prove that it is still in this table.
ServerWorld::Entry* ServerWorld::EntryOf(const Networked& object) {
    const auto found = entries.find(object.networkId);
    return found != entries.end() && found->second.object.Get() == &object ? &found->second : nullptr;
}

void ServerWorld::Spawn(Networked& object, Connection* owner) {
    if (object.onServer) return;
    object.networkId = ++lastId;
    object.onServer = true;
    object.ownerConnection = owner;
    // Entered before `OnServerStart`, so that the hook can already find the object by its id.
    entries.emplace(object.networkId, Entry{&object, PoseSender(PoseOf(object)), {}});
    object.OnServerStart();

    // Looked up anew, because the hook may have destroyed the object.
    if (Entry* entry = EntryOf(object))
        for (auto& [id, viewer] : viewers) Reconsider(*entry, viewer);
}

void ServerWorld::Destroy(Networked& object) {
    Entry* entry = EntryOf(object);
    // `OnServerStop` may call `Destroy` again; the inner call returns here and leaves the work to
    // the outer one.
    if (entry && std::exchange(entry->stopping, true)) return;
    if (entry) {
        Log::Guard([&] { object.OnServerStop(); });
        // The hook may have stopped the server, in which case `DestroyAll` has erased this entry
        // and the old pointer dangles.
        entry = EntryOf(object);
    }
    if (entry) {
        SendChanges(*entry);
        SendToObservers(*entry, BeginFrame(Frame::Despawn, object.networkId));
        entries.erase(object.networkId);
    }
    // Both ends of the ownership are cut before the entity goes, or the connection would keep a
    // pointer to a dead player.
    if (Connection* owner = std::exchange(object.ownerConnection, nullptr)) owner->player = nullptr;
    object.onServer = false;
    object.Owner().Destroy();
}

// Starts from the beginning each time, since hooks may spawn or destroy others. The erase by id
// guarantees progress where the object is already gone, or where `Destroy` returned early because
// it is stopping.
void ServerWorld::DestroyAll() {
    while (!entries.empty()) {
        const NetId id = entries.begin()->first;
        if (Networked* object = Find(id)) Destroy(*object);
        entries.erase(id);
    }
}

void ServerWorld::Attach(Connection& connection, Networked& object) {
    // An object has one owner and a connection one player, so both old ties are undone before the
    // new one is made.
    if (object.ownerConnection) Detach(*object.ownerConnection);
    Detach(connection);
    connection.player = &object;

    if (Entry* entry = EntryOf(object)) {
        object.ownerConnection = &connection;
        const auto isOwner = [&](const Viewer* viewer) { return viewer->connection == &connection; };
        // Ownership travels in the spawn frame, so a client that already sees the object is sent a
        // second one with the flag set.
        if (std::ranges::any_of(entry->observers, isOwner)) SendSpawn(*entry, connection);
    } else {
        Spawn(object, &connection);
    }
    // What a connection sees may depend on its player, so every object is weighed again.
    Reconsider(connection);
}

void ServerWorld::Detach(Connection& connection) {
    Networked* object = std::exchange(connection.player, nullptr);
    if (!object) return;
    object->ownerConnection = nullptr;
    // Tells the former owner, by a repeated spawn frame, that the object is no longer its own.
    if (Entry* entry = EntryOf(*object); entry && connection.ready) SendSpawn(*entry, connection);
}

void ServerWorld::AddViewer(Connection& connection) {
    connection.ready = true;
    viewers.emplace(connection.Id(), Viewer{&connection, PoseBatch(0)});
    Reconsider(connection);
}

void ServerWorld::RemoveViewer(const Connection& connection) {
    const auto viewer = viewers.find(connection.Id());
    if (viewer == viewers.end()) return;
    for (auto& [id, entry] : entries) std::erase(entry.observers, &viewer->second);
    viewers.erase(viewer);
}

void ServerWorld::RebuildObservers() {
    const auto areaOf = [this](const Networked* object) {
        return interest && object ? interest->AreaOf(*object) : std::nullopt;
    };
    std::map<std::string_view, std::vector<Viewer*>> viewersByArea;
    for (auto& [id, viewer] : viewers)
        if (const auto area = areaOf(viewer.connection->Player())) viewersByArea[*area].push_back(&viewer);

    for (auto& [id, entry] : entries) {
        // A shortcut: if connections 2 and 5 have players in the object's area and are exactly its
        // observers, nothing changes. If 7 has entered too, the lists differ and each viewer is
        // reconsidered. Without an area the shortcut does not apply.
        if (const auto area = areaOf(entry.object); area && entry.observers == viewersByArea[*area]) continue;
        for (auto& [connectionId, viewer] : viewers) Reconsider(entry, viewer);
    }
}

void ServerWorld::Reconsider(const Connection& connection) {
    const auto viewer = viewers.find(connection.Id());
    if (viewer == viewers.end()) return;
    for (auto& [id, entry] : entries) Reconsider(entry, viewer->second);
}

void ServerWorld::Reconsider(Entry& entry, Viewer& viewer) {
    const Networked* object = entry.object;
    if (!object) return;
    Connection& connection = *viewer.connection;
    const bool sees = object->ownerConnection == &connection || !interest || interest->Sees(connection, *object);

    const auto idOf = [](const Viewer* observer) { return observer->connection->Id(); };
    const auto place = std::ranges::lower_bound(entry.observers, connection.Id(), {}, idOf);
    if (sees == (place != entry.observers.end() && *place == &viewer)) return;

    if (sees) {
        // Sent before the insertion: otherwise the flush in `SendSpawn` would give the newcomer a
        // delta for an object it does not know, and the list would no longer look empty for a
        // first observer.
        SendSpawn(entry, connection);
        entry.observers.insert(place, &viewer);
    } else {
        connection.SendFrame(BeginFrame(Frame::Despawn, object->networkId).Written());
        entry.observers.erase(place);
    }
}

void ServerWorld::SendSpawn(Entry& entry, Connection& connection) {
    // The newcomer's full state and the others' deltas must start from the same values.
    SendChanges(entry);
    const Networked& object = *entry.object;
    // `Publish` skips unobserved objects, so the pose last told may be stale and is renewed here.
    // With observers it must stay, as their steps follow from it.
    if (entry.observers.empty()) (void)entry.pose.Jump(PoseOf(object), Time());

    Writer frame = BeginFrame(Frame::Spawn, object.networkId, std::string(object.TemplatePath()),
                              object.ownerConnection == &connection, entry.pose.Current(Time()));
    object.WriteState(frame);
    connection.SendFrame(frame.Written());
}

void ServerWorld::SendChanges(Entry& entry) {
    changes.Clear();
    // In a `Replica`, writing also marks the values as published, even with no observers; later
    // ones get the full state.
    if (!entry.object->WriteChanges(changes)) return;
    Writer frame = BeginFrame(Frame::Changes, entry.object->networkId);
    frame.Append(changes.Written());
    SendToObservers(entry, frame);
}

void ServerWorld::SendToObservers(const Entry& entry, const Writer& frame) {
    for (const Viewer* viewer : entry.observers) viewer->connection->SendFrame(frame.Written());
}

void ServerWorld::ReceiveCommand(const Connection& sender, Reader& reader) const {
    Networked* object = Find(reader.Next<NetId>());
    // A command for an object that is gone or has changed owner is dropped without a penalty,
    // since it may have been under way when that happened.
    if (object && object->ownerConnection == &sender) object->ReceiveCall(CallKind::Command, reader);
}

void ServerWorld::SendCall(Networked& object, CallKind kind, Bytes call) {
    Entry* entry = EntryOf(object);
    if (!entry) return;
    SendChanges(*entry);

    const bool toAll = kind == CallKind::Broadcast;
    const Buffer frame = CallFrame(toAll ? Frame::Broadcast : Frame::Reply, object.networkId, call);
    for (const Viewer* viewer : entry->observers)
        if (toAll || viewer->connection == object.ownerConnection) viewer->connection->SendFrame(frame);
}

void ServerWorld::SendJump(Networked& object) {
    if (Entry* entry = EntryOf(object))
        SendToObservers(*entry,
                        BeginFrame(Frame::Placement, object.networkId, entry->pose.Jump(PoseOf(object), Time())));
}

// Dead entries go first, because the steps after it use `entry.object` unchecked. All batches are
// then stamped with this tick's time before any pose is added.
void ServerWorld::Publish(double now) {
    // An entity that was destroyed directly is found here.
    std::erase_if(entries, [](const auto& pair) {
        if (!pair.second.object) SendToObservers(pair.second, BeginFrame(Frame::Despawn, pair.first));
        return !pair.second.object;
    });

    for (auto& [id, viewer] : viewers) viewer.steps.Restart(now);
    for (auto& [id, entry] : entries) {
        if (entry.observers.empty()) continue;
        SendChanges(entry);
        PublishPose(id, entry, now);
    }

    const bool clockBeat = now >= nextClockBeatAt;
    if (clockBeat) nextClockBeatAt = now + ClockBeatInterval;
    // On a clock beat an empty batch goes out too, carrying just the time.
    for (auto& [id, viewer] : viewers)
        if (clockBeat || !viewer.steps.IsEmpty()) SendSteps(viewer, now);
}

void ServerWorld::PublishPose(NetId id, Entry& entry, double now) {
    const PoseSender::Update update = entry.pose.Advance(PoseOf(*entry.object), now);
    if (const auto* placement = std::get_if<Placement>(&update)) {
        SendToObservers(entry, BeginFrame(Frame::Placement, id, *placement));
    } else if (const auto* step = std::get_if<PoseStep>(&update)) {
        for (Viewer* viewer : entry.observers) {
            // A full batch leaves before the next step is added, so one tick may take several
            // datagrams, all with the same time.
            if (viewer->steps.IsFull()) SendSteps(*viewer, now);
            viewer->steps.Add(id, *step);
        }
    }
}

void ServerWorld::SendSteps(Viewer& viewer, double now) {
    viewer.connection->link->SendUnreliable(viewer.steps.Written());
    viewer.steps.Restart(now);
}

}
