#include "engine/net/MemoryTransport.h"

#include <fmt/core.h>

namespace Galeborne::Net {

namespace {

constexpr std::size_t InboxCapacity = 16384;

}

class MemoryTransport::MemorySocket final : public Socket {
public:
    MemorySocket(std::shared_ptr<MemoryTransport> network, const Address& address)
        : network(std::move(network)), address(address) {}
    MemorySocket(const MemorySocket&) = delete;
    MemorySocket& operator=(const MemorySocket&) = delete;
    ~MemorySocket() override { network->inboxes.erase(address.port); }

    void Send(const Address& to, Bytes bytes) override { network->Post(address, to.port, bytes); }

    std::optional<Datagram> Receive() override {
        auto& inbox = network->inboxes[address.port];
        if (inbox.empty() || inbox.begin()->first > network->clock()) return std::nullopt;
        current = std::move(inbox.extract(inbox.begin()).mapped());
        return Datagram{current.from, current.bytes};
    }

    std::uint16_t Port() const override { return address.port; }

private:
    std::shared_ptr<MemoryTransport> network;
    Address address;
    Parcel current;
};

std::unique_ptr<Socket> MemoryTransport::Open(const Address& local) {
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
    if (inbox == inboxes.end() || bytes.size() > MaxDatagramSize || random.Fraction() < Conditions.loss) return;

    const int copies = random.Fraction() < Conditions.duplication ? 2 : 1;
    for (int i = 0; i < copies && inbox->second.size() < InboxCapacity; ++i) {
        const double delay = Conditions.delay + Conditions.jitter * (2 * random.Fraction() - 1);
        inbox->second.emplace(clock() + delay, Parcel{from, Buffer(bytes.begin(), bytes.end())});
    }
}

}
