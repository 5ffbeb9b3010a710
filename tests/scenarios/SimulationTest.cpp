// The real server and backend under random players, lost connections, backend faults and crashes. Everything follows
// from the seed. GALEBORNE_SEEDS=17 replays one, and GALEBORNE_SEEDS=1-500 plays a range.

#include "engine/core/Process.h"
#include "engine/io/Files.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "support/BackendFaults.h"
#include "support/RandomCaptain.h"
#include "support/RewardAudit.h"
#include "support/ServerScenario.h"

#include <fmt/format.h>

namespace Galeborne::Online {
namespace {

using namespace Testing;

// Together these give 3 x 14 = 42 mishaps for each seed.
constexpr int Players = 8;
constexpr int ServerLives = 3;
constexpr int MishapsPerLife = 14;

/// Carries requests to the backend and back with delays, so that answers overtake each other, and with its faults.
class FaultyRoad final : public Http::Transport {
public:
    // The faults and the delays draw from two streams with different seeds, so a draw in one does
    // not shift the other.
    FaultyRoad(TestBackend& backend, uint64_t seed) : faults(seed), backend(backend), random(~seed) {}

    // Both legs of the journey can be delayed. The backend does its work when the first leg
    // arrives, and the caller gets the answer when the second does. Each step holds the exchange
    // by shared pointer, so it lives until its answer is delivered.
    void Begin(const std::shared_ptr<Http::Exchange>& exchange) override {
        Later([this, exchange] {
            const auto [fault, reachesService] = faults.Decide();
            // A fault can strike on either side of the backend. If the request does not reach the
            // service, nothing was done and Spoil gets no answer. If it does, the work is done
            // even when the caller is then given a spoiled answer.
            const auto answer =
                faults.Spoil(fault, reachesService ? std::optional(backend.Answer(exchange->request)) : std::nullopt);
            Later([exchange, answer] {
                // An exchange that already has a response keeps it.
                if (!exchange->response) exchange->response = answer;
            });
        });
    }

    // Runs the steps that are due, earliest first, and those of the same instant in the order they
    // were added. Each is taken out of the map before it runs, because it may add another. A
    // request without delay on either leg is therefore answered within one call.
    void Work(double /*maxSeconds*/) override {
        while (!due.empty() && due.begin()->first <= Clock::UtcNow()) due.extract(due.begin()).mapped()();
    }

    BackendFaults faults;

private:
    void Later(std::function<void()> step) {
        // Int leaves out its upper bound, as the index into players in CauseMishap needs, so one
        // leg in ten is held up, by less than half a second. A request held for 0.4 seconds is
        // overtaken by those sent just after it.
        const double delay = random.Int(0, 10) == 0 ? random.Float(0, 0.5f) : 0;
        due.emplace(Clock::UtcNow().AddSeconds(delay), std::move(step));
    }

    TestBackend& backend;
    RandomStream random;
    std::multimap<DateTime, std::function<void()>> due;
};

/// The outbox goes by the age of its files, which no seed decides. Running before it, this makes them all equally old.
class OutboxDater final : public Component {
    // The empty time is the file clock's epoch, the same for each file on each frame, so the real
    // time of writing no longer decides the order.
    void OnFrame() override {
        for (const Files::Path& file : Files::ListOldestFirst(Engine::DataFolder() / "server-pvp-outbox", "", ".json"))
            std::filesystem::last_write_time(file, {});
    }
};

// One whole game made from a seed: the constructor enlists the captains, and Play takes them
// through the server's lives, the recovery and the final audit. It is a fixture built by hand, so
// that a test can make several and read the audit afterwards.
class Voyage final : public ServerScenario {
public:
    explicit Voyage(uint64_t seed) : random(seed), road(std::make_shared<FaultyRoad>(backend, seed)) {
        // Seeds the shared generator too, so that game code drawing from it also follows the seed.
        // The order of draws from this stream is part of what a seed means: one draw more or fewer
        // here changes the whole voyage.
        Random::Seed(random.Bits());
        for (int number = 0; number < Players; ++number) {
            const std::string name = fmt::format("Reis{}", number);
            const AuthResult& account = Enlist(name);
            for (const char* item : {"gold", "pearls", "iron", "green_map"})
                backend.Operate({"grant", name, item, "500"});
            // The captain's clock captures this, so the voyage must stay where it was built. Each
            // captain also gets a stream of its own.
            players.emplace_back(account.AccessToken, CaptainOptions{.clock = [this] { return now; }}, random.Bits());
        }
    }

    /// Gives a fingerprint of all that happened. Throws at the first broken promise.
    size_t Play() {
        for (int life = 0; life < ServerLives; ++life) {
            ReplaceServer();
            for (int mishap = 0; mishap < MishapsPerLife; ++mishap) {
                // Mishaps pile up: a storm or a backend fault goes on while the next one strikes,
                // until something sets it anew.
                Sail(random.Float(0.1f, 5));
                CauseMishap();
            }
        }
        Recover();
        GoHome();
        // Taken once the journals are empty, so no late entry can be missed. The standard promises
        // equal hashes only within one run of the program, so compare fingerprints there and not
        // between builds.
        return std::hash<std::string>()(Books());
    }

