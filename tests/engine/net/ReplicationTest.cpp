/*
 * Runs a server and a client in one scene over an in-memory transport and checks what passes
 * between them: calls, state, visibility, players, refused connections and poses. A Bell counts
 * what reaches it, so a test acts on the server's original or the client's copy, lets frames run,
 * and then compares the counters on both sides. The two sides hold separate objects that share a
 * network id, except on a host, where one object serves both.
 */
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "engine/net/Interest.h"
#include "engine/net/Manager.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/Replica.h"
#include "engine/net/Server.h"
#include "support/EngineTest.h"

namespace Galeborne::Net {
namespace {

// clang-format off
struct CmdRing { int times; };
struct CmdMisbehave { std::string how; };
struct TargetRung {};
struct RpcChime {};
// clang-format on

struct BellProtocol {
    static constexpr std::string_view Template = "Test/Bell";
    struct State {
        int rings = 0;
        int room = 0;
    };
    using Commands = MessageList<CmdRing, CmdMisbehave>;
    using Replies = MessageList<TargetRung>;
    using Broadcasts = MessageList<RpcChime>;
};

class Bell : public Replica<Bell, BellProtocol> {
public:
    using Replica::Send;
    using Replica::SendCall;
    using Replica::state;

    void On(CmdRing command) {
        state.rings += command.times;
        Send(TargetRung{});
    }
    void On(const CmdMisbehave& command) {
        if (command.how == "throw") throw std::runtime_error("cracked");
        if (command.how == "disconnect") OwnerConnection()->Disconnect();
        // The bell may be gone after this call, and the check that follows reads only the command,
        // not a member.
        if (command.how == "destroy") Server::Destroy(*this);
        if (command.how == "stop") Manager::Instance()->StopServer();
    }
    // Records the state as it stood when the reply was handled: the new ring count shows that the
    // state came first, and -1 that no reply came.
    void On(TargetRung) { ringsAtReply = state.rings; }
    void On(RpcChime) { ++chimes; }
    // Counts only synchronisations that changed the rings, so one that changed nothing but the
    // room leaves the counter alone.
    void OnSynchronised(const State& previous) override { changes += previous.rings != state.rings; }
    void OnLocalPlayerStart() override { ++localStarts; }

    int ringsAtReply = -1, chimes = 0, changes = 0, localStarts = 0;
};

// Compares the room of the connection's own bell with that of the object. A connection without a
// bell for its player sees nothing.
class SameRoom : public Interest {
    bool Sees(const Connection& connection, const Networked& object) const override {
        const auto* own = dynamic_cast<const Bell*>(connection.Player());
        return own && own->state.room == dynamic_cast<const Bell&>(object).state.room;
    }
};

/// Never gives its verdict to the connection, but tells the client that it is in.
class Doorman : public Authenticator {
    void OnServerConnection(Connection&) override {}
    void OnClientConnection() override { AdmitClient(); }
};

class Belfry : public Manager {
public:
    Handle<Networked> kept;
    bool keepPlayers = false;
    int clientDisconnects = 0;

private:
    void OnServerDisconnected(Connection& connection) override {
        if (!keepPlayers) return;
        // The player is read before it is detached, as the connection no longer leads to it
        // afterwards.
        kept = connection.Player();
        Server::DetachPlayer(connection);
    }
    void OnPlayerRequested(Connection& connection) override {
        // The handle is empty until a player has been kept, so a first connection gets its player
        // from the base class.
        kept ? Server::AttachPlayer(connection, *kept) : Manager::OnPlayerRequested(connection);
    }
    void OnClientDisconnected() override { ++clientDisconnects; }
};

/// A server and a client that share a scene, but no objects.
class Replication : public Testing::EngineTest {
protected:
    Replication() {
        Transport::Install(network);
        Scene::RegisterTemplate("Test/Bell", [](Entity& entity) { entity.Add<Bell>(); });
        manager.Config.PlayerTemplate = "Test/Bell";
    }

    // Returns the client's copy, not the server's original. A test may have started the server and
    // spawned objects before this, and those must outlive the second StartServer.
    Bell& Connect() {
        manager.StartServer();
        manager.StartClient();
        EXPECT_TRUE(RunUntil([] { return Client::LocalPlayer() != nullptr; }));
        return *Handle(dynamic_cast<Bell*>(Client::LocalPlayer()));
    }
    static Bell& Spawn(int room = 0) {
        Bell& bell = *Scene::Instantiate("Test/Bell")->Get<Bell>();
        // The room is set before the spawn, so that an interest that judges the new object sees
        // the right one.
        bell.state.room = room;
        Server::Spawn(bell);
        return bell;
    }
    // Null while the client has no copy, which the visibility test uses as its sign that a bell is
    // hidden.
    static Bell* CopyOf(const Bell& bell) { return Client::Find<Bell>(bell.NetworkId()); }

