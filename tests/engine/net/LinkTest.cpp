/*
 * Tests the reliable link and the Kcp layer, first on a simulated network and then over real UDP.
 * Pair holds both ends in one thread and moves a simulated clock, so minutes of traffic pass
 * quickly and a seed repeats the same faults. The Udp tests fork a child that dials the parent's
 * listener and expects its messages echoed. Sockets come from the transport that is installed at
 * the time, so a test installs its network before it opens a listener.
 */
#include "engine/net/Dialer.h"
#include "engine/net/Listener.h"
#include "engine/net/MemoryTransport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace Galeborne::Net {
namespace {

constexpr NetworkConditions Storm{.loss = 0.25, .duplication = 0.25, .delay = 0.25, .jitter = 0.1};
constexpr double Tick = 1.0 / 15;
/// Links that the listener may open in a frame, as a server with room gives it.
constexpr std::size_t Room = 64;

/// From 1 byte to 64 KiB, with the sizes around a segment's among them.
std::vector<Buffer> Cargo(uint64_t seed) {
    RandomStream random(seed);
    // The other 52 sizes draw an exponent first and then a size up to that power of two. Small
    // messages are thus as common as large ones; a plain draw up to 65536 would hardly ever give
    // one below a hundred bytes.
    std::vector<int> sizes{1, 65536, 1163, 1164, 1165, 1167, 1168, 2334};
    while (sizes.size() < 60) sizes.push_back(random.Int(1, 1 << random.Int(1, 16)));

    std::vector<Buffer> messages;
    for (const int size : sizes) {
        Buffer& message = messages.emplace_back(size);
        for (uint8_t& byte : message) byte = static_cast<uint8_t>(random.Bits());
    }
    return messages;
}

void Drain(Link& link, std::vector<Buffer>& into) {
    while (const auto message = link.ReceiveReliable()) into.emplace_back(message->begin(), message->end());
}

/// A listener and a dialer on the in-memory network.
struct Pair {
    // The network reads the time through the captured pointer, so a Pair must stay where it was
    // built, and now is declared before network to be set first. If the handshake fails, the
    // constructor still returns, after 120 simulated seconds and with server empty.
    explicit Pair(uint64_t seed = 1, NetworkConditions conditions = {}, double start = 0)
        : now(start), network(std::make_shared<MemoryTransport>(seed, [this] { return now; })) {
        network->Conditions = conditions;
        Transport::Install(network);
        listener.emplace(Address{.port = 7777}, 45);
        RunUntil([&] { return server && dialer.Established(); });
    }

    // Each tick receives, drains and then flushes, so what a test queued between runs leaves in
    // the first tick, and acknowledgements leave in the tick that caused them. The condition is
    // asked before each tick and once more at the end, so it also counts when the last tick
    // fulfils it. It may act as well as ask, as the deaf peer's does.
    bool RunUntil(const std::function<bool()>& done, double seconds = 120) {
        for (const double end = now + seconds; now < end && !done(); now += Tick) {
            for (auto& link : listener->Receive(now, Room)) {
                // The first link stays the one under test. Later ones are only counted, so a
                // repeated greeting that opened a second link would show in opened.
                if (!server) server = link;
                ++opened;
            }
            dialer.Receive(now);
            if (server) Drain(*server, atServer);
            // Without clientReads, what arrives stays in the client's link and the server meets a
            // peer that does not read.
            if (dialer.Established() && clientReads) Drain(Client(), atClient);
            listener->Flush();
            dialer.Flush(now);
        }
        return done();
    }
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // Call it only once the dialer is established; before that there is no link to refer to.
    Link& Client() const { return *dialer.Established(); }

    double now;
    std::shared_ptr<MemoryTransport> network;
    std::optional<Listener> listener;
    // Built before the constructor's body installs the network, so the dialer must not take its
    // socket until it is first driven.
    Dialer dialer{"127.0.0.1", 7777};
    std::shared_ptr<Link> server;
    int opened = 0;
    bool clientReads = true;
    std::vector<Buffer> atServer, atClient;
};

TEST(Link, MessagesArriveOnceAndInOrderThroughAStorm) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Three seconds before the millisecond timestamps wrap.
        Pair pair(seed, Storm, 4294964.296);
        ASSERT_TRUE(pair.server && pair.dialer.Established()) << seed;
        const std::vector<Buffer> cargo = Cargo(seed);
        for (const Buffer& message : cargo) {
            pair.server->SendReliable(message);
            pair.Client().SendReliable(message);
        }
        pair.RunUntil([&] { return pair.atServer.size() >= cargo.size() && pair.atClient.size() >= cargo.size(); });
        // The run above stops as soon as the counts are reached. The extra time lets late
        // duplicates come in, which would make the lists longer than the cargo.
        pair.RunFor(15);
        EXPECT_TRUE(pair.atServer == cargo && pair.atClient == cargo) << seed;
        EXPECT_TRUE(pair.server->IsOpen() && pair.Client().IsOpen()) << seed;
        EXPECT_EQ(pair.opened, 1) << seed;
    }
}

