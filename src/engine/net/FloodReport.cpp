#include "engine/net/FloodReport.h"

#include "engine/core/Log.h"

namespace Galeborne::Net {

void FloodReport::Count(const Address& peer, double now) {
    const auto [tally, first] = tallies.try_emplace({peer.ip, 0}, Tally{.since = now});
    ++tally->second.count;
    if (first)
        Log::Warning("[NETWORK] {} opens connections without signing in, more than the server has room for: the oldest "
                     "of them are closed to make room for others",
                     peer.Host());
}

void FloodReport::Report(double now) {
    for (auto tally = tallies.begin(); tally != tallies.end();) {
        auto& [count, since] = tally->second;
        if (now - since < IntervalSeconds) {
            ++tally;
        } else if (count == 0) {
            tally = tallies.erase(tally);
        } else {
            Log::Warning("[NETWORK] {} opens connections without signing in: {} closed in the last minute",
                         tally->first.Host(), count);
            count = 0;
            since = now;
            ++tally;
        }
    }
}

}
