/*
 * Gathers frame times and writes them to the log as one summary line per interval, next to
 * processor load and memory. OnCreate sets the time marks, OnFrame adds a frame time and calls the
 * two log writers, and WriteSample empties the list so that the summaries do not overlap. The
 * connection and first spawn times are logged once each, counted from OnCreate.
 */
#include "presentation/ClientPerformanceMonitor.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/core/Scene.h"
#include "engine/net/Client.h"
#include "engine/text/Text.h"

#include <ctime>
#include <numeric>
#include <thread>

namespace Galeborne::Presentation {

namespace {

constexpr double FirstSampleDelay = 10;
constexpr size_t ExpectedFrames = 4096;
/// Longer frames are loading or suspension, not play.
constexpr float LongestFrameMs = 2000;
constexpr float StallMs = 50;
constexpr double Mebibyte = 1048576;

std::string F1(double value) {
    return Text::Number(value, "F1", Text::Culture::Invariant);
}

// Expects ascending order and at least one value. With 250 frames, 0.99 gives index 247; the cap
// keeps a fraction of 1 inside the list.
float Percentile(const std::vector<float>& sorted, double fraction) {
    return sorted[std::min(static_cast<size_t>(double(sorted.size()) * fraction), sorted.size() - 1)];
}

}

ClientPerformanceMonitor::CpuSample ClientPerformanceMonitor::CpuSample::Take() {
    return {double(std::clock()) / CLOCKS_PER_SEC, Clock::RealTime()};
}

void ClientPerformanceMonitor::Install() {
    Scene::EnsureService<ClientPerformanceMonitor>("GaleborneClientMetrics");
}

void ClientPerformanceMonitor::OnCreate() {
    // At 120 frames a second an interval of 30 seconds holds 3600 values, so the list need not
    // grow during play.
    frameTimesMs.reserve(ExpectedFrames);
    if (!Engine::IsMobile()) previousCpu = CpuSample::Take();
    startupAt = Clock::RealTime();
    nextSample = Clock::PreciseUnscaledTime() + FirstSampleDelay;
}

void ClientPerformanceMonitor::OnFrame() {
    if (const float ms = Clock::UnscaledDeltaTime() * 1000; ms > 0 && ms < LongestFrameMs) frameTimesMs.push_back(ms);
    LogStartup();
    if (Clock::PreciseUnscaledTime() < nextSample) return;
    nextSample = Clock::PreciseUnscaledTime() + SampleInterval;
    WriteSample();
}

void ClientPerformanceMonitor::LogStartup() {
    const auto elapsedMs = [this] { return F1((Clock::RealTime() - startupAt) * 1000); };
    // The flags are never reset, so a later reconnect writes no second line. Both lines can appear
    // in the same frame.
    if (!loggedConnected && Net::Client::Connected()) {
        loggedConnected = true;
        Log::Info("[CLIENT_STARTUP] connectedMs={}", elapsedMs());
    }
    if (loggedConnected && !loggedSpawned && Net::Client::SpawnedCount() > 0) {
        loggedSpawned = true;
        Log::Info("[CLIENT_STARTUP] firstSpawnMs={} spawned={}", elapsedMs(), Net::Client::SpawnedCount());
    }
}

void ClientPerformanceMonitor::WriteSample() {
    if (frameTimesMs.empty()) return;
    // Percentile and back(), which reads the worst frame, both rely on this sort.
    std::ranges::sort(frameTimesMs);
    const double totalMs = std::accumulate(frameTimesMs.begin(), frameTimesMs.end(), 0.0);
    // 1800 frames that add up to 30000 ms give 60. Frames dropped in OnFrame count neither as
    // frames nor as time.
    const double fps = double(frameTimesMs.size()) * 1000 / std::max(1.0, totalMs);
    const float p99 = Percentile(frameTimesMs, 0.99);
    const auto stalls = std::ranges::count_if(frameTimesMs, [](float ms) { return ms >= StallMs; });

    // There is no collected heap: gc0 and managed keep their places in the line, and read 0.
    Log::Info("[CLIENT_METRICS] connected={} spawned={} fps={} onePercentLow={} p99Frame={}ms p999Frame={}ms "
              "worstFrame={}ms stalls50={} gc0=0 cpu={} allocated={}MB reserved={}MB managed=0.0MB",
              Net::Client::Connected() ? "True" : "False", Net::Client::SpawnedCount(), F1(fps),
              F1(1000 / std::max(0.01f, p99)), F1(p99), F1(Percentile(frameTimesMs, 0.999)), F1(frameTimesMs.back()),
              stalls, TakeCpuLoad(), F1(double(Process::AllocatedBytes()) / Mebibyte),
              F1(double(Process::ResidentBytes()) / Mebibyte));
    // Clearing keeps the capacity, so the next interval reuses the memory.
    frameTimesMs.clear();
}

std::string ClientPerformanceMonitor::TakeCpuLoad() {
    if (!previousCpu) return "n/a";
    const CpuSample now = CpuSample::Take();
    // Stores the new sample as the start of the next span. If an interval had no frames and was
    // skipped, the next load covers the longer span.
    const CpuSample before = std::exchange(*previousCpu, now);
    const double wallSeconds = std::max(0.001, now.WallSeconds - before.WallSeconds);
    // hardware_concurrency may return 0 when the number is unknown.
    const double processors = std::max(1U, std::thread::hardware_concurrency());
    // Share of all processors together: 12 processor seconds in 30 seconds on 8 processors are 5%.
    return F1((now.ProcessorSeconds - before.ProcessorSeconds) / wallSeconds / processors * 100) + "%";
}

}
