#pragma once

#include "engine/net/Kcp.h"
#include "engine/net/Packet.h"

namespace Galeborne::Net {

/// One end of an open connection: a reliable and an unreliable channel, keep-alives and the disconnect notice.
/// `now` is any clock in seconds.
class Link {
public:
    /// `timeout` is the seconds of silence after which the peer counts as gone.
    Link(std::shared_ptr<Socket> socket, const Address& peer, std::uint64_t token, double timeout, double now);

    [[nodiscard]] const Address& Peer() const { return peer; }
    [[nodiscard]] std::uint64_t Token() const { return token; }
    [[nodiscard]] double OpenedAt() const { return openedAt; }
    [[nodiscard]] double RoundTripTime() const { return kcp.RoundTripMilliseconds() / 1000.0; }
    /// Seconds for which the oldest unconfirmed message has been on its way.
    [[nodiscard]] double LongestWait() const { return kcp.LongestWait(Milliseconds()) / 1000.0; }
    /// Payload of all datagrams, for measurements.
    [[nodiscard]] std::uint64_t ReceivedBytes() const { return receivedBytes; }

    [[nodiscard]] bool IsOpen() const { return phase == Phase::Open; }
    /// Closed, with nothing left to deliver: it needs no more `Flush`.
    [[nodiscard]] bool IsFinished() const { return phase == Phase::Finished; }
    /// Why it broke; empty when either end closed it on purpose.
    [[nodiscard]] const std::string& Failure() const { return failure; }
    /// It broke on what no honest peer sends.
    [[nodiscard]] bool BrokeOnMalformedInput() const { return malformed; }

    /// A peer that has proved nothing may make this end hold no more than a message of `segments` and nothing
    /// unreliable. The server's links stay so until their connections sign in.
    void LimitInput(std::uint32_t segments);
    /// Its connection has signed in.
    void LiftInputLimit();

    /// Small messages share segments; they leave with the next `Flush`.
    void SendReliable(Bytes message);
    /// Leaves at once; at most `Packet::MaxBodySize` bytes.
    void SendUnreliable(Bytes message);

    /// Takes a packet that came from the peer's address with this link's token.
    void Accept(const Packet& packet);
    /// A reliable message has come whole and waits to be read.
    [[nodiscard]] bool HasReliable() const;
    /// Valid until the next call.
    [[nodiscard]] std::optional<Bytes> ReceiveReliable();
    [[nodiscard]] std::optional<Buffer> ReceiveUnreliable();

    /// Call before `Accept`, each frame.
    void SetTime(double seconds);
    void Flush();

    /// Keeps delivering what was sent, for a few seconds at most, and then tells the peer.
    void Close();
    /// For a process that cannot wait: sends what is queued once, and the notice right behind it.
    void CloseNow();

private:
    enum class Phase { Open, Draining, Finished };

    [[nodiscard]] std::uint32_t Milliseconds() const;
    void QueueBatch();
    void FlushSegments();
    void Finish(std::string reason = {});
    void Break(const MalformedMessage& error);

    std::shared_ptr<Socket> socket;
    Address peer;
    std::uint64_t token;
    double timeout;
    Kcp kcp;

    Phase phase = Phase::Open;
    bool peerLeft = false;
    bool inputLimited = false;
    std::string failure;
    bool malformed = false;
    std::uint64_t receivedBytes = 0;

    double openedAt;
    double now;
    double silence = 0;
    double lastSegmentAt;
    double drainDeadline = 0;

    /// A batch is messages, each after its length.
    ByteWriter outgoingBatch;
    Buffer incomingBatch;
    std::size_t incomingOffset = 0;
    std::deque<Buffer> unreliable;
};

}
