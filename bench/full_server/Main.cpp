#include "Options.h"
#include "Runs.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/text/Text.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>
#include <thread>

using namespace Galeborne;
using namespace Galeborne::Bench;

namespace {

constexpr int FullServer = 100;
constexpr int QuarterServer = 25;
/// Open to duels, with a fleet island.
const std::vector<std::string> OneRegion{"4/1"};

// The targets.
constexpr double FrameMilliseconds = 8;
constexpr double CpuRatio = 4;
constexpr double ServerMebibytes = 100;
/// What the second half of a soak may add and still count as flat.
constexpr double SoakGrowthMebibytes = 1;
constexpr double IdlePercent = 0.5;
constexpr double ListeningMilliseconds = 100;
constexpr double SpreadKilobytes = 8;
constexpr double CrowdedKilobytes = 20;
constexpr double BroadsideMilliseconds = 150;
constexpr double BotMebibytes = 40;

std::vector<std::string> AllRegions() {
    std::vector<std::string> ids;
    for (const World::MapDefinition& region : World::WorldMapTopology::Regions()) ids.push_back(region.Id());
    return ids;
}

void PrintHead() {
    double load = 0;
    getloadavg(&load, 1);
    fmt::print("{}, {} cores, {} MiB; load average {:.1f} at the end.\n\n", Process::ProcessorName(),
               std::thread::hardware_concurrency(), Process::SystemMemoryMegabytes(), load);
    fmt::print("| what | at most | measured | met | beside it |\n|---|---|---|---|---|\n");
}

void PrintRow(std::string_view what, double limit, double measured, std::string_view unit, std::string_view note) {
    fmt::print("| {} | {}{} | {:.{}f}{} | {} | {} |\n", what, limit, unit, measured, limit < 1 ? 2 : 1, unit,
               measured <= limit ? "yes" : "**no**", note);
}

void PrintPercentiles(std::string_view what, double limit, const Percentiles& times) {
    PrintRow(what, limit, times.p99, " ms", fmt::format("median {:.1f}, worst {:.1f}", times.p50, times.max));
}

void PrintRatio(std::string_view where, const BusyRun& full, const BusyRun& quarter) {
    PrintRow(fmt::format("server CPU, 100 captains against 25, {}", where), CpuRatio,
             full.serverPercent / quarter.serverPercent, " times",
             fmt::format("{:.1f}% and {:.1f}% of a core", full.serverPercent, quarter.serverPercent));
}

std::string Describe(const Tally& tally) {
    return fmt::format("{} broadsides at pirates, {} at captains and {} without a result; {} rewards, {} respawns, "
                       "{} purchases, {} chat lines heard, {} failed requests",
                       tally.broadsideSeconds.size(), tally.duelBroadsides, tally.unansweredBroadsides, tally.rewards,
                       tally.respawns, tally.purchases, tally.linesHeard, tally.failedRequests);
}

void PrintWork(std::string_view where, const BusyRun& run) {
    fmt::print("- {}, {} s: {}. The backend took {:.0f}% of a core. The worst frame while all signed in at once took "
               "{:.1f} ms of CPU.\n",
               where, run.seconds, Describe(run.tally), run.backendPercent, run.arrivalCpu.max);
}

BusyRun Measure(int captains, const std::vector<std::string>& regions, double seconds) {
    fmt::print(stderr, "{} captains in {} of the regions...\n", captains, regions.size());
    return BusyRun::Measure(captains, regions, seconds);
}

void Benchmark(double seconds) {
    const BusyRun spread = Measure(FullServer, AllRegions(), seconds);
    const BusyRun crowded = Measure(FullServer, OneRegion, seconds);
    const BusyRun spreadQuarter = Measure(QuarterServer, AllRegions(), seconds / 3);
    const BusyRun crowdedQuarter = Measure(QuarterServer, OneRegion, seconds / 3);
    fmt::print(stderr, "The empty server, and a bot...\n");
    const IdleRun idle = IdleRun::Measure();

    PrintHead();
    PrintPercentiles("a frame's CPU time, five captains in each of 20 regions, p99", FrameMilliseconds,
                     spread.frameCpu);
    PrintPercentiles("the same frames by the wall clock, p99", FrameMilliseconds, spread.frameWall);
    PrintPercentiles("a frame's CPU time, all 100 in one region, p99", FrameMilliseconds, crowded.frameCpu);
    PrintPercentiles("the same frames by the wall clock, p99", FrameMilliseconds, crowded.frameWall);
    PrintRatio("20 regions", spread, spreadQuarter);
    PrintRatio("one region", crowded, crowdedQuarter);
    PrintRow("server memory with 100 captains, peak", ServerMebibytes,
             std::max(spread.peakMebibytes, crowded.peakMebibytes), " MiB",
             fmt::format("{:.1f} when empty", idle.serverMebibytes));
    PrintRow("empty server, share of a core", IdlePercent, idle.serverPercent, "%", "");
    PrintRow("from start to listening, worst of five", ListeningMilliseconds, idle.listening.max, " ms",
             fmt::format("median {:.1f}", idle.listening.p50));
    PrintRow("to the busiest client, five in the region", SpreadKilobytes, spread.kilobytesPerSecond, " kB/s", "");
    PrintRow("to the busiest client, all 100 in the region", CrowdedKilobytes, crowded.kilobytesPerSecond, " kB/s", "");
    PrintPercentiles("broadside at a pirate to its result, 20 regions, p99", BroadsideMilliseconds, spread.broadside);
    PrintPercentiles("the same in one region, p99", BroadsideMilliseconds, crowded.broadside);
    PrintRow("one headless bot, peak", BotMebibytes, idle.botMebibytes, " MiB", "");
    fmt::print("\n");
    PrintWork("20 regions", spread);
    PrintWork("One region", crowded);
}

void Soak(int minutes) {
    const SoakRun run = SoakRun::Measure(FullServer, AllRegions(), minutes * 60.0);
    const std::vector<double>& memory = run.serverMebibytes;

    PrintHead();
    PrintRow(fmt::format("server memory over {} minutes of joining and leaving, peak", minutes), ServerMebibytes,
             run.peakMebibytes, " MiB", "");
    PrintRow("its growth in the second half", SoakGrowthMebibytes, memory.back() - memory[memory.size() / 2 - 1],
             " MiB", fmt::format("after each tenth: {:.1f}", fmt::join(memory, ", ")));
    PrintPercentiles("a frame's CPU time meanwhile, p99", FrameMilliseconds, run.frameCpu);
    fmt::print("\n- {} departures, {:.0f} captains at sea on average, {} dropped by the server; {}.\n", run.departures,
               run.meanAtSea, run.dropped, Describe(run.tally));
    fmt::print("- The backend's MiB after each tenth: {:.1f}.\n", fmt::join(run.backendMebibytes, ", "));
}

}

int main(int argc, char** argv) {
    bool soak = false;
    int seconds = 36, minutes = 20;
    CommandLine commandLine(
        "FullServerBenchmark",
        "Usage: FullServerBenchmark [options]\nPlays 100 captains against the server and the backend "
        "beside it, on loopback, and prints the table of docs/performance.md.");
    commandLine.Value("-seconds", "N", "how long to measure a full server, 10 to 600; 36 by default",
                      Between(10, 600, seconds));
    commandLine.Flag("-soak", "instead, watch the memory while captains join and leave", &soak);
    commandLine.Value("-minutes", "N", "the length of the soak, 1 to 600; 20 by default", Between(1, 600, minutes));
    if (const auto exitCode = commandLine.Parse({argv, argv + argc})) return *exitCode;

    Engine::QuitOnSignals();
    try {
        soak ? Soak(minutes) : Benchmark(seconds);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "FullServerBenchmark: {}\n", error.what());
        return 1;
    }
}