TEST(Kcp, SequenceNumbersAndTimestampsMayWrap) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        double now = 0;
        const auto network = std::make_shared<MemoryTransport>(seed, [&] { return now; });
        network->Conditions = Storm;
        const std::unique_ptr<Socket> sockets[] = {network->Open({.port = 1}), network->Open({.port = 2})};
        // Both ends must start from the same number. It leaves 71 numbers before the wrap, fewer
        // than the cargo's segments need.
        Kcp ends[] = {{7, MaxDatagramSize, UINT32_MAX - 70}, {7, MaxDatagramSize, UINT32_MAX - 70}};

        const std::vector<Buffer> cargo = Cargo(seed);
        for (const Buffer& message : cargo) ASSERT_TRUE(ends[0].Send(message));
        std::vector<Buffer> arrived;
        // Only the first end sends. It is idle once all is acknowledged, and the receiver hands
        // out its messages before it flushes acknowledgements, so arrived is complete by then.
        for (; now < 60 && !ends[0].IsIdle(); now += Tick) {
            // The clock passes zero during the transfer: at 0.933 seconds the sum is UINT32_MAX +
            // 33, which wraps to 32.
            const uint32_t milliseconds = UINT32_MAX - 900 + static_cast<uint32_t>(now * 1000);
            for (const int i : {0, 1}) {
                while (const auto datagram = sockets[i]->Receive()) ends[i].Input(datagram->bytes, milliseconds);
                while (auto message = ends[i].Receive()) arrived.push_back(std::move(*message));
                ends[i].Flush(milliseconds,
                              [&](Bytes bytes) { sockets[i]->Send({.port = sockets[1 - i]->Port()}, bytes); });
            }
        }
        EXPECT_TRUE(arrived == cargo) << seed;
    }
}

TEST(Kcp, ALimitedReceiverKeepsNothingBeyondItsWindow) {
    Kcp sender(7, MaxDatagramSize), receiver(7, MaxDatagramSize);
    receiver.SetReceiveWindow(2);
    for (uint8_t i = 0; i < 3; ++i) ASSERT_TRUE(sender.Send(Buffer(1000, i)));
    // One flush only, so the segment that the receiver drops is not sent again and its absence can
    // be seen.
    sender.Flush(0, [&](Bytes datagram) { receiver.Input(datagram, 0); });
    std::vector<Buffer> arrived;
    while (auto message = receiver.Receive()) arrived.push_back(std::move(*message));
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1], Buffer(1000, 1));
}

TEST(Link, WhatWasQueuedArrivesBeforeTheDisconnect) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Pair pair(seed, Storm);
        // The first message takes several segments, so a Close that did not wait for them would
        // cut it short.
        const std::vector<Buffer> farewell{Buffer(5000, 1), Buffer(1, 2)};
        for (const Buffer& message : farewell) pair.server->SendReliable(message);
        pair.server->Close();
        EXPECT_TRUE(pair.RunUntil([&] { return pair.Client().IsFinished(); }, 15)) << seed;
        EXPECT_TRUE(pair.atClient == farewell) << seed;
        EXPECT_EQ(pair.Client().Failure(), "") << seed;
    }
}

TEST(Link, APeerThatStopsReadingOrFallsSilentIsDropped) {
    Pair deaf;
    deaf.clientReads = false;
    // The condition itself queues 10,000 bytes per tick, until the backlog makes the server give
    // up on the client.
    EXPECT_TRUE(deaf.RunUntil([&] {
        deaf.server->SendReliable(Buffer(10000));
        return !deaf.server->IsOpen();
    }));
    EXPECT_EQ(deaf.server->Failure(), "the peer does not keep up");

    Pair cut;
    // Far longer than the 45 seconds of silence that the listener allows, so a link with nothing
    // to say must keep itself alive.
    cut.RunFor(100);
    cut.network->Conditions.loss = 1;
    // The checks stand on both sides of the limit: after 43 seconds without a datagram the link is
    // still open, after 46 it has timed out.
    cut.RunFor(43);
    EXPECT_TRUE(cut.server->IsOpen());
    cut.RunFor(3);
    EXPECT_EQ(cut.server->Failure(), "timed out");
}

