#pragma once

#include "BusyCaptain.h"

#include <span>

namespace Galeborne::Bench {

/// Of some durations, in milliseconds.
struct Percentiles {
    /// Throws when there are none.
    static Percentiles Of(std::vector<double> seconds);

    double p50 = 0, p99 = 0, max = 0;
};

/// A steady crowd, measured once all are at sea and have found an enemy.
struct BusyRun {
    static BusyRun Measure(int captains, std::span<const std::string> regions, double seconds);

    int captains = 0;
    double seconds = 0;
    Percentiles frameCpu, frameWall, broadside;
    /// The frames before the measurement, in which all sign in at once and the seas fill.
    Percentiles arrivalCpu;
    /// Of one core.
    double serverPercent = 0, backendPercent = 0;
    double peakMebibytes = 0;
    /// UDP payload to the client that got most.
    double kilobytesPerSecond = 0;
    Tally tally;
};

/// The server with nobody on it, and then with one bot.
struct IdleRun {
    static IdleRun Measure();

    Percentiles listening;
    double serverPercent = 0;
    double serverMebibytes = 0;
    double botMebibytes = 0;
};

/// A full server on which captains keep leaving and others take their places.
struct SoakRun {
    static SoakRun Measure(int captains, std::span<const std::string> regions, double seconds);

    /// At the end of each tenth of the run.
    std::vector<double> serverMebibytes, backendMebibytes;
    double peakMebibytes = 0;
    Percentiles frameCpu;
    double meanAtSea = 0;
    int departures = 0;
    /// Captains who were at sea and lost their connection.
    int dropped = 0;
    Tally tally;
};

}
