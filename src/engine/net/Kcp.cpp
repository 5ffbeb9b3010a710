/*
 * Cuts messages into numbered segments, resends them until the peer confirms them, and joins what
 * arrives back into messages in order. `Send` and `Input` only change state; datagrams leave in
 * `Flush` alone, so nothing goes out, acknowledgements included, until the caller runs it. An
 * outgoing segment moves from `queued` to `inFlight`, while an incoming one waits in `arrived`
 * until no gap lies before it and `Receive` takes its whole message.
 */
#include "engine/net/Kcp.h"

#include <algorithm>

namespace Galeborne::Net {

namespace {

// Milliseconds. The margin covers a peer that acknowledges only once a frame.
constexpr std::int32_t TimeoutMargin = 70;
constexpr std::int32_t MaxTimeout = 2000;
constexpr std::int32_t ProbeInterval = 500;

constexpr int FastRetransmitThreshold = 2;

/// How far `later` lies after `earlier` on a counter that wraps.
std::int32_t Distance(std::uint32_t later, std::uint32_t earlier) {
    // Unsigned subtraction wraps, so 5 after 4294967294 gives 7. The sign holds only while the two
    // lie less than half the counter's range apart.
    return static_cast<std::int32_t>(later - earlier);
}

}

/// Fills datagrams with segments, each stamped with the receive window.
class Kcp::Packer {
public:
    Packer(Kcp& kcp, const std::function<void(Bytes)>& output) : kcp(kcp), output(output), datagram(kcp.datagram) {}

    void Add(Command command, std::uint32_t timestamp, std::uint32_t sequence, const Segment& segment = {}) {
        if (datagram.Size() + HeaderSize + segment.data.size() > kcp.datagramSize) Finish();
        // The sum is the next sequence number still missing here, which confirms everything before
        // it even where a single acknowledgement got lost.
        datagram.Fixed(Header{kcp.conversation, command, segment.fragment, static_cast<std::uint16_t>(kcp.FreeWindow()),
                              timestamp, sequence, kcp.oldestUnread + kcp.contiguous,
                              static_cast<std::uint32_t>(segment.data.size())});
        datagram.Append(segment.data);
    }