TEST(Link, APeerWithLimitedInputGetsOnlyMessagesThatFitAndNothingUnreliableThrough) {
    Pair pair;
    pair.server->LimitInput(2);
    // Sent faster than the window takes them: those beyond it are dropped, and sent again once it has room.
    const std::vector<Buffer> small{Buffer(1000, 1), Buffer(2000, 2), Buffer(1000, 3), Buffer(10, 4)};
    for (const Buffer& message : small) pair.Client().SendReliable(message);
    pair.Client().SendUnreliable(Buffer(10));
    pair.RunFor(3);
    EXPECT_EQ(pair.atServer, small);
    // The datagram is discarded and not held back: nothing waits here after three seconds, and
    // only the one sent after the limit is lifted is expected below.
    EXPECT_FALSE(pair.server->ReceiveUnreliable());

    pair.server->LiftInputLimit();
    pair.Client().SendReliable(Buffer(10000));
    pair.Client().SendUnreliable(Buffer(10));
    pair.RunFor(3);
    EXPECT_EQ(pair.atServer.size(), small.size() + 1);
    EXPECT_TRUE(pair.server->ReceiveUnreliable());

    Pair stranger;
    stranger.server->LimitInput(2);
    // Needs three segments where the window has two, so it could never be completed. That counts
    // as malformed input and ends the link at once, while the 2000 bytes above just fit.
    stranger.Client().SendReliable(Buffer(3000));
    stranger.RunFor(1);
    EXPECT_FALSE(stranger.server->IsOpen());
    EXPECT_TRUE(stranger.server->BrokeOnMalformedInput());
    EXPECT_TRUE(stranger.atServer.empty());
}

TEST(Link, SpoofedDatagramsOpenNothingAndEndNothing) {
    Pair pair;
    // Writes the start of a packet by hand and posts it under any sender's address, which a real
    // socket would not allow.
    const auto forge = [&](const Address& from, PacketKind kind, uint64_t token) {
        ByteWriter datagram;
        datagram.Fixed(kind);
        datagram.Fixed(token);
        datagram.Fixed(ProtocolMark);
        pair.network->Post(from, 7777, datagram.Written());
    };
    const Address stranger = Address::Parse("10.0.0.9", 9).value();
    for (const PacketKind kind : {PacketKind::Hello, PacketKind::Confirm, PacketKind::Reliable, PacketKind::Goodbye}) {
        // A packet must have both the peer's address and its token. The three forgeries have only
        // the address, only the token, and neither.
        forge(pair.server->Peer(), kind, pair.server->Token() + 1);
        forge(stranger, kind, pair.server->Token());
        forge(stranger, kind, 12345);
    }
    pair.RunFor(2);
    EXPECT_EQ(pair.opened, 1);
    EXPECT_TRUE(pair.server->IsOpen() && pair.Client().IsOpen());
}

TEST(Link, AClientLearnsAtOnceThatTheServerHasRestarted) {
    Pair pair;
    // The old link and listener go before the new one takes the port. The new one does not know
    // the client's token, and the client must hear of it within two seconds instead of waiting out
    // a long silence.
    pair.server.reset();
    pair.listener.reset();
    pair.listener.emplace(Address{.port = 7777}, 45);
    EXPECT_TRUE(pair.RunUntil([&] { return pair.Client().IsFinished(); }, 2));
}

