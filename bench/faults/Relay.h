#pragma once

#include "engine/core/Event.h"
#include "support/BackendFaults.h"

#include <list>

namespace Galeborne::Bench {

/// Stands on loopback in front of the backend and passes its requests on, with the faults that it is told to make.
/// It understands as much HTTP as the game speaks, and does nothing between two calls of `Update`.
class Relay {
public:
    explicit Relay(uint64_t seed);
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    [[nodiscard]] std::string Url() const;
    void Update();

    std::string backendUrl;
    Testing::BackendFaults faults;
    /// Each answer leaves no sooner than this long after its request came, as from a backend far away.
    double answerDelaySeconds = 0;
    Event<const Http::Request&> Requested;

private:
    struct Caller {
        int socket;
        std::string received{};
        /// Set from a request's arrival until its answer.
        std::optional<Testing::BackendFault> fault{};
        double arrivedAt = 0;
        std::shared_ptr<Http::Exchange> forwarded{};
    };

    /// False once the connection is to be closed.
    bool Serve(Caller& caller);
    bool Reply(Caller& caller);

    int listener;
    uint16_t port = 0;
    std::list<Caller> callers;
};

}
