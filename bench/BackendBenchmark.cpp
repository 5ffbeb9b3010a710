// Offers the backend the game's mix of requests at a steady rate, over loopback and onto a real disk, and reports
// how long each took from the moment it was due. The database goes to TMPDIR: point that at the disk to be measured.

#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "local_backend/HttpListener.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Service.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/records/CommonRecords.h"
#include "online/backend/records/PlayerAccountSnapshot.h"
#include "online/backend/records/WorldRecords.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <sstream>

using namespace Galeborne;
using namespace Galeborne::Online;
using namespace Galeborne::Online::BackendRequest;

namespace {

constexpr int Captains = 100;
// At 100 unanswered requests Offer stops sending, yet due times go on passing, so a backend that
// falls behind shows up as longer times rather than as a lower rate.
constexpr int MaximumInFlight = 100;
constexpr int Seconds = 10;

// Talks to the service directly instead of through HTTP, and runs before the timed loop. The large
// balances let spending go on through the whole run, and a quest is set and then accepted so that
// quest events have something to count towards.
std::vector<SessionBody> RegisterCaptains(LocalBackend::Service& service) {
    std::vector<SessionBody> captains;
    for (int number = 0; number < Captains; ++number) {
        const std::string name = "Captain" + std::to_string(number);
        captains.push_back(service.Logins().Register({name, name + "@example.org", "fair-winds"}));
        const std::vector<std::string> commands[] = {{"grant", name, "gold", "1000000"},
                                                     {"grant", name, "iron", "1000000"},
                                                     {"grant", name, "cebe", "1000000"},
                                                     {"set-quest", name, "59"}};
        std::istringstream input;
        for (const auto& words : commands) LocalBackend::OperatorCommands::Run(service, words, input);
        (void)service.Handle({"POST", "/api/quests/accept", "Bearer " + captains.back().accessToken, "", "{}"});
    }
    return captains;
}

/// In the proportions of a captain who sails and fights without a pause. Two requests in three are durable writes.
Http::Request NextRequest(const SessionBody& captain, RandomStream& random) {
    const std::string& id = captain.playerId;
    const std::string operation = Guid::NewText();
    int roll = random.Int(0, 100);
    // Each call takes its percentage off the same roll, and the first to push it below zero wins,
    // so the calls must stay in sequence and run once each. A roll of 40 becomes 25, then 5, then
    // -10, which picks the third branch.
    const auto share = [&](int percent) { return (roll -= percent) < 0; };
    if (share(15))
        return AsServer(
            Post("/api/server/quests/event", QuestEventBody{id, operation, "travel", "9/1", 5, QuestEventBody::NoNpc}));
    if (share(20))
        return AsServer(Post("/api/server/quests/event", QuestEventBody{id, operation, "damage", "9/1", 5, 0}));
    if (share(15)) return AsServer(Post("/api/server/inventory/consume", ConsumeBody{id, operation, 1}));
    if (share(10)) return AsServer(Post("/api/server/inventory/consume", ConsumeBody{id, operation, 0, false, true}));
    if (share(14)) return AsServer(Get("/api/server/admin/commands/" + id));
    if (share(7)) return AsServer(Put("/api/server/world/" + id, WorldState{.mapId = "9/1", .healthRatio = 1}));
    if (share(4))
        return AsServer(Post("/api/server/economy/grant", GrantBody{id, operation, "Ganimet", "", "9/1", 90, 0, 25}));
    if (share(3)) return AsServer(Post("/api/server/npc/sink", NpcSinkBody{id, operation, "9/1", 0, 9}));
    // From revision 1, as a client that has read its snapshot: one from 0 over a stored snapshot would be refused.
    if (share(6))
        return WithBearer(Put("/api/player/state", StateRequest{1, PlayerAccountSnapshot{.Gold = random.Int(0, 9999)}}),
                          captain.accessToken);
    if (share(5)) return WithBearer(Get("/api/fleets/me"), captain.accessToken);
    // The shares above add up to 99, which leaves rolls of 99 for purchases.
    return WithBearer(Post("/api/economy/purchase", PurchaseBody{operation, "iron", 0}), captain.accessToken);
}

struct Results {
    std::vector<double> milliseconds;
    int failures = 0;
};

// The request is taken by value because the coroutine outlives the call that made it, while
// `results` must outlive every reply. Time runs from the due moment: a request due at 1.000 s,
// sent at 1.020 s and answered at 1.025 s counts as 25 ms. Failed replies add a time as well,
// which Offer needs to reach its total.
Task<> Measure(Http::Request request, double dueAt, Results& results) {
    const Http::Response response = co_await Http::Send(std::move(request));
    results.milliseconds.push_back((Clock::RealTime() - dueAt) * 1000);
    if (!response.IsSuccess()) ++results.failures;
}

Results Offer(const std::vector<SessionBody>& captains, int64_t perSecond) {
    Results results;
    RandomStream random(1);
    const double start = Clock::RealTime();
    // Computed from the number instead of by adding up intervals, so rounding errors don't pile
    // up. At 400 a second, request 1000 is due 2.5 s after the start.
    const auto dueAt = [&](int64_t number) {
        return start + static_cast<double>(number) / static_cast<double>(perSecond);
    };
    const int64_t total = perSecond * Seconds;
    // Ends when everything is answered, not merely sent, since pending coroutines still write into
    // this function's `results`.
    for (int64_t sent = 0; std::ssize(results.milliseconds) < total;) {
        // Catches up in one burst: after a stall of 10 ms at 3000 a second, some 30 overdue
        // requests go out together if the cap allows.
        for (; sent < total && dueAt(sent) <= Clock::RealTime() && Http::InFlight() < MaximumInFlight; ++sent)
            Measure(NextRequest(captains[random.Int(0, Captains)], random), dueAt(sent), results);
        Http::Work(0.001);
        Http::CompleteFinished();
    }
    return results;
}

void BackendUnderLoad(benchmark::State& state) {
    const std::string key = Guid::NewText();
    setenv(ServerKeyVariable, key.c_str(), 1);
    // Declared before the service, and so destroyed after it, when nothing uses the database file
    // any more.
    const Testing::TemporaryFolder folder;
    LocalBackend::Service service({.databaseFile = folder.Path() / "bench.sqlite",
                                   .serverKey = key,
                                   .hashCost = LocalBackend::Secrets::HashCost::Minimal});
    // Port 0 lets the system choose a free port, which is why the base URL is set only afterwards.
    const LocalBackend::HttpListener listener(service, "127.0.0.1", 0);
    GaleborneApiConfiguration::SetBaseUrl("http://127.0.0.1:" + std::to_string(listener.Port()));
    const std::vector<SessionBody> captains = RegisterCaptains(service);

    Results results;
    for ([[maybe_unused]] auto iteration : state) results = Offer(captains, state.range(0));
    Http::Reset();

    std::ranges::sort(results.milliseconds);
    // The times are sorted, so percentiles are plain positions: of 4000 times, p50 is number 2000
    // and p99 number 3960, counted from 0.
    const size_t count = results.milliseconds.size();
    state.counters["p50_ms"] = results.milliseconds[count / 2];
    state.counters["p99_ms"] = results.milliseconds[count * 99 / 100];
    state.counters["max_ms"] = results.milliseconds.back();
    state.counters["failures"] = results.failures;
}

}

// One iteration is already a full run of ten seconds or more, so repeating it would only lengthen
// the benchmark.
BENCHMARK(BackendUnderLoad)
    ->ArgName("per_second")
    ->Arg(400)
    ->Arg(3000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
