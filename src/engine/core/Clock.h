#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace Galeborne {

/// The process's clocks, in seconds. All but `RealTime` and `UtcNow` are constant within a frame.
class Clock {
public:
    /// Game time: follows the time scale, and a long frame counts as a third of a second at most.
    static float Time();
    static float DeltaTime();
    static float UnscaledTime();
    static float UnscaledDeltaTime();
    /// The same two clocks without the rounding that a float suffers after hours.
    static double PreciseTime();
    static double PreciseUnscaledTime();
    /// Since the engine started, read at the moment of the call.
    static double RealTime();
    static int64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);

    static DateTime UtcNow();
    /// The wall clock of the machine's time zone.
    static DateTime LocalNow() { return UtcNow().ToLocal(); }

    /// From now on time passes only through `Advance`: for tests and simulations.
    static void UseManualTime(DateTime utcNow);
    static void Advance(double seconds);

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame();
};

}
