/*
 * Drives game time and unscaled time from one real-time source, which is either the steady clock
 * or a manual counter. BeginFrame samples that source once per frame, and the frame getters return
 * the stored values.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <chrono>

namespace Galeborne {
namespace {

using Steady = std::chrono::steady_clock;

constexpr double LongestGameStep = 1.0 / 3;

struct Clocks {
    Steady::time_point startedAt = Steady::now();
    double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
    float scale = 1;
    int64_t frames = 0;
} clocks;

struct ManualTime {
    DateTime startedAt;
    double elapsed = 0;
};
std::optional<ManualTime> manual;

}

float Clock::Time() {
    return float(clocks.time);
}
float Clock::DeltaTime() {
    return float(clocks.deltaTime);
}
float Clock::UnscaledTime() {
    return float(clocks.unscaledTime);
}
float Clock::UnscaledDeltaTime() {
    return float(clocks.unscaledDeltaTime);
}
double Clock::PreciseTime() {
    return clocks.time;
}
double Clock::PreciseUnscaledTime() {
    return clocks.unscaledTime;
}
int64_t Clock::FrameCount() {
    return clocks.frames;
}
float Clock::TimeScale() {
    return clocks.scale;
}
void Clock::SetTimeScale(float scale) {
    // Game time can stop but not run backwards.
    clocks.scale = std::max(scale, 0.0f);
}

double Clock::RealTime() {
    return manual ? manual->elapsed : std::chrono::duration<double>(Steady::now() - clocks.startedAt).count();
}

DateTime Clock::UtcNow() {
    if (manual) return manual->startedAt.AddSeconds(manual->elapsed);
    const std::chrono::nanoseconds sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return {DateTime::UnixEpochTicks + sinceEpoch.count() / 100};
}

void Clock::UseManualTime(DateTime utcNow) {
    const double elapsed = manual ? manual->elapsed : clocks.unscaledTime;
    // The start is set back by the time already elapsed, so UtcNow returns utcNow right away while
    // RealTime carries on from the last frame.
    manual = ManualTime{utcNow.AddSeconds(-elapsed), elapsed};
}

void Clock::Advance(double seconds) {
    // Throws std::bad_optional_access unless UseManualTime was called before.
    manual.value().elapsed += seconds;
}

void Clock::Reset() {
    // Keeps the manual date but restarts its elapsed time at 0, to match the cleared clocks.
    if (manual) manual = ManualTime{UtcNow()};
    clocks = {};
}

void Clock::BeginFrame() {
    const double now = RealTime();
    clocks.unscaledDeltaTime = now - clocks.unscaledTime;
    clocks.unscaledTime = now;
    // The cap comes before the scale: a frame of 2 seconds at scale 0.5 moves game time by 1/6
    // second, while unscaled time moves by 2.
    clocks.deltaTime = std::min(clocks.unscaledDeltaTime, LongestGameStep) * clocks.scale;
    clocks.time += clocks.deltaTime;
    ++clocks.frames;
}

}
