/*
 * Checks that a pirate's name plate goes away while a window or blocking dialog covers the game
 * and comes back afterwards. The real client runtime is joined to a Listener through an in-memory
 * network, and the test plays the server: it answers the handshake, sends a spawn call, then opens
 * and closes three covers in turn. Both ends move on in Exchange, so a change shows only after it
 * has run.
 */
#include "online/session/NetworkNpcView.h"

#include "engine/graphics/Camera.h"
#include "engine/net/Client.h"
#include "engine/net/Frames.h"
#include "engine/net/Listener.h"
#include "engine/net/Manager.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/Pose.h"
#include "online/backend/GameSession.h"
#include "online/session/AuthMessages.h"
#include "online/session/NetworkBootstrap.h"
#include "online/session/NetworkNpcProtocol.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/QuestManager.h"
#include "support/GuiTest.h"
#include "ui/shell/ModalPanelCoordinator.h"

namespace Galeborne::Online {
namespace {

using namespace Net;

/// A dialog that holds the whole game while it is shown.
class Blocking final : public Component {
public:
    bool shown = false;

private:
    void OnCreate() override {
        // The dialog is registered once with a predicate, so a test only has to flip the field.
        UI::ModalPanelCoordinator::AddBlockingDialog(*this, [this] { return shown; });
    }
};

/// The game's own client, signed in, beside the captain's ship, and a server at the other end that says no more than
/// it is told.
class NpcPlates : public Testing::GuiTest {
protected:
    NpcPlates() {
        // The camera looks straight down from a height of 60, which keeps a pirate near the origin
        // in view.
        camera.Owner().SetPose({0, 60, 0}, Math::Euler(90, 0, 0));
        // The transport goes in before the runtime is created, so that the client connects through
        // memory.
        Transport::Install(network);
        NetworkBootstrap::CreateRuntime();
        GameSession::Begin({.Success = true, .PlayerId = "rauf", .Nickname = "rauf", .AccessToken = "token"});
        listener.emplace(Address{.port = Manager::Instance()->Config.Port}, 45);
        while (!link) Exchange();
        // The loop above ends only when the listener has opened a link, so there is one to answer
        // on.
        link->SendReliable(HandshakeFrame(AuthResponse{.Success = true}));
        Exchange();
    }
    // The transport is global, and the next test must not inherit this network.
    ~NpcPlates() override { Transport::Install(nullptr); }

    // One round of both ends: the server's queued messages go out, the client runs a frame, then
    // new links are accepted. Whatever the client sent is read and dropped, as this server reacts
    // to none of it.
    void Exchange() {
        listener->Flush();
        RunFrame();
        for (const auto& opened : listener->Receive(Clock::PreciseUnscaledTime(), 1)) link = opened;
        while (link && link->ReceiveReliable()) {
        }
    }

    void SpawnPirate(const std::string& name, Vec3 position) {
        const Placement placement{.pose = {.position = position}};
        const NetworkNpcProtocol::State state{.npcName = name};
        link->SendReliable(
            CallFrame(Frame::Spawn, 3, Encode(std::string(NetworkNpcProtocol::Template), false, placement, state)));
        // The spawn needs a few rounds to arrive and to draw its plate.
        for (int frame = 0; frame < 4; ++frame) Exchange();
    }

    std::shared_ptr<MemoryTransport> network = std::make_shared<MemoryTransport>(1, Clock::PreciseUnscaledTime);
    Camera& camera = Scene::Create("Camera").Add<Camera>();
    Entity& ship = Scene::Create("PlayerShip");
    // Optional because the port comes from the Manager, which is there only after CreateRuntime
    // has run in the constructor body.
    std::optional<Listener> listener;
    std::shared_ptr<Link> link;
};

TEST_F(NpcPlates, APiratesPlateHidesWhileAWindowOrABlockingDialogIsOpen) {
    SpawnPirate("Mercan Bekçisi", {8, 0, 0});
    ASSERT_TRUE(Find("Mercan Bekçisi"));
    auto& journal = ship.Add<Quests::QuestManager>();
    auto& rewards = ship.Add<Quests::DailyLoginRewardsHud>();
    auto& dialog = Scene::Create("Dialog").Add<Blocking>();
    const std::pair<std::string_view, std::function<void(bool)>> covers[] = {
        {"quest journal", [&](bool open) { open ? journal.OpenJournal() : journal.CloseJournal(); }},
        {"daily rewards", [&](bool open) { open ? rewards.Open(false) : rewards.Close(); }},
        {"lost connection", [&](bool open) { dialog.shown = open; }}};
    // The plate must return after each cover, which also means that the next one starts from a
    // visible plate.
    for (const auto& [cover, open] : covers) {
        open(true);
        Exchange();
        EXPECT_FALSE(Find("Mercan Bekçisi")) << cover;
        open(false);
        Exchange();
        EXPECT_TRUE(Find("Mercan Bekçisi")) << cover;
    }
}

}
}
