#pragma once

#include <ctime>

namespace Galeborne::Bench {

/// Names the file to which the timed server appends a `FrameSample` for each frame.
inline constexpr const char* FrameFileVariable = "GALEBORNE_FRAME_FILE";

/// In seconds.
struct FrameSample {
    /// On the clock of `Now`.
    double beganAt = 0;
    /// From reading the socket to the last datagram sent.
    double wall = 0;
    /// All that the main thread did until the next frame began, so also the HTTP transfers between the two.
    double cpu = 0;
};

inline double ReadClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// The same in every process of the machine.
inline double Now() {
    return ReadClock(CLOCK_MONOTONIC);
}

}