    std::shared_ptr<MemoryTransport> network = std::make_shared<MemoryTransport>(3, Clock::PreciseUnscaledTime);
    Belfry& manager = Scene::Create("Network").Add<Belfry>();
};

TEST_F(Replication, OnlyTheOwnersCommandsRunAndStateComesBeforeTheReply) {
    Bell& own = Connect();
    Bell& foreign = Spawn();
    RunFor(0.3);
    own.Send(CmdRing{3});
    // The client does not own this bell. Had the server run the command, foreign.state.rings would
    // be 5 and not 0.
    CopyOf(foreign)->SendCall(CallKind::Command, BellProtocol::Commands::Pack(CmdRing{5}));
    foreign.Send(RpcChime{});
    // This bell has no owner to receive a reply, so the copy must keep its -1 although the
    // broadcast reaches it.
    foreign.Send(TargetRung{});
    RunFor(0.3);

    EXPECT_EQ(own.ringsAtReply, 3);
    EXPECT_EQ(own.changes, 1);
    EXPECT_EQ(foreign.state.rings, 0);
    EXPECT_EQ(CopyOf(foreign)->chimes, 1);
    EXPECT_EQ(CopyOf(foreign)->ringsAtReply, -1);
}

TEST_F(Replication, VisibilityChangesOnlyOnARebuildAndBringsTheFullState) {
    manager.StartServer();
    Server::SetInterest(&manager.Owner().Add<SameRoom>());
    Bell& near = Spawn(0);
    Bell& far = Spawn(1);
    Bell& own = *Server::Find<Bell>(Connect().NetworkId());
    // A handle and not a pointer, because the copy is to vanish and the test asks whether it did.
    const Handle<Bell> nearCopy = CopyOf(near);
    // The player has moved to the far bell's room, but until the rebuild the near bell stays
    // visible and the far one hidden.
    own.state.room = 1;
    far.state.rings = 7;
    RunFor(0.3);
    EXPECT_TRUE(nearCopy && !CopyOf(far));

    Server::RebuildObservers();
    // Back to the value that was last published: the newcomer must still hear of it.
    far.state.rings = 0;
    RunFor(0.3);
    EXPECT_FALSE(nearCopy);
    EXPECT_EQ(CopyOf(far)->state.rings, 0);
    // The copy begins with 0 rings, hears of 7 and then of 0 again, which makes two changes.
    EXPECT_EQ(CopyOf(far)->changes, 2);
}

TEST_F(Replication, ADetachedPlayerIsHandedToTheNextConnection) {
    manager.keepPlayers = true;
    Bell& first = Connect();
    // Taken while the client still runs, since the copy behind first must not be used once the
    // client has stopped.
    const NetId id = first.NetworkId();
    // The client stops right after this, yet the command must still arrive: the next owner finds
    // the 4 rings.
    first.Send(CmdRing{4});
    manager.StopClient();
    RunFor(1);
    ASSERT_TRUE(manager.kept);
    EXPECT_EQ(manager.kept->OwnerConnection(), nullptr);

    const Bell& second = Connect();
    EXPECT_EQ(second.NetworkId(), id);
    EXPECT_EQ(second.state.rings, 4);
    EXPECT_EQ(second.localStarts, 1);
}

TEST_F(Replication, AHandlerMayEndItsConnectionItsObjectOrTheServer) {
    for (const std::string how : {"throw", "disconnect", "destroy", "stop"}) {
        Bell& own = Connect();
        const Handle<Bell> original = Server::Find<Bell>(own.NetworkId());
        own.Send(CmdMisbehave{how});
        // Follows the misbehaviour at once, so that a further command is under way when its bell,
        // connection or server is gone.
        own.Send(CmdRing{1});
        RunFor(1);
        EXPECT_FALSE(original) << how;
        EXPECT_EQ(Client::LocalPlayer(), nullptr) << how;
        // Destroying the bell takes the player but leaves the connection up; the other three end
        // the connection too.
        EXPECT_EQ(Client::Active(), how == "destroy") << how;
        manager.StopClient();
    }
    EXPECT_EQ(CountLogged("cracked"), 1);
}

TEST_F(Replication, NothingOfTheGamePassesBeforeTheAuthenticatorAccepts) {
    manager.SetAuthenticator(&manager.Owner().Add<Doorman>());
    manager.StartServer();
    manager.StartClient();
    // The client thinks itself admitted and goes on, which the server answers by ending the
    // connection, without having spawned a player.
    EXPECT_TRUE(RunUntil([] { return !Client::Active(); }, 2));
    EXPECT_EQ(Server::SpawnedCount(), 0U);
    EXPECT_EQ(CountLogged("before the handshake was over"), 1);
}

TEST_F(Replication, AFailedAttemptReportsADisconnect) {
    // No server is running yet, so the attempt stays pending until the client gives up within the
    // 8 seconds.
    manager.StartClient();
    EXPECT_TRUE(Client::Active() && !Client::Connected());
    RunFor(8);
    EXPECT_FALSE(Client::Active());

    // With no places at all the server turns the client away. This and the unanswered attempt each
    // report one disconnect, hence 2.
    manager.Config.MaxConnections = 0;
    manager.StartServer();
    manager.StartClient();
    RunFor(1);
    EXPECT_FALSE(Client::Active());
    EXPECT_EQ(manager.clientDisconnects, 2);
}

TEST_F(Replication, OnAHostACommandRunsAtOnceOnTheOneObject) {
    manager.StartHost();
    ASSERT_TRUE(RunUntil([] { return Client::LocalPlayer() != nullptr; }));
    auto& own = dynamic_cast<Bell&>(*Client::LocalPlayer());
    own.Send(CmdRing{2});
    // No frame has run since Send, so the command must have been carried out within that call.
    EXPECT_TRUE(own.IsServer() && own.state.rings == 2);
    RunFor(0.3);
    EXPECT_EQ(own.ringsAtReply, 2);
    EXPECT_EQ(own.changes, 1);
    EXPECT_EQ(Scene::All<Bell>().size(), 1U);
}

TEST_F(Replication, PosesGlideSnapAndRestOverABadNetwork) {
    Connect();
    Bell& original = Spawn();
    RunFor(0.3);
    const Entity& copy = CopyOf(original)->Owner();
    Entity& ship = original.Owner();
    network->Conditions = {.loss = 0.25, .duplication = 0.25, .delay = 0.25, .jitter = 0.1};

    // Eastward along z = 0, then put on z = 100, from where it sails on.
    bool arrived = false;
    // The 900 frames make 15 seconds, with the teleport halfway. By then the ship has sailed 450 *
    // 0.1337, about 60 units.
    for (int frame = 0; frame < 900; ++frame) {
        if (frame == 450) original.Teleport({-100, 0, 100}, Math::Euler(0, 33, 0));
        ship.SetPosition(ship.Position() + Vec3(0.1337f, 0, 0));
        const float before = copy.Position().x;
        RunFrame(1.0 / 60);

        const bool jumped = !arrived && copy.Position().z == 100;
        arrived = arrived || jumped;
        // The exact comparison forbids any glide between z = 0 and z = 100, and any late pose that
        // would take the copy back after the jump.
        ASSERT_EQ(copy.Position().z, arrived ? 100 : 0) << frame;
        // Lost and late packets may set the copy back by 0.3 at most. The frame of the jump is
        // exempt, as x falls there from about 60 to about -100.
        if (!jumped) ASSERT_GT(copy.Position().x, before - 0.3f) << frame;
    }
    // The ship makes about 8 units a second, so 6 units allow the copy a lag of some three
    // quarters of a second.
    EXPECT_NEAR(copy.Position().x, ship.Position().x, 6);
    RunFor(5);
    // At rest the copy must match exactly despite the losses. A teleport that never arrived would
    // pass the loop but fail here.
    EXPECT_EQ(copy.Position(), ship.Position());
    EXPECT_EQ(copy.Rotation(), ship.Rotation());
}

TEST_F(Replication, SteadyMotionIsShownEvenlyBetweenTicks) {
    Connect();
    Bell& original = Spawn();
    RunFor(3);
    const Entity& copy = CopyOf(original)->Owner();
    for (int frame = 0; frame < 400; ++frame) {
        original.Owner().SetPosition(original.Owner().Position() + Vec3(0.1f, 0, 0));
        const float before = copy.Position().x;
        RunFrame(1.0 / 60);
        // The first 61 frames, about a second, are left out while the copy gets under way. After
        // that each frame must move it by 0.07 to 0.13.
        if (frame > 60) ASSERT_NEAR(copy.Position().x - before, 0.1f, 0.03f) << frame;
    }
}

}
}
