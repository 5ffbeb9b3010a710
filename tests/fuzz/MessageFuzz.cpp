/*
 * Decodes the input as one kind of network data and, except for poses, checks that what was read
 * survives a round trip. The entry point picks a decoder from the table, which reads on from the
 * same Reader. A mismatch aborts and an exception other than MalformedMessage escapes, so either
 * ends the process.
 */
#include "engine/net/Pose.h"
#include "online/avatar/AvatarProtocol.h"
#include "online/session/AuthMessages.h"
#include "online/session/NetworkNpcProtocol.h"

#include <cstdlib>

using namespace Galeborne;
using namespace Galeborne::Net;
using namespace Galeborne::Online;

namespace {

/// Whatever decodes must encode, and then decode to the same again.
template <class Message>
void CheckRoundTrip(const Message& message) {
    const Buffer bytes = Encode(message);
    // Bytes are compared rather than fields, so a NaN that comes back unchanged is no mismatch.
    if (Encode(Reader(bytes).Last<Message>()) != bytes) std::abort();
}

template <class List>
void DecodeCall(Reader& reader) {
    List::Unpack(reader, [](const auto& message) { CheckRoundTrip(message); });
}

template <class Message>
void DecodeWhole(Reader& reader) {
    CheckRoundTrip(reader.Last<Message>());
}

template <class State>
void DecodeDelta(Reader& reader) {
    State state;
    ReadDelta(reader, state);
    CheckRoundTrip(state);
}

void DecodePoses(Reader& reader) {
    PoseTrack track(reader.Next<Placement>(), 1.0 / 15);
    track.Add(reader.Next<Placement>());
    // Each step is added to the track, which is then sampled 0.1 before that step's time; the
    // sample itself is not checked.
    PoseBatch::Read(reader.Rest(), [&](NetId, double time, const PoseStep& step) {
        track.Add(time, step);
        (void)track.At(time - 0.1);
    });
}

// The order matters: a first byte of 21 gives 21 % 11 = 10, DecodePoses, so adding or moving an
// entry changes what saved inputs mean.
constexpr void (*Decoders[])(Reader&) = {
    DecodeCall<AvatarProtocol::Commands>,
    DecodeCall<AvatarProtocol::Replies>,
    DecodeCall<AvatarProtocol::Broadcasts>,
    DecodeCall<NetworkNpcProtocol::Broadcasts>,
    DecodeWhole<AuthRequest>,
    DecodeWhole<AuthResponse>,
    DecodeWhole<AvatarState>,
    DecodeWhole<NetworkNpcProtocol::State>,
    DecodeDelta<AvatarState>,
    DecodeDelta<NetworkNpcProtocol::State>,
    DecodePoses,
};

}

// The first byte chooses what the rest is taken for. A `MalformedMessage` is the one way in which decoding may fail.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Reader reader({data, size});
        Decoders[reader.Next<uint8_t>() % std::size(Decoders)](reader);
    } catch (const MalformedMessage&) {
        return 0;
    }
    return 0;
}
