/*
 * Measures the server under three loads: a steady crowd, nobody and then one bot, and a crowd
 * whose members keep changing. Each Measure builds its own Testbed, starts a server on it and,
 * where captains are needed, drives them through a Crowd that is declared later and so destroyed
 * first. CPU shares come from CpuMeter, memory from the Program objects, and frame times from the
 * samples that Testbed::Frames cuts to an interval.
 */
#include "Runs.h"

#include "Crowd.h"
#include "engine/core/Random.h"
#include "engine/text/Text.h"

#include <thread>

namespace Galeborne::Bench {
namespace {

constexpr const char* RealServer = "galeborne-server";
constexpr const char* TimedServer = "galeborne-server-timed";

constexpr double WarmUpSeconds = 8;
constexpr int Starts = 5;
constexpr std::chrono::seconds IdleTime{8};

constexpr int SoakAccountsPerPlace = 3;
constexpr int SoakReadings = 10;
constexpr double SecondsBetweenDepartures = 0.5;
constexpr int DeparturesPerCrash = 20;

Percentiles FrameTimes(const std::vector<FrameSample>& frames, double FrameSample::* time) {
    std::vector<double> seconds;
    for (const FrameSample& frame : frames) seconds.push_back(frame.*time);
    return Percentiles::Of(std::move(seconds));
}

/// A program's share of one core since this was made.
class CpuMeter {
public:
    explicit CpuMeter(const Program& program) : program(program) {}
    // Four CPU seconds over eight elapsed give 50; several busy threads can take it above 100.
    [[nodiscard]] double Percent() const { return 100 * (program.CpuSeconds() - cpuAtStart) / (Now() - start); }

private:
    const Program& program;
    double start = Now();
    double cpuAtStart = program.CpuSeconds();
};

void RequireAllAtSea(Crowd& crowd) {
    if (crowd.AtSea() != std::ssize(crowd.captains))
        throw std::runtime_error(
            fmt::format("only {} of {} captains are at sea", crowd.AtSea(), crowd.captains.size()));
}

/// Sends one captain home, forgets those whom the server refused or dropped, and fills the places from all accounts.
void TurnOver(Crowd& crowd, int places, SoakRun& run) {
    // Collected first and acted on after the loop, so that the map is not changed while it is
    // being walked. Captains who join below are in neither list and cannot be sent home in the
    // same turn.
    std::vector<int> atSea, gone;
    for (auto& [number, captain] : crowd.captains) {
        const Testing::ScriptedCaptain& client = captain.Client();
        if (!client.IsActive()) gone.push_back(number);
        // An inactive client counts as dropped only if it was initialized; otherwise it was
        // refused and is merely forgotten. The cast gives both branches the type void.
        if (client.IsInitialized()) client.IsActive() ? atSea.push_back(number) : void(++run.dropped);
    }
    for (const int number : gone) crowd.Leave(number, false);
    while (std::ssize(crowd.captains) < places) crowd.Join(Random::Int(0, places * SoakAccountsPerPlace));
    // The upper bound is exclusive, as the index needs. Departures 1 to 19 pass true and the 20th
    // passes false, as for the captains already gone.
    if (!atSea.empty())
        crowd.Leave(atSea[Random::Int(0, static_cast<int>(atSea.size()))], ++run.departures % DeparturesPerCrash != 0);
}

}

Percentiles Percentiles::Of(std::vector<double> seconds) {
    if (seconds.empty()) throw std::runtime_error("nothing was measured");
    std::ranges::sort(seconds);
    // Nearest rank, rounded up: of 5 values, p50 takes rank (250 + 99) / 100 = 3, which is index
    // 2, and p99 takes rank 5, the maximum.
    const auto at = [&](size_t percent) { return 1000 * seconds[(seconds.size() * percent + 99) / 100 - 1]; };
    return {at(50), at(99), at(100)};
}

BusyRun BusyRun::Measure(int captains, std::span<const std::string> regions, double seconds) {
    Testbed testbed(captains, regions);
    testbed.StartServer(TimedServer);
    Crowd crowd(testbed);
    const double arrival = Now();
    for (int number = 0; number < captains; ++number) crowd.Join(number);
    crowd.Play(WarmUpSeconds);
    RequireAllAtSea(crowd);

    // What the warm-up counted is cleared or noted as a baseline here, so that the results cover
    // only the play that follows.
    crowd.tally = {};
    std::map<int, uint64_t> bytesBefore;
    for (auto& [number, captain] : crowd.captains) bytesBefore[number] = captain.Client().ReceivedBytes();
    const CpuMeter server(testbed.Server()), backend(testbed.Backend());
    const double start = Now();
    crowd.Play(seconds);
    RequireAllAtSea(crowd);

    uint64_t mostBytes = 0;
    for (auto& [number, captain] : crowd.captains)
        mostBytes = std::max(mostBytes, captain.Client().ReceivedBytes() - bytesBefore[number]);
    // Frames includes the start and leaves out the end, so no frame counts both here and in
    // arrivalCpu.
    const std::vector<FrameSample> frames = testbed.Frames(start, Now());
    return {.captains = captains,
            .seconds = seconds,
            .frameCpu = FrameTimes(frames, &FrameSample::cpu),
            .frameWall = FrameTimes(frames, &FrameSample::wall),
            .broadside = Percentiles::Of(crowd.tally.broadsideSeconds),
            .arrivalCpu = FrameTimes(testbed.Frames(arrival, start), &FrameSample::cpu),
            .serverPercent = server.Percent(),
            .backendPercent = backend.Percent(),
            .peakMebibytes = testbed.Server().PeakMebibytes(),
            .kilobytesPerSecond = static_cast<double>(mostBytes) / 1000 / seconds,
            .tally = crowd.tally};
}

IdleRun IdleRun::Measure() {
    Testbed testbed(0, {});
    std::vector<double> starts(Starts);
    // Each start replaces the server before it, so the last one stays and is measured idle below.
    for (double& start : starts) start = testbed.StartServer(RealServer, {"-allow-local-load-test"});

    const CpuMeter server(testbed.Server());
    std::this_thread::sleep_for(IdleTime);
    IdleRun run{Percentiles::Of(starts), server.Percent(), testbed.Server().PeakMebibytes()};

    Program bot = testbed.StartBot();
    std::this_thread::sleep_for(IdleTime);
    bot.RequireRunning();
    if (!Text::Contains(testbed.Server().Output(), "Connection 1 accepted"))
        throw std::runtime_error("the bot was not admitted:\n" + testbed.Server().Output());
    run.botMebibytes = bot.PeakMebibytes();
    return run;
}

SoakRun SoakRun::Measure(int captains, std::span<const std::string> regions, double seconds) {
    Testbed testbed(captains * SoakAccountsPerPlace, regions);
    testbed.StartServer(TimedServer);
    Crowd crowd(testbed);
    SoakRun run;
    const double start = Now();
    int turns = 0;
    // Deadlines are counted from the start and so do not drift: with 600 seconds, readings fall
    // due at 60, 120 and so on. At least one turn comes before each reading, and the first fills
    // the empty crowd.
    for (int reading = 1; reading <= SoakReadings; ++reading) {
        do {
            TurnOver(crowd, captains, run);
            crowd.Play(SecondsBetweenDepartures);
            // A running mean without a sum: 10 and then 20 at sea give 10, then 10 + 10 / 2 = 15.
            run.meanAtSea += (crowd.AtSea() - run.meanAtSea) / ++turns;
        } while (Now() < start + seconds * reading / SoakReadings);
        run.serverMebibytes.push_back(testbed.Server().ResidentMebibytes());
        run.backendMebibytes.push_back(testbed.Backend().ResidentMebibytes());
        fmt::print(stderr, "{:.0f} s: {} at sea, server {:.1f} MiB\n", Now() - start, crowd.AtSea(),
                   run.serverMebibytes.back());
    }
    run.peakMebibytes = testbed.Server().PeakMebibytes();
    run.frameCpu = FrameTimes(testbed.Frames(start, Now()), &FrameSample::cpu);
    run.tally = crowd.tally;
    return run;
}

}
