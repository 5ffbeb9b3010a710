#pragma once

#include "engine/net/Transport.h"

#include <map>

namespace Galeborne::Net {

/// Tells the operator of the hosts whose connections had to be closed before they signed in: at once when it begins,
/// and then once a minute in one line, with the count, the number of hosts and the busiest of them, while it goes on.
class FloodReport {
public:
    static constexpr double IntervalSeconds = 60;
    /// Hosts named in the line.
    static constexpr std::size_t Busiest = 3;
    /// Hosts counted one by one in a minute; those beyond are counted together, so that memory stays bounded.
    static constexpr std::size_t MaxHosts = 4096;

    void Count(const Address& peer, double now);
    /// Each frame: writes the line when the minute is over.
    void Report(double now);

private:
    /// By host.
    std::map<Address, std::int64_t> closedByHost;
    std::int64_t closed = 0;
    /// Closed of hosts beyond `MaxHosts`.
    std::int64_t closedUncounted = 0;
    /// The start of the minute; none while nothing has been closed.
    std::optional<double> since;
};

}
