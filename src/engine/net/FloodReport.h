#pragma once

#include "engine/net/Transport.h"

#include <map>

namespace Galeborne::Net {

/// Tells the operator of an address whose connections had to be closed before they signed in: at once when it
/// begins, and then once a minute with a count while it goes on, never for each connection.
class FloodReport {
public:
    static constexpr double IntervalSeconds = 60;

    void Count(const Address& peer, double now);
    /// Each frame: writes the counts whose minute is over.
    void Report(double now);

private:
    struct Tally {
        std::int64_t count = 0;
        double since = 0;
    };

    /// By address, without the port.
    std::map<Address, Tally> tallies;
};

}
