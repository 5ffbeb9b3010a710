/*
 * Puts a server, a backend, real clients and scripted captains through kills and faulty answers,
 * then checks the books against the database. Requests pass through a relay that can spoil them,
 * while the audit overhears them and reads the journals. Step is the heartbeat: Sail and SailUntil
 * repeat it, so relay, audit, supervision and captains all carry on during a fault. Storm, Recover
 * and Flood need the captains, so Audit, which dismisses them and ends the server, comes last.
 */
#include "FaultRun.h"

#include "engine/net/Dialer.h"
#include "engine/text/Text.h"
#include "local_backend/Database.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GaleborneApiConfiguration.h"

#include <csignal>
#include <set>
#include <unistd.h>

namespace Galeborne::Bench {

using namespace Online;
using namespace Testing;

namespace {

const std::string Region = "3/1";
constexpr double PatienceSeconds = 240;
constexpr useconds_t StepMicroseconds = 5000;
constexpr int Strangers = 300;

void Require(bool condition, std::string_view promise) {
    if (!condition) throw std::runtime_error(fmt::format("broken: {}", promise));
}

}

// The accounts are dealt out in order: the first go to the real clients, the next to the scripted
// captains, and the last is spare for the probe in Flood.
FaultRun::FaultRun(int captains, uint64_t seed)
    : testbed(RealClients + captains + 1, {&Region, 1}), audit(testbed.Folder() / "server"), random(seed), relay(seed) {
    // Subscribed before anything starts, so the audit misses no request that passes through the
    // relay.
    relay.Requested.Subscribe([this](const Http::Request& request) { audit.Overhear(request); });
    StartBackend();
    StartServer();
    for (int number = 0; number < RealClients; ++number) RestartClient(number);
    for (const SessionBody& account : std::span(testbed.Accounts()).subspan(RealClients, captains))
        players.emplace_back(account.accessToken, Options(), random.Bits());
}

CaptainOptions FaultRun::Options() const {
    return {.port = testbed.Port(), .record = false, .clock = Now};
}

// Only the relay learns where the new backend is. Everyone else keeps using the relay's address,
// which stays the same across restarts.
void FaultRun::StartBackend() {
    relay.backendUrl = testbed.StartBackend();
    GaleborneApiConfiguration::SetBaseUrl(relay.Url());
}

void FaultRun::StartServer() {
    using namespace BackendRequest;
    // Sunk ships scatter, so each new server finds them herded together again.
    for (int number = 0; const SessionBody& account : testbed.Accounts()) {
        // The request is built for the relay, then its address is swapped for the backend's own.
        // Berths thus escape any fault that is switched on, and the audit doesn't overhear them.
        Http::Request berth = AsServer(Put("/api/server/world/" + account.playerId, RandomCaptain::Berth(number++)));
        berth.url.replace(0, relay.Url().size(), relay.backendUrl);
        Http::Begin(std::move(berth));
    }
    testbed.LaunchServer("galeborne-server");
}

void FaultRun::RestartClient(int number) {
    if (clients[number]) clients[number]->Signal(SIGKILL);
    // Clears the old program before the new one starts on the same account; a single reset would
    // start the new one first.
    clients[number].reset();
    clients[number].reset(new Program(testbed.StartClient(testbed.Accounts()[number])));
}

// Goes through at least one whole round of mishaps, however short the time, and finishes a round
// once begun. The wait for a pearl ensures that the audit has one to check.
void FaultRun::Storm(double seconds) {
    const double end = Now() + seconds;
    KillServerWithAnUnpaidKill();
    do CauseMishaps();
    while (Now() < end);
    SailUntil("somebody collects a pearl", [&] { return audit.Pearls() > 0; });
}

void FaultRun::KillServerWithAnUnpaidKill() {
    int failedCalls = 0;
    // Subscribed under `this` so that it can be removed by itself, leaving the audit's
    // subscription in place. It refers to a local variable and so must be gone before this method
    // returns.
    relay.Requested.Subscribe(this, [&](const Http::Request& request) {
        const bool isKill = request.url.ends_with("/pvp/sink");
        relay.faults.Set(isKill ? BackendFault::Error : BackendFault::None);
        failedCalls += isKill;
    });
    SailUntil("one captain sinks another", [&] { return failedCalls >= 2; });
    relay.Requested.Unsubscribe(this);
    ++mishaps["server killed"];
    // Killed while reports of kills still fail, so the old server never gets this one through. The
    // fault is lifted only afterwards, which leaves the report to the next server.
    KillServer();
    relay.faults.Set(BackendFault::None);
    Sail(2);
}

void FaultRun::CauseMishaps() {
    std::vector<std::pair<std::string_view, std::function<void()>>> round = {
        {"server killed", [this] { KillServer(); }},
        {"backend killed", [this] { KillBackend(); }},
        {"clients killed", [this] { KillClients(); }},
        {"backend hangs", [this] { Spoil(BackendFault::Hang); }},
        {"backend answers 500", [this] { Spoil(BackendFault::Error); }},
        {"backend answers rubbish", [this] { Spoil(BackendFault::Rubbish); }}};
    // Draws without putting back, so each round has every mishap once, in random order, with up to
    // 3 s of sailing after each.
    while (!round.empty()) {
        const auto next = round.begin() + random.Int(0, int(round.size()));
        ++mishaps[next->first];
        next->second();
        round.erase(next);
        Sail(random.Float(0, 3));
    }
}

void FaultRun::KillServer() {
    testbed.Server().Signal(SIGKILL);
    StartServer();
}

void FaultRun::KillBackend() {
    testbed.Backend().Signal(SIGKILL);
    // For up to 2 s there is no backend at all, and the relay still points at the dead one.
    Sail(random.Float(0, 2));
    StartBackend();
}

void FaultRun::KillClients() {
    RestartClient(random.Int(0, RealClients));
    for (RandomCaptain& player : players)
        if (random.Int(0, 4) == 0) player.Vanish();
}

void FaultRun::Spoil(BackendFault fault) {
    relay.faults.Set(fault, random.Float(0.2f, 1.2f));
    Sail(random.Float(0.5f, 2));
    // Requests are failing and the journals are filling: the worst moment for it.
    if (random.Int(0, 3) == 0) {
        ++mishaps["server killed"];
        // The new server has to start while requests still go wrong, since the fault is lifted
        // only below.
        KillServer();
    }
    relay.faults.Set(BackendFault::None);
}

void FaultRun::Recover() {
    for (RandomCaptain& player : players) player.BeginTrial();
    for (int number = 0; number < RealClients; ++number) RestartClient(number);
    SailUntil("every captain can sail and chat",
              [&] { return std::ranges::all_of(players, &RandomCaptain::PassedTrial); });
    SailUntil("the real clients get their ships", [&] {
        return std::ranges::all_of(clients, [](const auto& client) {
            return Text::Contains(client->SessionLog(), "The local ship is bound");
        });
    });
}

// Returns the longest time that one captain waited for an answer while noise and half-made
// connections poured in. The probe asks one question at a time: `askedAt` is empty when none is
// open.
double FaultRun::Flood(double seconds, int datagramsPerSecond) {
    ScriptedCaptain probe(testbed.Accounts().back().accessToken, Options());
    SailUntil("one more captain can sign in", [&] {
        probe.Update();
        return probe.IsInitialized() && std::ranges::all_of(players, &RandomCaptain::Session);
    });
    std::optional<double> askedAt;
    double slowest = 0, nextQuestion = 0;
    probe.onReply = [&](const ScriptedCaptain::Reply& reply) {
        if (!askedAt || !std::holds_alternative<TargetCorrectMap>(reply)) return;
        // Takes the time out and closes the question in one go. Asked at 10.00 s and answered at
        // 10.08 s, it counts as 0.08 s.
        slowest = std::max(slowest, Now() - *std::exchange(askedAt, std::nullopt));
        nextQuestion = Now() + 0.6;
    };

    const Net::Address server = Net::Address::Parse("127.0.0.1", testbed.Port()).value();
    const auto socket = Net::Transport::Current().Open({server.ip, 0});
    std::deque<Net::Dialer> strangers;
    // Slices start at up to 1199 and are up to 1199 bytes long, so the buffer has to hold at least
    // 2398.
    Net::Buffer noise(2 * Net::MaxDatagramSize);
    Random::FillSecure(noise);
    int64_t sent = 0;
    // Goes on after the flood until an open question is answered, so a slow last answer still
    // counts.
    for (const double start = Now(); Now() < start + seconds || askedAt; Step()) {
        const auto due = int64_t(std::min(Now() - start, seconds) * datagramsPerSecond);
        // Sends at most 2000 in a step, and the rest is dropped instead of owed. After a pause of
        // 50 ms at 100,000 a second, 5000 are due, 2000 go out and `sent` moves on by 5000.
        for (const int64_t last = std::min(due, sent + 2000); sent < last; ++sent)
            socket->Send(server, Net::Bytes(noise).subspan(random.Int(0, 1200), random.Int(1, 1200)));
        sent = due;
        // One new stranger joins in each step and the oldest leaves beyond 300. As a step takes at
        // least 5 ms, each stays for 1.5 s or more.
        strangers.emplace_back(server.Host(), server.port);
        if (strangers.size() > Strangers) strangers.pop_front();
        for (Net::Dialer& stranger : strangers) {
            stranger.Receive(Now());
            stranger.Flush(Now());
        }

        probe.Update();
        Require(probe.IsActive() && std::ranges::all_of(players, &RandomCaptain::Session), "a flood drops no captain");
        if (askedAt || Now() < nextQuestion) continue;
        askedAt = Now();
        probe.Send(CmdChangeMap{"9/2"});
    }
    probe.Disconnect();
    return slowest;
}

void FaultRun::Audit() {
    for (RandomCaptain& player : players) player.Leave();
    players.clear();
    for (auto& client : clients) {
        client->Signal(SIGKILL);
        client.reset();
    }
    // A ship that was left on a barrel may still collect it, so the books are closed only when the server is gone.
    do {
        SailUntil("both journals drain", [&] { return audit.ReadJournals() == 0; });
        // The journals are read again only once the process has ended, when it can no longer add
        // to them.
        testbed.Server().Signal(SIGKILL);
        while (!testbed.Server().HasEnded()) usleep(StepMicroseconds);
        // Something was written between the drain and the kill, so another server has to start and
        // deliver it.
        if (audit.ReadJournals() > 0) StartServer();
    } while (audit.ReadJournals() > 0);

    LocalBackend::Database database(testbed.Folder() / "galeborne.sqlite");
    Require(database.Text("PRAGMA integrity_check") == "ok", "the database is whole");
    const auto discrepancies = audit.Discrepancies(database);
    Require(discrepancies.empty(), Text::Join(discrepancies, "\n"));
}

std::string FaultRun::Summary() const {
    std::string summary = fmt::format("{} kills and {} pearls", audit.Kills(), audit.Pearls());
    for (const auto& [name, count] : mishaps) summary += fmt::format("; {}: {}", name, count);
    return summary;
}

void FaultRun::Supervise() {
    for (const auto& client : clients)
        if (client) client->RequireRunning();
    // A server that ended before it listened is started again and counted as a mishap; one that
    // had listened fails the run.
    if (!testbed.Server().HasEnded()) return;
    // It may give up on the islands while it starts. Once it listens, nothing but this run may end it.
    if (Text::Contains(testbed.Server().Output(), "Listening on")) testbed.Server().RequireRunning();
    ++mishaps["server refused to start"];
    StartServer();
}

// Sleeping first limits the pace to about 200 steps a second. Replies and relayed requests are
// dealt with before the captains act.
void FaultRun::Step() {
    usleep(StepMicroseconds);
    Http::CompleteFinished();
    relay.Update();
    audit.ReadJournals();
    Supervise();
    for (RandomCaptain& player : players) {
        player.Update();
        if (!player.Session()) continue;
        std::set<std::string_view> accounts;
        // Ships not yet initialized are passed over. Among the others, inserting an account that
        // is already in the set fails, which means that this captain sees two ships of one
        // account.
        for (const auto& [id, ship] : player.Session()->captains)
            Require(!ship.serverInitialized || accounts.insert(ship.authenticatedPlayerId).second,
                    "no account has two ships");
    }
}

void FaultRun::Sail(double seconds) {
    for (const double end = Now() + seconds; Now() < end;) Step();
}

// The condition is tested before each step, so one that already holds costs no time. After 240 s
// the run fails and names the broken promise.
void FaultRun::SailUntil(std::string_view promise, const std::function<bool()>& condition) {
    for (const double end = Now() + PatienceSeconds; !condition(); Step()) Require(Now() < end, promise);
}

}
