/*
 * Runs server, backend and captains in one process: HTTP requests go through a mailroom into the
 * fake transport, game traffic through an in-memory network. On each presented frame the answers
 * that have come due are released before the captains are updated. Accounts are enlisted first and
 * connected afterwards, since connecting looks up the access token that enlisting stored. At the
 * end the held answers go out before the host stops, and frames keep running for a while so that
 * its requests can finish.
 */
#include "support/ServerScenario.h"

#include "app/StartupHooks.h"
#include "engine/core/Scene.h"
#include "engine/net/Manager.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcWorldManager.h"

namespace Galeborne::Testing {

using namespace Online;

/// Stands between the server and the fake transport, and keeps chosen answers back after the backend has acted.
class ServerScenario::Mailroom : public Http::Transport {
public:
    explicit Mailroom(std::shared_ptr<FakeHttp> http) : http(std::move(http)) {}

    void Begin(const std::shared_ptr<Http::Exchange>& exchange) override {
        http->Begin(exchange);
        // Looked at only after the inner transport has run, so the request has its effect either
        // way. Taking the response out leaves the exchange unanswered for whoever waits on it.
        // With 5 seconds of holding, an exchange begun at 100 is due at 105; with the default of
        // infinity it never comes due by itself.
        if (heldPiece && Text::Contains(exchange->request.url, *heldPiece))
            held.push_back({exchange, std::exchange(exchange->response, std::nullopt),
                            Clock::PreciseUnscaledTime() + heldSeconds});
    }

    /// Lets go of those held since long enough.
    void ReleaseDue() {
        const double now = Clock::PreciseUnscaledTime();
        std::erase_if(held, [now](Held& answer) {
            if (answer.due > now) return false;
            answer.exchange->response = std::move(answer.response);
            return true;
        });
    }

    // Ends the holding as well as letting go: with no piece set, requests begun later keep their
    // answers.
    void Release() {
        heldPiece.reset();
        for (Held& answer : std::exchange(held, {})) answer.exchange->response = std::move(answer.response);
    }

    // Unset means that nothing is held. The piece may stand anywhere in the URL.
    std::optional<std::string> heldPiece;
    double heldSeconds = Math::Infinity;

private:
    struct Held {
        std::shared_ptr<Http::Exchange> exchange;
        std::optional<Http::Response> response;
        double due;
    };

    std::shared_ptr<FakeHttp> http;
    std::vector<Held> held;
};

ServerScenario::ServerScenario()
    : EngineTest({}, App::ServerHooks()),
      network(std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime)),
      mailroom(std::make_shared<Mailroom>(http)) {
    // Both transports are in place before the server starts, so that its first requests and
    // sockets already go through them.
    Http::SetTransport(mailroom);
    Net::Transport::Install(network);
    StartServer();
    Engine::Presenting.Subscribe(this, [this] {
        mailroom->ReleaseDue();
        for (ScriptedCaptain& captain : captains) captain.Update();
    });
}

ServerScenario::~ServerScenario() {
    // The last saves need the backend, which goes before the engine does.
    ReleaseAnswers();
    Net::Manager::Instance()->StopHost();
    // Stopping may begin requests, and these need frames to finish. The subscription and the
    // network therefore go only after this.
    RunFor(0.5);
    Engine::Presenting.Unsubscribe(this);
    Net::Transport::Install(nullptr);
}

void ServerScenario::StartServer() {
    NetworkNpcWorldManager::Instance()->SetEnabled(false);
    Net::Manager::Instance()->StartServer();
}

void ServerScenario::CrashServer() {
    captains.clear();
    Http::Reset();
    // Takes whatever the shutdown sends, so none of it reaches the backend, whose accounts stay as
    // the crash found them. The mailroom returns before the next start, which uses the same data
    // folder.
    Http::SetTransport(std::make_shared<FakeHttp>());
    Engine::Shutdown();
    Http::SetTransport(mailroom);
    Engine::Start({.dataFolder = dataFolder.Path()}, App::ServerHooks());
}

// The reference points into a map, so it stays valid while other captains are enlisted.
const AuthResult& ServerScenario::Enlist(const std::string& name, const Berth& berth) {
    const AuthResult& account = accounts[name] = backend.Register(name);
    if (berth.veteran) {
        backend.Operate({"set-level", name, "9"});
        backend.Operate({"set-created", name, "2026-01-01"});
    }
    const WorldState world{
        .mapId = berth.map, .positionX = berth.x, .positionY = 0.52f, .positionZ = berth.z, .healthRatio = 1};
    // A negative result counts as a refusal. Throwing ends the test here, before a captain could
    // start from the wrong place.
    if (Await(HttpEconomyAuthority::SaveServerWorldAsync(account.PlayerId, world)) < 0)
        throw std::runtime_error("the backend did not take the berth");
    return account;
}

ScriptedCaptain& ServerScenario::Connect(const std::string& name, CaptainOptions options) {
    // Throws for a name that was not enlisted. The captains live in a list, so references handed
    // out earlier survive later joins and the removal of others.
    return captains.emplace_back(accounts.at(name).AccessToken, std::move(options));
}

ScriptedCaptain& ServerScenario::Rejoin(const std::string& name) {
    ScriptedCaptain& captain = Connect(name);
    // The islands' owners close the initial state.
    if (!RunUntil([&] { return captain.Count<TargetTowerOwnership>() > 0; }))
        throw std::runtime_error(name + " did not get to sea");
    return captain;
}

ScriptedCaptain& ServerScenario::Join(const std::string& name, const Berth& berth) {
    Enlist(name, berth);
    return Rejoin(name);
}

void ServerScenario::Kill(const ScriptedCaptain& captain) {
    // Compared by address, so just this captain goes, even if another has the same account. The
    // reference passed in must not be used afterwards.
    captains.remove_if([&](const ScriptedCaptain& each) { return &each == &captain; });
}

NetworkPlayerAvatar& ServerScenario::ShipOf(const ScriptedCaptain& captain) {
    return *Handle(Net::Server::Find<NetworkPlayerAvatar>(captain.ShipId()));
}

const std::string& ServerScenario::PlayerId(const std::string& name) const {
    return accounts.at(name).PlayerId;
}

int64_t ServerScenario::Gold(const std::string& name) {
    return Await(HttpEconomyAuthority::GetServerEconomyAsync(PlayerId(name))).value().gold;
}

void ServerScenario::PopulateSeas() {
    NetworkNpcWorldManager::Instance()->SetEnabled(true);
}

NetworkNpcAvatar& ServerScenario::MoorPirate(const ScriptedCaptain& near, World::NpcArchetype type) {
    auto& npc = *Scene::Instantiate(NetworkNpcProtocol::Template)->Get<NetworkNpcAvatar>();
    // The offset is along x alone: near a captain at (20, 0, 0) the pirate lies at (17, 0, 0). It
    // is disabled before it is spawned, so it is idle from the start.
    npc.Configure(near.State().mapId, "Korsan", type, near.Position() - Vec3(3, 0, 0));
    npc.SetEnabled(false);
    Net::Server::Spawn(npc);
    return npc;
}

void ServerScenario::HoldAnswers(std::string urlPiece, double seconds) {
    mailroom->heldPiece = std::move(urlPiece);
    mailroom->heldSeconds = seconds;
}

void ServerScenario::ReleaseAnswers() {
    mailroom->Release();
}

}
