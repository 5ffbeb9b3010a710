#include "engine/net/FloodReport.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Galeborne::Net {

namespace {

std::string Describe(const Address& host) {
    return host.IsV4() ? host.Host() : host.Host() + "/64";
}

}

void FloodReport::Count(const Address& peer, double now) {
    const Address host = peer.HostPart();
    if (!since) {
        since = now;
        Log::Warning("[NETWORK] {} opens connections without signing in, more than the server has room for: the oldest "
                     "of them are closed to make room for others",
                     Describe(host));
    }
    ++closed;
    if (const auto counted = closedByHost.find(host); counted != closedByHost.end())
        ++counted->second;
    else if (closedByHost.size() < MaxHosts)
        closedByHost.emplace(host, 1);
    else
        ++closedUncounted;
}

void FloodReport::Report(double now) {
    if (!since || now - *since < IntervalSeconds) return;
    if (closed == 0) {
        since.reset();
        return;
    }

    std::vector<std::pair<std::int64_t, Address>> busiest;
    for (const auto& [host, count] : closedByHost) busiest.emplace_back(count, host);
    const auto named = busiest.begin() + static_cast<std::ptrdiff_t>(std::min(Busiest, busiest.size()));
    std::partial_sort(busiest.begin(), named, busiest.end(), std::greater());
    std::string most;
    for (auto entry = busiest.begin(); entry != named; ++entry)
        most += busiest.size() == 1
                    ? Describe(entry->second)
                    : fmt::format("{}{} ({})", most.empty() ? "" : ", ", Describe(entry->second), entry->first);
    if (closedByHost.size() == 1 && closedUncounted == 0)
        Log::Warning("[NETWORK] {} opens connections without signing in: {} closed in the last minute", most, closed);
    else
        Log::Warning("[NETWORK] {}{} addresses open connections without signing in: {} closed in the last minute, the "
                     "most of {}",
                     closedUncounted > 0 ? "more than " : "", closedByHost.size(), closed, most);
    closedByHost.clear();
    closed = 0;
    closedUncounted = 0;
    since = now;
}

}