    RewardAudit audit{dataFolder.Path()};

private:
    // GoogleTest leaves this body pure virtual. An empty one lets the class be created directly.
    void TestBody() override {}

    void Require(bool condition, std::string_view promise) const {
        if (condition) return;
        // Shows at most the last 60 log lines. The minimum is needed because a span may not be
        // asked for more than it has: with 25 lines logged, it takes 25.
        const auto lines = std::span(logged).last(std::min<size_t>(logged.size(), 60));
        throw std::runtime_error(fmt::format("{}, after:\n{}", promise, fmt::join(lines, "\n")));
    }

    // The order matters. The old server goes first, then the captains' sessions, and only then are
    // their positions written, so that nothing of the old life overwrites them. The faults are off
    // and the road is in place before the new server sends its first requests.
    void ReplaceServer() {
        CrashServer();
        for (int number = 0; number < Players; ++number) {
            using namespace BackendRequest;
            players[number].Vanish();
            const std::string path = "/api/server/world/" + PlayerId(fmt::format("Reis{}", number));
            // Goes straight to the backend and not by the road, so neither a delay nor a fault can
            // keep a captain from his berth.
            backend.Answer(AsServer(Put(path, RandomCaptain::Berth(number))));
        }
        // Created before StartServer, to come ahead of the outbox that the server brings.
        Scene::Create("Outbox dater").Add<OutboxDater>();
        // A server that cannot load the islands stops, and that is tested elsewhere.
        road->faults.Set(BackendFault::None);
        Http::SetTransport(road);
        StartServer();
        PopulateSeas();
        Sail(1.5);
    }

    void CauseMishap() {
        constexpr Net::NetworkConditions Storm{.loss = 0.25, .duplication = 0.1, .delay = 0.25, .jitter = 0.1};
        // Drawn even for the mishaps that need no victim, so each mishap begins with the same two
        // draws.
        RandomCaptain& victim = players[random.Int(0, Players)];
        // Of eight equal chances, five have a case of their own and the other three set one of the
        // faults 1 to 4. Clear skies and a working backend are among the outcomes, so trouble can
        // also end in mid-voyage.
        switch (random.Int(0, 8)) {
        case 0: return victim.Leave();
        case 1: return victim.Vanish();
        case 2: return victim.SignInAgain();
        case 3: network->Conditions = random.Int(0, 2) == 0 ? Storm : Net::NetworkConditions{}; return;
        case 4: return road->faults.Set(BackendFault::None);
        default: return road->faults.Set(static_cast<BackendFault>(random.Int(1, 5)), random.Float(0.1f, 1.3f));
        }
    }

    void Recover() {
        road->faults.Set(BackendFault::None);
        network->Conditions = {};
        // The first round tests the sessions as the mishaps left them, the second tests fresh ones
        // after all captains have vanished. The guns are tried only in the first, because gunners
        // is never emptied and would satisfy a second try at once.
        for (const bool anew : {false, true}) {
            for (RandomCaptain& player : players) {
                if (anew) player.Vanish();
                player.BeginTrial();
            }
            Require(SailUntil([&] { return std::ranges::all_of(players, &RandomCaptain::PassedTrial); }),
                    "every captain can sail and chat");
            if (!anew) Require(SailUntil([&] { return FireEveryCaptainsGuns(); }), "every captain can fire");
        }
    }

    /// Each gets a pirate alongside until it is hit. True when all have hit one.
    bool FireEveryCaptainsGuns() {
        // Runs once a frame as the condition of SailUntil. A hit is noted before the pirate is
        // destroyed, so one landing on the thirtieth frame still counts. On each such frame all
        // targets are dropped and the loop below orders new ones, since an order may be lost or
        // refused.
        std::erase_if(targets, [&](const auto& target) {
            const auto& [number, pirate] = target;
            if (pirate &&
                pirate->ContributionOf(players[number].Session() ? players[number].Session()->ShipId() : 0) > 0)
                gunners.insert(number);
            if (pirate && Clock::FrameCount() % 30 == 0) Net::Server::Destroy(*pirate);
            return Clock::FrameCount() % 30 == 0;
        });
        for (int number = 0; number < Players; ++number) {
            ScriptedCaptain* captain = players[number].Session();
            // Passes over captains without a session for now, those who have hit, and those whose
            // pirate is still afloat.
            if (!captain || gunners.contains(number) || targets.contains(number)) continue;
            targets[number] = &MoorPirate(*captain);
            captain->Send(CmdRequestNpcBroadside{targets[number]->NetworkId(), 0, false});
        }
        return gunners.size() == Players;
    }

