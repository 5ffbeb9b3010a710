#pragma once

#include "engine/net/Bytes.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

namespace Galeborne::Net {

/// Reliable, ordered messages over lossy datagrams, by the KCP protocol. It does no I/O and reads no clock: times are
/// the caller's milliseconds, and like the sequence numbers they may wrap.
class Kcp {
public:
    static constexpr std::size_t HeaderSize = 24;
    /// In segments. A message must fit into it whole.
    static constexpr std::uint32_t Window = 128;
    /// Segments that may wait for the window to open.
    static constexpr std::size_t MaxQueuedSegments = 1024;

    /// Both ends must agree on the conversation and the first sequence number.
    Kcp(std::uint32_t conversation, std::size_t datagramSize, std::uint32_t firstSequence = 0);

    [[nodiscard]] std::size_t SegmentSize() const { return datagramSize - HeaderSize; }

    /// False, with nothing queued, when the message exceeds the window or the peer has fallen too far behind.
    [[nodiscard]] bool Send(Bytes message);
    [[nodiscard]] std::optional<Buffer> Receive();
    /// A message has arrived whole, and `Receive` gives it.
    [[nodiscard]] bool CanReceive() const { return contiguous > 0 && contiguous > arrived.front()->fragment; }
    /// How many segments may arrive ahead of what has been read, `Window` at most: a message larger than that is
    /// malformed, and what lies beyond is dropped unacknowledged.
    void SetReceiveWindow(std::uint32_t segments) { receiveWindow = std::min(segments, Window); }

    /// Throws `MalformedMessage` for what no honest peer sends.
    void Input(Bytes datagram, std::uint32_t now);
    /// Puts out acknowledgements, new segments and due retransmissions.
    void Flush(std::uint32_t now, const std::function<void(Bytes)>& output);

    /// Everything sent has been acknowledged.
    [[nodiscard]] bool IsIdle() const { return queued.empty() && inFlight.empty(); }
    /// Milliseconds for which the oldest unacknowledged segment has been on its way.
    [[nodiscard]] std::uint32_t LongestWait(std::uint32_t now) const {
        return inFlight.empty() ? 0 : now - inFlight.front().firstSentAt;
    }
    [[nodiscard]] std::uint32_t RoundTripMilliseconds() const { return static_cast<std::uint32_t>(smoothedRoundTrip); }

private:
    enum class Command : std::uint8_t { Push = 81, Ack = 82, WindowAsk = 83, WindowTell = 84 };

    struct Header {
        std::uint32_t conv;
        Command cmd;
        std::uint8_t frg;
        std::uint16_t wnd;
        std::uint32_t ts, sn, una, len;
    };
    static_assert(sizeof(Header) == HeaderSize);

    struct Segment {
        Buffer data;
        /// How many more segments the message has.
        std::uint8_t fragment = 0;
    };

    struct Outgoing : Segment {
        bool acknowledged = false;
        int transmissions = 0;
        /// Acknowledgements of segments that left after this one last did.
        int overtaken = 0;
        std::uint32_t firstSentAt = 0;
        std::uint32_t sentAt = 0;
        std::uint32_t timeout = 0;
    };

    struct Acknowledgement {
        std::uint32_t sequence, timestamp;
    };

    class Packer;

    void AcknowledgeBefore(std::uint32_t sequence);
    void Acknowledge(const Header& header, std::uint32_t now);
    void MeasureRoundTrip(std::int32_t sample);
    void Store(const Header& header, Bytes data);
    [[nodiscard]] std::uint32_t FreeWindow() const {
        return receiveWindow > contiguous ? receiveWindow - contiguous : 0;
    }
    void ProbeWindow(std::uint32_t now, Packer& packer);
    void Transmit(std::uint32_t now, Packer& packer);

    std::uint32_t conversation;
    std::size_t datagramSize;

    std::deque<Segment> queued;
    /// Consecutive sequence numbers from `oldestUnacknowledged`.
    std::deque<Outgoing> inFlight;
    std::uint32_t oldestUnacknowledged;
    std::uint32_t remoteWindow = Window;
    std::optional<std::uint32_t> probedAt;

    std::uint32_t receiveWindow = Window;
    /// Consecutive sequence numbers from `oldestUnread`; the first `contiguous` have no gap.
    std::deque<std::optional<Segment>> arrived;
    std::uint32_t oldestUnread;
    std::uint32_t contiguous = 0;
    std::vector<Acknowledgement> acknowledgements;
    bool tellWindow = false;

    std::int32_t smoothedRoundTrip = 0;
    std::int32_t roundTripVariation = 0;
    std::uint32_t retransmitTimeout = 300;

    /// Where `Flush` packs each datagram; kept so that it is allocated once.
    ByteWriter datagram;
};

}
