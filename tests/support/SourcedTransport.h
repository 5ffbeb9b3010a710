#pragma once

#include "engine/net/Transport.h"

#include <optional>

namespace Galeborne::Testing {

/// Opens sockets through another transport, but puts one asked for on any address on `Source`, so that a client that
/// does not choose its address comes from there. Over UDP, `Source` must be of the server's family.
///
///     auto sourced = std::make_shared<SourcedTransport>(Net::Transport::Current());
///     Net::Transport::Install(sourced);
///     sourced->Source = Net::Address::Parse("127.255.255.254", 0);
class SourcedTransport final : public Net::Transport {
public:
    /// It must outlive this one.
    explicit SourcedTransport(Net::Transport& inner) : inner(inner) {}

    std::optional<Net::Address> Source;

    [[nodiscard]] std::unique_ptr<Net::Socket> Open(const Net::Address& local) override {
        return inner.Open(Source && local == local.Wildcard() ? *Source : local);
    }

private:
    Net::Transport& inner;
};

}
