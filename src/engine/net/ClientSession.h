#pragma once

#include "engine/net/Dialer.h"
#include "engine/net/Frames.h"
#include "engine/net/Pose.h"

#include <map>

namespace Galeborne::Net {

/// The client's side of the protocol, without a scene: any number of them can live in one process, also beside a
/// server. The real client is one with a `ClientWorld` as its handler. `now` is any clock in seconds.
class ClientSession {
public:
    /// An exception from any of these ends the connection.
    class Handler {
    public:
        virtual ~Handler() = default;
        /// The server has answered, and waits for the handshake.
        virtual void OnOpened() = 0;
        virtual void OnHandshake(std::uint8_t messageId, Reader& message) = 0;
        /// Comes again for a known object when it changes hands.
        virtual void OnSpawn(NetId id, const std::string& templatePath, bool own, Reader& state) = 0;
        virtual void OnDespawn(NetId id) = 0;
        virtual void OnChanges(NetId id, Reader& delta) = 0;
        /// `frame` is `Reply` or `Broadcast`.
        virtual void OnCall(Frame frame, NetId id, Reader& call) = 0;
    };

    ClientSession(Handler& handler, const std::string& host, std::uint16_t port, int sendRate);

    /// Still trying, or connected.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool HasJoined() const { return joined; }
    /// Closed, with nothing left to deliver.
    [[nodiscard]] bool IsFinished() const;
    /// Why it broke; empty when either end closed it on purpose.
    [[nodiscard]] std::string Failure() const;
    /// Null until the server has answered.
    [[nodiscard]] Link* Established() const { return dialer.Established(); }

    void Receive(double now);
    void Flush(double now);

    void Send(Bytes frame) const;
    /// After an accepted handshake: asks for the world and the player object.
    void Join();
    void Close();

    [[nodiscard]] double ServerTime(double now) const;
    /// The server time to show poses at: late enough that the next step has usually arrived.
    [[nodiscard]] double PoseTime(double now) const;
    /// Null for an object that this client does not see.
    [[nodiscard]] const PoseTrack* Track(NetId id) const;

private:
    void ReceiveFrame(Reader& reader, double now);
    void ReceiveSpawn(NetId id, Reader& reader, double now);
    void ReceivePoses(Link& link, double now);
    void ObserveServerTime(double serverTime, double now);

    Handler& handler;
    Dialer dialer;
    double tickInterval;
    bool opened = false;
    bool joined = false;
    bool closed = false;
    std::string failure;
    std::map<NetId, PoseTrack> tracks;

    /// Server time minus `now` as datagrams arrive, and its mean deviation.
    std::optional<double> arrivalOffset;
    double jitter = 0;
};

}
