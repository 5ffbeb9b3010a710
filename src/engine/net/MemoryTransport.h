#pragma once

#include "engine/core/Random.h"
#include "engine/net/Transport.h"

#include <functional>
#include <map>
#include <vector>

namespace Galeborne::Net {

/// What a `MemoryTransport` does to each datagram. Unequal delays reorder them.
struct NetworkConditions {
    double loss = 0;
    double duplication = 0;
    /// One way, in seconds: `delay` plus or minus up to `jitter`.
    double delay = 0;
    double jitter = 0;
};

/// A network inside the process, whose faults repeat from a seed. A socket is on the address that it was opened on, or
/// on 127.0.0.1 when that was any; all addresses share one set of ports.
class MemoryTransport final : public Transport, public std::enable_shared_from_this<MemoryTransport> {
public:
    MemoryTransport(std::uint64_t seed, std::function<double()> clock) : random(seed), clock(std::move(clock)) {}

    NetworkConditions Conditions;

    [[nodiscard]] std::unique_ptr<Socket> Open(const Address& local) override;
    /// Sends a datagram in any sender's name.
    void Post(const Address& from, std::uint16_t toPort, Bytes bytes);

private:
    class MemorySocket;

    struct Parcel {
        Address from;
        Buffer bytes;
    };
    /// By time of arrival.
    using Inbox = std::multimap<double, Parcel>;

    void Deliver(Inbox& inbox, double at, const Address& from, Bytes bytes);
    void Recycle(Inbox::node_type parcel);

    RandomStream random;
    std::function<double()> clock;
    std::map<std::uint16_t, Inbox> inboxes;
    /// Parcels that have been read, which carry later datagrams without being allocated again.
    std::vector<Inbox::node_type> spare;
    std::uint16_t lastFreePort = 0;
};

}