    void Finish() {
        if (datagram.Size() > 0) output(datagram.Written());
        datagram.Clear();
    }

private:
    const Kcp& kcp;
    const std::function<void(Bytes)>& output;
    ByteWriter& datagram;
};

Kcp::Kcp(std::uint32_t conversation, std::size_t datagramSize, std::uint32_t firstSequence)
    : conversation(conversation),
      datagramSize(datagramSize),
      oldestUnacknowledged(firstSequence),
      oldestUnread(firstSequence) {}

bool Kcp::Send(Bytes message) {
    // Rounds up: with segments of 1000 bytes, 2500 bytes make 3 pieces with fragments 2, 1 and 0.
    // An empty message still takes one.
    std::size_t count = std::max<std::size_t>(1, (message.size() + SegmentSize() - 1) / SegmentSize());
    if (count > Window || queued.size() + count > MaxQueuedSegments) return false;

    for (ByteReader reader(message); count > 0; --count) {
        const Bytes piece = reader.Take(std::min(SegmentSize(), reader.Remaining()));
        queued.push_back({Buffer(piece.begin(), piece.end()), static_cast<std::uint8_t>(count - 1)});
    }
    return true;
}

std::optional<Buffer> Kcp::Receive() {
    if (!CanReceive()) return std::nullopt;
    // The peer may have stopped sending on a full window, so the next `Flush` reports the room
    // that this read makes.
    if (FreeWindow() == 0) tellWindow = true;

    // Most messages are a single piece, which then becomes the message as it is.
    const std::uint32_t pieces = arrived.front()->fragment + 1U;
    Buffer message = std::move(arrived.front()->data);
    for (std::uint32_t piece = 0; piece < pieces; ++piece) {
        if (piece > 0) message.insert(message.end(), arrived.front()->data.begin(), arrived.front()->data.end());
        // These three move together: a segment's place in `arrived` is its sequence number less
        // `oldestUnread`.
        arrived.pop_front();
        --contiguous;
        ++oldestUnread;
    }
    return message;
}

void Kcp::Input(Bytes datagram, std::uint32_t now) {
    for (ByteReader reader(datagram); reader.Remaining() > 0;) {
        const auto header = reader.Fixed<Header>();
        const Bytes data = reader.Take(header.len);
        const bool known = header.cmd >= Command::Push && header.cmd <= Command::WindowTell;
        // Segments earlier in the same datagram have already taken effect when this throws.
        if (!known || header.conv != conversation || header.frg >= receiveWindow || data.size() > SegmentSize())
            throw MalformedMessage("a segment is invalid");

        remoteWindow = std::min<std::uint32_t>(header.wnd, Window);
        if (header.cmd == Command::Ack) Acknowledge(header, now);
        if (header.cmd == Command::Push) Store(header, data);
        if (header.cmd == Command::WindowAsk) tellWindow = true;
        AcknowledgeBefore(header.una);
    }
}

void Kcp::AcknowledgeBefore(std::uint32_t sequence) {
    while (!inFlight.empty() && (inFlight.front().acknowledged || Distance(sequence, oldestUnacknowledged) > 0)) {
        inFlight.pop_front();
        ++oldestUnacknowledged;
    }
}

void Kcp::Acknowledge(const Header& header, std::uint32_t now) {
    // The echoed timestamp names the very transmission, so retransmitted segments give true samples too.
    MeasureRoundTrip(Distance(now, header.ts));

    // A number before the oldest wraps to a huge index, 9 less 10 to 4294967295, and the size
    // check drops it.
    const std::uint32_t index = header.sn - oldestUnacknowledged;
    if (index >= inFlight.size() || inFlight[index].acknowledged) return;
    inFlight[index].acknowledged = true;
    // Only segments last sent before the acknowledged transmission count as overtaken; one resent
    // since then may still have its acknowledgement on the way.
    for (std::uint32_t i = 0; i < index; ++i)
        if (Distance(header.ts, inFlight[i].sentAt) > 0) ++inFlight[i].overtaken;
}

void Kcp::MeasureRoundTrip(std::int32_t sample) {
    if (sample < 0) return;
    sample = std::clamp(sample, 1, MaxTimeout);
    if (smoothedRoundTrip == 0) {
        smoothedRoundTrip = sample;
        roundTripVariation = sample / 2;
    } else {
        // Needs the old average, so it comes first. From an average of 100, a variation of 50 and
        // a sample of 140 come a variation of 47, an average of 105 and a timeout of 105 + 188 =
        // 293.
        roundTripVariation = (3 * roundTripVariation + std::abs(sample - smoothedRoundTrip)) / 4;
        smoothedRoundTrip = std::max(1, (7 * smoothedRoundTrip + sample) / 8);
    }
    const std::int32_t timeout = smoothedRoundTrip + std::max(TimeoutMargin, 4 * roundTripVariation);
    retransmitTimeout = static_cast<std::uint32_t>(std::min(timeout, MaxTimeout));
}

void Kcp::Store(const Header& header, Bytes data) {
    const std::int32_t offset = Distance(header.sn, oldestUnread);
    if (offset >= static_cast<std::int32_t>(receiveWindow)) return;
    // Duplicates are acknowledged too, as the peer resends when the first acknowledgement got
    // lost.
    if (acknowledgements.size() < 2 * std::size_t{Window}) acknowledgements.push_back({header.sn, header.ts});
    if (offset < 0) return;

    const auto index = static_cast<std::size_t>(offset);
    if (index >= arrived.size()) arrived.resize(index + 1);
    if (!arrived[index]) arrived[index] = Segment{Buffer(data.begin(), data.end()), header.frg};
    while (contiguous < arrived.size() && arrived[contiguous]) ++contiguous;
}

void Kcp::Flush(std::uint32_t now, const std::function<void(Bytes)>& output) {
    Packer packer(*this, output);
    for (const auto [sequence, timestamp] : acknowledgements) packer.Add(Command::Ack, timestamp, sequence);
    acknowledgements.clear();
    ProbeWindow(now, packer);
    Transmit(now, packer);
    packer.Finish();
}

void Kcp::ProbeWindow(std::uint32_t now, Packer& packer) {
    if (std::exchange(tellWindow, false)) packer.Add(Command::WindowTell, now, 0);
    // With no window and nothing in flight, no acknowledgement would bring news of the reopening,
    // and a lost `WindowTell` would stall the sender; hence the question, at once and then
    // repeated.
    if (remoteWindow > 0) {
        probedAt.reset();
    } else if (!probedAt || Distance(now, *probedAt) >= ProbeInterval) {
        probedAt = now;
        packer.Add(Command::WindowAsk, now, 0);
    }
}

void Kcp::Transmit(std::uint32_t now, Packer& packer) {
    while (!queued.empty() && inFlight.size() < remoteWindow) {
        inFlight.push_back({std::move(queued.front())});
        inFlight.back().firstSentAt = now;
        queued.pop_front();
    }

    for (std::uint32_t i = 0; i < inFlight.size(); ++i) {
        Outgoing& segment = inFlight[i];
        if (segment.acknowledged) continue;
        // A first transmission takes the current timeout; each expiry lengthens it by a quarter,
        // 300 to 375 to 468, up to the maximum. An overtaken segment goes out early with its
        // timeout unchanged.
        if (segment.transmissions == 0)
            segment.timeout = retransmitTimeout;
        else if (now - segment.sentAt >= segment.timeout)
            segment.timeout = std::min<std::uint32_t>(segment.timeout + segment.timeout / 4, MaxTimeout);
        else if (segment.overtaken < FastRetransmitThreshold)
            continue;

        ++segment.transmissions;
        // The count belongs to one transmission; left standing, it would resend the segment in
        // every `Flush`.
        segment.overtaken = 0;
        segment.sentAt = now;
        packer.Add(Command::Push, now, oldestUnacknowledged + i, segment);
    }
}

}