// A steady clock, so that setting the system's time cannot cause or hide a timeout.
double RealSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Calls `step` with the time until it says that it is done, for two real minutes at most.
bool RunInRealTime(const std::function<bool(double)>& step) {
    for (const double start = RealSeconds(); RealSeconds() < start + 120;) {
        if (step(RealSeconds() - start)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

/// Real UDP. What is sent first crosses a faulty network inside the process, on its way to the real socket.
class StormyUdp final : public Transport {
    class StormySocket final : public Socket {
    public:
        explicit StormySocket(std::unique_ptr<Socket> udp) : udp(std::move(udp)) { storm->Conditions = Storm; }

        // The storm carries the destination in the place of the sender's address, so what survives
        // still knows where to go. Receive forwards it from there, so nothing leaves unless the
        // owner keeps calling Receive.
        void Send(const Address& to, Bytes bytes) override { storm->Post(to, exit->Port(), bytes); }
        std::optional<Datagram> Receive() override {
            while (const auto survivor = exit->Receive()) udp->Send(survivor->from, survivor->bytes);
            // What comes in is not disturbed again: each direction crosses only its sender's
            // storm.
            return udp->Receive();
        }
        std::uint16_t Port() const override { return udp->Port(); }

    private:
        std::unique_ptr<Socket> udp;
        std::shared_ptr<MemoryTransport> storm = std::make_shared<MemoryTransport>(1, RealSeconds);
        // Declared after storm, which must exist before a socket can be opened on it.
        std::unique_ptr<Socket> exit = storm->Open({});
    };

    std::unique_ptr<Socket> Open(const Address& local) override {
        return std::make_unique<StormySocket>(udp.Open(local));
    }

    // Bound while this object is built, before it is installed itself; looked up later, it would
    // be this very transport, and Open would call itself without end.
    Transport& udp = Transport::Current();
};

bool EchoesComeBack(const std::string& host, uint16_t port) {
    Dialer dialer(host, port);
    const std::vector<Buffer> cargo = Cargo(7);
    std::vector<Buffer> echoes;
    bool sent = false;
    RunInRealTime([&](double now) {
        dialer.Receive(now);
        if (Link* link = dialer.Established()) {
            // Runs on each pass once the link is up, but the exchange lets the cargo be sent only
            // the first time.
            if (!std::exchange(sent, true))
                for (const Buffer& message : cargo) link->SendReliable(message);
            Drain(*link, echoes);
            if (echoes.size() >= cargo.size()) link->Close();
        }
        dialer.Flush(now);
        return dialer.Established() && dialer.Established()->IsFinished();
    });
    return echoes == cargo;
}

void ExpectEchoAcrossProcesses(Listener& listener, const std::string& host) {
    // The listener is bound before the fork, so the child can dial at once. It leaves with _exit,
    // which skips the parent's copied exit handlers and buffers and so keeps the test output from
    // being written twice.
    const pid_t child = fork();
    if (child == 0) _exit(EchoesComeBack(host, listener.Port()) ? 0 : 1);

    std::shared_ptr<Link> link;
    EXPECT_TRUE(RunInRealTime([&](double now) {
        for (auto& opened : listener.Receive(now, Room)) link = opened;
        if (link)
            while (const auto message = link->ReceiveReliable()) link->SendReliable(*message);
        listener.Flush();
        return link && link->IsFinished();
    })) << host;
    // Stays nonzero if waitpid fails, and a child that crashes gives a nonzero status too, so zero
    // means that the echoes matched.
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0) << host;
}

TEST(Udp, TwoProcessesTalkOverLoopback) {
    // Port 0 lets the system choose a free one, so runs side by side do not collide; Port() tells
    // the child which it is.
    Listener listener(Address::Parse("127.0.0.1", 0).value(), 45);
    ExpectEchoAcrossProcesses(listener, "127.0.0.1");
    ExpectEchoAcrossProcesses(listener, "localhost");
    // A port in use must be refused and not shared, or two servers would each get part of the
    // datagrams.
    EXPECT_THROW(Listener(Address::Parse("127.0.0.1", listener.Port()).value(), 45), std::runtime_error);
}

TEST(Udp, TwoProcessesTalkThroughAStorm) {
    Transport::Install(std::make_shared<StormyUdp>());
    // The child's goodbye is still in its storm when it exits, so this end goes by the silence.
    Listener listener(Address::Parse("127.0.0.1", 0).value(), 8);
    ExpectEchoAcrossProcesses(listener, "127.0.0.1");
}

TEST(Udp, TwoProcessesTalkOverIpv6) {
    std::optional<Listener> listener;
    try {
        // A machine without IPv6 fails here, which skips the test and does not count against the
        // code.
        listener.emplace(Address::Parse("::1", 0).value(), 45);
    } catch (const std::runtime_error& error) {
        GTEST_SKIP() << error.what();
    }
    ExpectEchoAcrossProcesses(*listener, "::1");
}

}
}
