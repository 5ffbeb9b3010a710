#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace Galeborne::Online {

/// Admits one long-running operation at a time. The gate must outlive its leases.
class ServerOperationGate {
public:
    /// Holds the gate until it is disposed or destroyed.
    class Lease {
    public:
        Lease(Lease&& other) noexcept : owner(other.owner.exchange(nullptr)), id(other.id) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() { Dispose(); }

        void Dispose();

    private:
        friend ServerOperationGate;
        Lease(ServerOperationGate& owner, std::int64_t id) : owner(&owner), id(id) {}

        std::atomic<ServerOperationGate*> owner;
        std::int64_t id;
    };

    [[nodiscard]] bool IsPending() const { return active != 0; }
    [[nodiscard]] std::optional<Lease> TryBegin();

private:
    std::atomic<std::int64_t> sequence = 0;
    std::atomic<std::int64_t> active = 0;
};

}
