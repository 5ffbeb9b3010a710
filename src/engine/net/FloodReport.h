#pragma once

#include "engine/net/Transport.h"

#include <map>

namespace Galeborne::Net {

/// Tells the operator of hosts that open connections and never sign in: those whose connections had to be closed
/// before they signed in, and those whose sign-ins are refused more often than captains' are. A second after it begins,
/// with the number of hosts it came from meanwhile, and then once a minute in one line, with the counts, the number of
/// hosts and the busiest of them, while it goes on.
class FloodReport {
public:
    static constexpr double IntervalSeconds = 60;
    /// How long the hosts of a flood that has begun are counted before it is named: a flood from many addresses has
    /// reached hundreds of them by then.
    static constexpr double CountingSeconds = 1;
    /// Hosts named in the line.
    static constexpr std::size_t Busiest = 3;
    /// Hosts counted one by one in a minute; those beyond are counted together, so that memory stays bounded.
    static constexpr std::size_t MaxHosts = 4096;
    /// Refused sign-ins in a minute beyond which they are a flood. A captain who is refused is told why, and tries
    /// again a few times a minute at most.
    static constexpr std::int64_t RefusalsOfAFlood = 60;

    /// A connection closed to make room for others.
    void Closed(const Address& peer, double now);
    /// A connection whose sign-in was refused.
    void Refused(const Address& peer, double now);
    /// Each frame: writes the line when the minute is over.
    void Report(double now);

private:
    void Tally(const Address& host);
    void Forget();
    void Begin(double now, bool refusals);
    /// The flood's first line.
    void Name() const;

    /// Closed and refused, by host.
    std::map<Address, std::int64_t> byHost;
    std::int64_t closed = 0;
    std::int64_t refused = 0;
    /// Of hosts beyond `MaxHosts`.
    std::int64_t uncounted = 0;
    /// The start of the minute; none while no flood is reported.
    std::optional<double> since;
    /// Whether the flood has been named yet, and whether it began with refused sign-ins rather than closed connections.
    bool named = false;
    bool byRefusals = false;
    /// While none is: the start of the minute in which refusals are counted, to tell whether they make one.
    std::optional<double> refusalsSince;
};

}