    void GoHome() {
        // Captains leave before anything is awaited, so that no new reward can arise. The books
        // are compared last, because a payment still under way would look like a discrepancy.
        for (RandomCaptain& player : players) player.Leave();
        players.clear();
        Require(SailUntil([&] { return audit.ReadJournals() == 0; }), "both journals drain");
        Require(SailUntil([] {
                    return Net::Server::Connections().empty() && !Scene::First<NetworkPlayerAvatar>() &&
                           Http::InFlight() == 0;
                }),
                "nothing is left of captains who have gone");
        backend.service.Transact([&](LocalBackend::Context& context) {
            const auto discrepancies = audit.Discrepancies(context.database);
            Require(discrepancies.empty(), Text::Join(discrepancies, "\n"));
        });
    }

    void Sail(double seconds) {
        for (const double end = now + seconds; now < end;) Step();
    }

    // Tests the condition before each step, so one that already holds costs no frame. Gives up
    // after 180 seconds of voyage time.
    bool SailUntil(const std::function<bool()>& condition) {
        for (const double end = now + 180; !condition(); Step())
            if (now > end) return false;
        return true;
    }

    void Step() {
        // Moves first, so that captains who read this clock during the frame see the new time.
        now += FrameSeconds;
        RunFrame();
        for (RandomCaptain& player : players) player.Update();
        // Read on each frame and not just at the end, when the journals have to be empty and no
        // longer tell what passed through them.
        audit.ReadJournals();

        // An exception is accepted only if a backend fault accounts for it. Otherwise its own text
        // becomes the broken promise.
        for (const std::string& exception : TakeExceptions()) Require(BackendFaults::Explain(exception), exception);
        std::set<std::string> accounts;
        for (const auto* ship : Scene::All<NetworkPlayerAvatar>()) {
            // Only the server's avatars count, as another copy of the same ship would look like a
            // second one.
            if (!ship->IsServer()) continue;
            const Vec3 position = ship->Owner().Position();
            // The insertion fails if the account is already in the set, which is built anew on
            // each step.
            Require(accounts.insert(ship->PlayerId()).second, "no account has two ships");
            Require(std::abs(position.x) <= 180 && std::abs(position.z) <= 180, "a ship stays within its map");
            Require(ship->NormalizedHealth() >= 0 && ship->NormalizedHealth() <= 1, "health is a fraction");
        }
        // Goes on where the last step stopped, so each log line is checked once.
        for (; linesRead < logged.size(); ++linesRead)
            Require(!Text::Contains(logged[linesRead], "[SECURITY] disconnect"), "no honest captain is thrown out");
    }

    // Joins ledger, documents and audit events into one text. The rows come in the order they are
    // read, so the same rows written in another order give another fingerprint. In SQL a null part
    // makes the whole null, so each table needs a row.
    std::string Books() {
        std::string books;
        backend.service.Transact([&](LocalBackend::Context& context) {
            books = context.database
                        .Text("SELECT (SELECT group_concat(captain || at || title || gold) FROM ledger) || "
                              "(SELECT group_concat(json) FROM documents) || "
                              "(SELECT group_concat(json) FROM audit_events)")
                        .value();
        });
        return books;
    }

    RandomStream random;
    std::shared_ptr<FaultyRoad> road;
    // A deque, because adding a captain at the end leaves the earlier ones at their addresses.
    std::deque<RandomCaptain> players;
    /// Goes on across the server's restarts, unlike the engine's clock.
    double now = 0;
    size_t linesRead = 0;
    // Handles, because a pirate can be gone from the scene before its captain's turn is over.
    std::map<int, Handle<NetworkNpcAvatar>> targets;
    std::set<int> gunners;
};

class Simulation : public ::testing::TestWithParam<int> {};

// Turns "1-500" into both ends included, hence the + 1, as Range leaves out its end. A single "17"
// is both first and last part and gives Range(17, 18). A part that is no number counts as 0.
auto Seeds() {
    const auto ends = Text::Split(Process::Environment("GALEBORNE_SEEDS").value_or("1-4"), '-');
    return ::testing::Range(Text::ParseInt(ends.front()).value_or(0), Text::ParseInt(ends.back()).value_or(0) + 1);
}

TEST_P(Simulation, EveryPromiseHolds) {
    Voyage voyage(GetParam());
    try {
        const size_t fingerprint = voyage.Play();
        fmt::print("seed {}: {} kills, {} pearls, fingerprint {:x}\n", GetParam(), voyage.audit.Kills(),
                   voyage.audit.Pearls(), fingerprint);
    } catch (const std::runtime_error& broken) {
        FAIL() << "Broken: " << broken.what() << "\nReplay: GALEBORNE_SEEDS=" << GetParam()
               << " galeborne-tests --gtest_filter='*EveryPromiseHolds*'";
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, Simulation, Seeds(), ::testing::PrintToStringParamName());

// Without kills and pearls the two fingerprints could agree simply because nothing happened, so
// both must be above zero. Each voyage is destroyed before the next begins.
TEST(SimulationReplay, ASeedPlaysTheSameEveryTime) {
    const auto play = [] {
        Voyage voyage(0);
        const size_t fingerprint = voyage.Play();
        EXPECT_GT(voyage.audit.Kills(), 0u);
        EXPECT_GT(voyage.audit.Pearls(), 0u);
        return fingerprint;
    };
    EXPECT_EQ(play(), play());
}

}
}
