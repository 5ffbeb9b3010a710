/*
 * Carries datagrams between sockets of one process through an inbox for each port, sorted by time
 * of arrival. Sending posts to the inbox of the target port, where loss, duplication and delay are
 * drawn from the seeded stream; receiving takes the earliest parcel once the clock has reached its
 * time. Map nodes circulate from inbox to socket to `spare` and back.
 */
#include "engine/net/MemoryTransport.h"

#include <fmt/core.h>

namespace Galeborne::Net {

namespace {

constexpr std::size_t InboxCapacity = 16384;
constexpr std::size_t MaxSpareParcels = 256;

}

class MemoryTransport::MemorySocket final : public Socket {
public:
    // `Open` must have created the inbox first, or `at` throws. References into a map survive
    // changes to its other entries.
    MemorySocket(std::shared_ptr<MemoryTransport> network, const Address& address)
        : network(std::move(network)), address(address), inbox(this->network->inboxes.at(address.port)) {}
    MemorySocket(const MemorySocket&) = delete;
    MemorySocket& operator=(const MemorySocket&) = delete;
    ~MemorySocket() override {
        network->inboxes.erase(address.port);
        network->Recycle(std::move(current));
    }

    void Send(const Address& to, Bytes bytes) override { network->Post(address, to.port, bytes); }

    std::optional<Datagram> Receive() override {
        if (inbox.empty() || inbox.begin()->first > network->clock()) return std::nullopt;
        // The datagram returned below only views the bytes of `current`, so it lasts until the
        // next call, when the node goes back to the spares.
        network->Recycle(std::exchange(current, inbox.extract(inbox.begin())));
        return Datagram{current.mapped().from, current.mapped().bytes};
    }

    std::uint16_t Port() const override { return address.port; }

private:
    std::shared_ptr<MemoryTransport> network;
    Address address;
    /// Lasts as long as the socket.
    Inbox& inbox;
    Inbox::node_type current;
};

std::unique_ptr<Socket> MemoryTransport::Open(const Address& local) {
    // Port 0 asks for a free one: the counter starts at 0 and wraps, so the first given is 65535,
    // then 65534, skipping those in use.
    std::uint16_t port = local.port;
    if (inboxes.contains(port)) throw std::runtime_error(fmt::format("port {} is in use", port));
    while (port == 0 || inboxes.contains(port)) port = --lastFreePort;
    inboxes.try_emplace(port);
    const bool anywhere = Address{local.ip, 0} == local.Wildcard();
    return std::make_unique<MemorySocket>(shared_from_this(), anywhere ? Address::Parse("127.0.0.1", port).value()
                                                                       : Address{local.ip, port});
}

void MemoryTransport::Post(const Address& from, std::uint16_t toPort, Bytes bytes) {
    const auto inbox = inboxes.find(toPort);
    // Nothing is drawn for a datagram without an inbox or over the size limit, so these do not
    // shift the later faults of a seed.
    if (inbox == inboxes.end() || bytes.size() > MaxDatagramSize || random.Fraction() < Conditions.loss) return;

    const int copies = random.Fraction() < Conditions.duplication ? 2 : 1;
    for (int i = 0; i < copies && inbox->second.size() < InboxCapacity; ++i) {
        // With a delay of 0.1 and a jitter of 0.02, draws of 0, 0.5 and 0.75 give 0.08, 0.1 and
        // 0.11. Each copy draws its own.
        const double delay = Conditions.delay + Conditions.jitter * (2 * random.Fraction() - 1);
        Deliver(inbox->second, clock() + delay, from, bytes);
    }
}

void MemoryTransport::Deliver(Inbox& inbox, double at, const Address& from, Bytes bytes) {
    if (spare.empty()) {
        inbox.emplace(at, Parcel{from, Buffer(bytes.begin(), bytes.end())});
        return;
    }
    Inbox::node_type parcel = std::move(spare.back());
    spare.pop_back();
    // A key can be changed only while its node is outside a map.
    parcel.key() = at;
    parcel.mapped().from = from;
    parcel.mapped().bytes.assign(bytes.begin(), bytes.end());
    inbox.insert(std::move(parcel));
}

// The node is empty when a socket has not received anything yet. Beyond the limit, nodes are
// simply freed.
void MemoryTransport::Recycle(Inbox::node_type parcel) {
    if (parcel && spare.size() < MaxSpareParcels) spare.push_back(std::move(parcel));
}

}
