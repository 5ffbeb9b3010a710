#pragma once

#include "engine/net/Interest.h"
#include "engine/net/Pose.h"

#include <map>

namespace Galeborne::Net {

/// The server's spawned objects: who sees each, and what they have been told of it.
class ServerWorld {
public:
    Handle<Interest> interest;

    [[nodiscard]] Networked* Find(NetId id) const;
    [[nodiscard]] std::size_t Count() const { return entries.size(); }

    /// `owner` may be null.
    void Spawn(Networked& object, Connection* owner);
    void Destroy(Networked& object);
    void DestroyAll();
    void Attach(Connection& connection, Networked& object);
    void Detach(Connection& connection);

    /// The connection is ready: from now on it is sent what it may see.
    void AddViewer(Connection& connection);
    void RemoveViewer(const Connection& connection);
    void RebuildObservers();

    void ReceiveCommand(const Connection& sender, Reader& reader) const;
    void SendCall(Networked& object, CallKind kind, Bytes call);
    void SendJump(Networked& object);
    /// One tick: changed variables and poses go to their observers.
    void Publish(double now);

private:
    struct Viewer {
        Connection* connection;
        PoseBatch steps;
    };

    struct Entry {
        Handle<Networked> object;
        PoseSender pose;
        /// In ascending order of connection id.
        std::vector<Viewer*> observers;
        bool stopping = false;
    };

    [[nodiscard]] Entry* EntryOf(const Networked& object);
    void Reconsider(Entry& entry, Viewer& viewer);
    void Reconsider(const Connection& connection);
    void SendSpawn(Entry& entry, Connection& connection);
    void SendChanges(Entry& entry);
    void PublishPose(NetId id, Entry& entry, double now);
    static void SendSteps(Viewer& viewer, double now);
    static void SendToObservers(const Entry& entry, const Writer& frame);

    std::map<NetId, Entry> entries;
    /// By connection id.
    std::map<int, Viewer> viewers;
    NetId lastId = 0;
    double nextClockBeatAt = 0;
    Writer changes;
};

}
