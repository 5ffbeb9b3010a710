/*
 * Connects a dialer to a listener over an in-memory transport, then posts datagrams built from the
 * input to either end and runs a frame after each. Time is a local counter that only the frames
 * advance. Nothing is asserted here, so a failure shows as a crash or a hang.
 */
#include "engine/net/Dialer.h"
#include "engine/net/Listener.h"
#include "engine/net/MemoryTransport.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Galeborne::Net;

// Feeds both ends of an open connection with datagrams. Most carry the connection's token, as a hostile peer's would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint16_t Port = 7777;
    double now = 0;
    const auto network = std::make_shared<MemoryTransport>(1, [&] { return now; });
    Transport::Install(network);
    Listener listener(Address{.port = Port}, 45);
    Dialer dialer("127.0.0.1", Port);
    std::shared_ptr<Link> server;

    const auto runFrame = [&](double seconds) {
        now += seconds;
        for (auto& link : listener.Receive(now, 1)) server = link;
        dialer.Receive(now);
        for (Link* link : {server.get(), dialer.Established()}) {
            if (!link) continue;
            // The server sends each reliable message back while the client only drains its own; if
            // both answered, one message would go round for ever.
            while (const auto message = link->ReceiveReliable())
                if (link == server.get()) link->SendReliable(*message);
            while (link->ReceiveUnreliable()) {
            }
        }
        listener.Flush();
        dialer.Flush(now);
    };
    while (!dialer.Established()) runFrame(0.1);
    dialer.Established()->SendReliable(Buffer(5000));

    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        ByteWriter datagram;
        if (input.ConsumeBool()) {
            datagram.Fixed(input.ConsumeIntegralInRange(uint8_t(PacketKind::Hello), uint8_t(PacketKind::Goodbye)));
            datagram.Fixed(server->Token());
            // The conversation number that opens a segment is random, and no mutation would ever find it.
            if (input.ConsumeBool()) datagram.Fixed(static_cast<uint32_t>(server->Token()));
        }
        // This follows the header, if one was written, so the whole may exceed MaxDatagramSize.
        datagram.Append(input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, MaxDatagramSize)));

        if (input.ConsumeBool())
            network->Post(server->Peer(), Port, datagram.Written());
        else
            network->Post(Address::Parse("127.0.0.1", Port).value(), server->Peer().port, datagram.Written());
        // A byte of 250 moves time on by 2.5 seconds, and 0 runs a frame in which no time passes.
        runFrame(input.ConsumeIntegral<uint8_t>() / 100.0);
    }
    // The transport's clock reads the local `now`, so it must not stay installed after the return.
    Transport::Install(nullptr);
    return 0;
}
