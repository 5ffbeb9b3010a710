/*
 * Counts closed connections and refused sign-ins by host, and logs them as a flood while they go
 * on. One closed connection begins a flood at once, while refusals must first exceed a limit
 * within a minute. `Report` drives the rest by the clock: it names the flood after a second, sums
 * it up each minute, and ends it after a quiet one. `since` tells whether a flood is running, and
 * the counts start afresh after each summary.
 */
#include "engine/net/FloodReport.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Galeborne::Net {

namespace {

std::string Describe(const Address& host) {
    return host.IsV4() ? host.Host() : host.Host() + "/64";
}

std::string Counts(std::int64_t closed, std::int64_t refused) {
    if (refused == 0) return fmt::format("{} closed", closed);
    if (closed == 0) return fmt::format("{} sign-ins refused", refused);
    return fmt::format("{} closed and {} sign-ins refused", closed, refused);
}

}

void FloodReport::Closed(const Address& peer, double now) {
    const Address host = peer.HostPart();
    if (!since) Begin(now, false);
    ++closed;
    Tally(host);
}

void FloodReport::Refused(const Address& peer, double now) {
    const Address host = peer.HostPart();
    // Outside a flood, refusals are counted in minutes of their own. The first one after such a
    // minute is over drops the old counts.
    if (!since && (!refusalsSince || now - *refusalsSince >= IntervalSeconds)) {
        Forget();
        refusalsSince = now;
    }
    ++refused;
    Tally(host);
    // The 61st refusal begins the flood. The 60 before it stay counted and appear in its first
    // summary.
    if (!since && refused > RefusalsOfAFlood) Begin(now, true);
}

void FloodReport::Begin(double now, bool refusals) {
    since = now;
    named = false;
    byRefusals = refusals;
}

void FloodReport::Name() const {
    const std::string what =
        byRefusals
            ? fmt::format(": their sign-ins are refused, more than {} a minute", RefusalsOfAFlood)
            : std::string(", more than the server has room for: the oldest of them are closed to make room for others");
    if (byHost.size() == 1 && uncounted == 0)
        Log::Warning("[NETWORK] {} opens connections without signing in{}", Describe(byHost.begin()->first), what);
    else
        Log::Warning("[NETWORK] {}{} addresses open connections without signing in{}",
                     uncounted > 0 ? "more than " : "", byHost.size(), what);
}

void FloodReport::Tally(const Address& host) {
    // Once the map is full, known hosts are still counted singly. For new ones only their
    // connections are added up, so the log says "more than" that many addresses.
    if (const auto counted = byHost.find(host); counted != byHost.end())
        ++counted->second;
    else if (byHost.size() < MaxHosts)
        byHost.emplace(host, 1);
    else
        ++uncounted;
}

void FloodReport::Forget() {
    byHost.clear();
    closed = 0;
    refused = 0;
    uncounted = 0;
}

void FloodReport::Report(double now) {
    if (!since) return;
    if (!named && now - *since >= CountingSeconds) {
        Name();
        named = true;
    }
    if (now - *since < IntervalSeconds) return;
    // Nothing closed, and no more refused than captains are: the flood is over.
    if (closed == 0 && refused <= RefusalsOfAFlood) {
        // Both starts are cleared, so the next closed connection or run of refusals is judged as a
        // new flood.
        Forget();
        since.reset();
        refusalsSince.reset();
        return;
    }

    std::vector<std::pair<std::int64_t, Address>> busiest;
    for (const auto& [host, count] : byHost) busiest.emplace_back(count, host);
    // An iterator that hides the member of the same name: the end of the hosts to list, so 3 of 5,
    // or both of 2.
    const auto named = busiest.begin() + static_cast<std::ptrdiff_t>(std::min(Busiest, busiest.size()));
    // Pairs compare by count first, so the greatest counts come to the front; the rest stay
    // unsorted.
    std::partial_sort(busiest.begin(), named, busiest.end(), std::greater());
    std::string most;
    // A single host is listed without its count, which `Counts` already gives in the same line.
    for (auto entry = busiest.begin(); entry != named; ++entry)
        most += busiest.size() == 1
                    ? Describe(entry->second)
                    : fmt::format("{}{} ({})", most.empty() ? "" : ", ", Describe(entry->second), entry->first);
    if (byHost.size() == 1 && uncounted == 0)
        Log::Warning("[NETWORK] {} opens connections without signing in: {} in the last minute", most,
                     Counts(closed, refused));
    else
        Log::Warning(
            "[NETWORK] {}{} addresses open connections without signing in: {} in the last minute, the most of {}",
            uncounted > 0 ? "more than " : "", byHost.size(), Counts(closed, refused), most);
    Forget();
    // The next minute starts here. The member `named` stays true, so the first line isn't written
    // again for the same flood.
    since = now;
}

}
