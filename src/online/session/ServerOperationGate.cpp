/*
 * Numbers each lease, with 0 meaning a free gate; Dispose takes the owner out first, so repeated
 * calls and moved-from leases release nothing.
 */
#include "online/session/ServerOperationGate.h"

namespace Galeborne::Online {

void ServerOperationGate::Lease::Dispose() {
    std::int64_t held = id;
    if (ServerOperationGate* gate = owner.exchange(nullptr)) gate->active.compare_exchange_strong(held, 0);
}

std::optional<ServerOperationGate::Lease> ServerOperationGate::TryBegin() {
    const std::int64_t id = ++sequence;
    std::int64_t free = 0;
    if (id == 0 || !active.compare_exchange_strong(free, id)) return std::nullopt;
    return Lease(*this, id);
}

}
