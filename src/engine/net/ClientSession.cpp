/*
 * Runs the client's end of the connection: `Receive` dials until a link exists, then hands
 * reliable frames to the handler and pose batches to the tracks. Until `Join` has been called,
 * only handshake frames are accepted; after that, a spawn must come before any other frame that
 * names its object. The server's times also feed a smoothed clock offset, from which `ServerTime`
 * and `PoseTime` are derived.
 */
#include "engine/net/ClientSession.h"

#include "engine/core/Log.h"

namespace Galeborne::Net {

namespace {

constexpr double ClockSmoothing = 0.05;
/// Seconds. An estimate that is further off starts again.
constexpr double ClockResetError = 1.0;
constexpr double PoseDelayTicks = 1.5;
constexpr double PoseDelayJitters = 2.0;

}

ClientSession::ClientSession(Handler& handler, const std::string& host, std::uint16_t port, int sendRate)
    : handler(handler), dialer(host, port), tickInterval(1.0 / sendRate) {}

bool ClientSession::IsActive() const {
    return !closed && (Established() ? Established()->IsOpen() : dialer.Failure().empty());
}

bool ClientSession::IsFinished() const {
    // With a link, closing is not yet the end: the link decides when it has finished. Without one,
    // a close or a failed dial finishes at once.
    return Established() ? Established()->IsFinished() : !IsActive();
}

std::string ClientSession::Failure() const {
    if (!failure.empty()) return failure;
    return Established() ? Established()->Failure() : dialer.Failure();
}

void ClientSession::Receive(double now) {
    if (IsFinished()) return;
    dialer.Receive(now);
    Link* link = Established();
    if (!link || !IsActive()) return;

    try {
        // The flag is set before the call, so the handler hears of the opening once, even if it
        // throws.
        if (!std::exchange(opened, true)) handler.OnOpened();
        while (const std::optional<Bytes> frame = link->ReceiveReliable()) {
            Reader reader(*frame);
            ReceiveFrame(reader, now);
        }
        // Poses come after the reliable frames, so an object spawned in this same pass already has
        // its track.
        ReceivePoses(*link, now);
    } catch (...) {
        failure = Log::Describe(std::current_exception());
        Close();
    }
}

void ClientSession::ReceiveFrame(Reader& reader, double now) {
    const auto frame = reader.Fixed<Frame>();
    if (frame == Frame::Handshake) return handler.OnHandshake(reader.Next<std::uint8_t>(), reader);
    if (!joined) throw MalformedMessage("a game message came before the handshake was over");

    const auto id = reader.Next<NetId>();
    if (frame == Frame::Spawn) return ReceiveSpawn(id, reader, now);
    const auto track = tracks.find(id);
    if (track == tracks.end()) throw MalformedMessage("a message names an unknown object");

    switch (frame) {
    case Frame::Reply:
    case Frame::Broadcast: return handler.OnCall(frame, id, reader);
    case Frame::Changes: return handler.OnChanges(id, reader);
    case Frame::Placement: return track->second.Add(reader.Last<Placement>());
    // The track goes first: inside `OnDespawn`, `Track` already gives null for this object.
    case Frame::Despawn: tracks.erase(track); return handler.OnDespawn(id);
    default: throw MalformedMessage("unknown message");
    }
}

void ClientSession::ReceiveSpawn(NetId id, Reader& reader, double now) {
    const auto templatePath = reader.Next<std::string>();
    const auto own = reader.Next<bool>();
    const auto placement = reader.Next<Placement>();
    // Must precede `OnSpawn`, since `ClientWorld` places the new object by its track. A repeated
    // spawn replaces the track.
    tracks.insert_or_assign(id, PoseTrack(placement, tickInterval));
    // The state may hold deadlines, which mean nothing without the server's clock.
    if (!arrivalOffset) ObserveServerTime(placement.time, now);
    handler.OnSpawn(id, templatePath, own, reader);
}

void ClientSession::ReceivePoses(Link& link, double now) {
    std::optional<double> newest;
    while (const std::optional<Buffer> batch = link.ReceiveUnreliable()) {
        const double time = PoseBatch::Read(*batch, [this](NetId id, double at, const PoseStep& step) {
            // Unlike a reliable frame, a pose for an unknown object is skipped: a datagram may
            // arrive before the spawn or after the despawn.
            if (const auto track = tracks.find(id); track != tracks.end()) track->second.Add(at, step);
        });
        newest = std::max(time, newest.value_or(time));
    }
    if (newest) ObserveServerTime(*newest, now);
}

void ClientSession::ObserveServerTime(double serverTime, double now) {
    const double sample = serverTime - now;
    // With an offset of 100 and a sample of 100.2, the error is 0.2, the offset moves to 100.01
    // and a jitter of 0 rises to 0.01. A sample more than a second off replaces the offset
    // outright.
    if (!arrivalOffset || std::abs(sample - *arrivalOffset) > ClockResetError) arrivalOffset = sample;
    const double error = sample - *arrivalOffset;
    *arrivalOffset += error * ClockSmoothing;
    jitter += (std::abs(error) - jitter) * ClockSmoothing;
}

void ClientSession::Flush(double now) {
    if (!IsFinished()) dialer.Flush(now);
}

void ClientSession::Send(Bytes frame) const {
    if (Established()) Established()->SendReliable(frame);
}

void ClientSession::Join() {
    if (!std::exchange(joined, true)) Send(BeginFrame(Frame::Join).Written());
}

void ClientSession::Close() {
    closed = true;
    if (Established()) Established()->Close();
}

double ClientSession::ServerTime(double now) const {
    // The offset is measured on arrival, so it lags by the trip from the server, taken as half the
    // round trip. An offset exists only once the link has delivered something, so the link isn't
    // null here.
    return arrivalOffset ? now + *arrivalOffset + Established()->RoundTripTime() / 2 : now;
}

double ClientSession::PoseTime(double now) const {
    // At 20 sends a second and a jitter of 0.01, poses are shown 0.075 + 0.02 = 0.095 seconds
    // behind the arrival estimate.
    return now + arrivalOffset.value_or(0) - PoseDelayTicks * tickInterval - PoseDelayJitters * jitter;
}

const PoseTrack* ClientSession::Track(NetId id) const {
    const auto found = tracks.find(id);
    return found == tracks.end() ? nullptr : &found->second;
}

}
