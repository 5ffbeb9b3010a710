/*
 * Joins a reliable channel over `Kcp` with plain unreliable packets and takes the connection from
 * open through draining to finished. Reliable messages gather in a batch that travels as one `Kcp`
 * message, and the other end hands them out of it one by one. Incoming packets mostly just update
 * state; `Flush` sends the batch, notices silence, keeps an idle link alive and ends a drained
 * one.
 */
#include "engine/net/Link.h"

#include <algorithm>

namespace Galeborne::Net {

namespace {

constexpr double KeepAliveInterval = 1.0;
constexpr double DrainSeconds = 10.0;
/// A stall of this process says nothing about the peer.
constexpr double MaxSilencePerFrame = 1.0;
// Nothing confirms the notice, so the copies make up for lost ones.
constexpr int GoodbyeCopies = 3;
constexpr std::size_t MaxUnreliableQueued = 64;
constexpr std::size_t MaxLengthPrefix = 4;

}

Link::Link(std::shared_ptr<Socket> socket, const Address& peer, std::uint64_t token, double timeout, double now)
    : socket(std::move(socket)),
      peer(peer),
      token(token),
      timeout(timeout),
      kcp(static_cast<std::uint32_t>(token), Packet::MaxBodySize),
      openedAt(now),
      now(now),
      lastSegmentAt(now) {}

std::uint32_t Link::Milliseconds() const {
    // Goes through 64 bits, since a double too large for 32 may not be cast to them directly,
    // while the integer simply wraps.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(now * 1000));
}

void Link::SetTime(double seconds) {
    // A frame that took 30 seconds adds 1, and a clock that steps back adds nothing.
    silence += std::clamp(seconds - now, 0.0, MaxSilencePerFrame);
    now = seconds;
}

void Link::SendReliable(Bytes message) {
    // A message larger than a segment gets a batch to itself, which `Kcp` cuts up. Queueing can
    // finish the link, hence the check after it.
    if (outgoingBatch.Size() + MaxLengthPrefix + message.size() > kcp.SegmentSize()) QueueBatch();
    if (!IsOpen()) return;
    outgoingBatch.Varint(message.size());
    outgoingBatch.Append(message);
}

void Link::QueueBatch() {
    if (outgoingBatch.Size() == 0) return;
    const bool queued = kcp.Send(outgoingBatch.Written());
    outgoingBatch.Clear();
    if (!queued) Finish("the peer does not keep up");
}

void Link::SendUnreliable(Bytes message) {
    if (IsOpen()) SendPacket(*socket, peer, PacketKind::Unreliable, token, message);
}

void Link::Accept(const Packet& packet) {
    if (IsFinished()) return;
    silence = 0;
    receivedBytes += Packet::HeaderSize + packet.body.size();

    if (packet.kind == PacketKind::Goodbye) {
        peerLeft = true;
    } else if (packet.kind == PacketKind::Unreliable) {
        if (inputLimited) return;
        if (unreliable.size() == MaxUnreliableQueued) unreliable.pop_front();
        unreliable.emplace_back(packet.body.begin(), packet.body.end());
    } else if (packet.kind == PacketKind::Reliable) {
        try {
            kcp.Input(packet.body, Milliseconds());
        } catch (const MalformedMessage& error) {
            Break(error);
        }
    }
}

void Link::LimitInput(std::uint32_t segments) {
    inputLimited = true;
    kcp.SetReceiveWindow(segments);
}

void Link::LiftInputLimit() {
    inputLimited = false;
    kcp.SetReceiveWindow(Kcp::Window);
}

bool Link::HasReliable() const {
    return IsOpen() && (incomingOffset < incomingBatch.size() || kcp.CanReceive());
}

std::optional<Bytes> Link::ReceiveReliable() {
    // Loops past empty batches, which the peer sends as keep-alives.
    while (IsOpen() && incomingOffset == incomingBatch.size()) {
        std::optional<Buffer> batch = kcp.Receive();
        if (!batch) {
            // The peer's notice counts only now that all it sent before has been read.
            if (peerLeft) phase = Phase::Finished;
            return std::nullopt;
        }
        incomingBatch = std::move(*batch);
        incomingOffset = 0;
    }
    if (!IsOpen()) return std::nullopt;

    try {
        ByteReader reader(Bytes(incomingBatch).subspan(incomingOffset));
        const Bytes message = reader.Take(reader.Varint());
        incomingOffset = incomingBatch.size() - reader.Remaining();
        return message;
    } catch (const MalformedMessage& error) {
        Break(error);
        return std::nullopt;
    }
}

std::optional<Buffer> Link::ReceiveUnreliable() {
    if (!IsOpen() || unreliable.empty()) return std::nullopt;
    Buffer message = std::move(unreliable.front());
    unreliable.pop_front();
    return message;
}

void Link::Flush() {
    QueueBatch();
    if (IsFinished()) return;
    if (silence > timeout) return Finish("timed out");

    if (phase == Phase::Draining) {
        // Read and thrown away, so that late messages do not fill the receive window.
        while (kcp.Receive()) {
        }
        if (kcp.IsIdle() || peerLeft || now > drainDeadline) return Finish();
    } else if (kcp.IsIdle() && now - lastSegmentAt >= KeepAliveInterval) {
        // An empty batch: its acknowledgement also keeps the round trip measured.
        (void)kcp.Send({});
    }
    FlushSegments();
}

void Link::FlushSegments() {
    // Any reliable datagram, even one of acknowledgements alone, puts off the next keep-alive.
    kcp.Flush(Milliseconds(), [this](Bytes segments) {
        SendPacket(*socket, peer, PacketKind::Reliable, token, segments);
        lastSegmentAt = now;
    });
}

void Link::Close() {
    // Comes before the change of phase, as a refusal by `Kcp` is recorded as a failure only while
    // the link is open.
    QueueBatch();
    if (!IsOpen()) return;
    phase = Phase::Draining;
    drainDeadline = now + DrainSeconds;
}

void Link::CloseNow() {
    QueueBatch();
    if (IsFinished()) return;
    FlushSegments();
    Finish();
}

void Link::Break(const MalformedMessage& error) {
    // Read before `Finish` changes the phase; a link that was already draining does not count as
    // broken.
    malformed = IsOpen();
    Finish(error.what());
}

void Link::Finish(std::string reason) {
    // A link that was draining ends with no failure, whatever the reason.
    if (IsOpen()) failure = std::move(reason);
    phase = Phase::Finished;
    for (int i = 0; i < GoodbyeCopies; ++i) SendPacket(*socket, peer, PacketKind::Goodbye, token);
}

}
