#pragma once

#include "engine/core/Random.h"
#include "engine/http/Http.h"

namespace Galeborne::Testing {

enum class BackendFault { None, Down, Hang, Error, Rubbish };

/// What a faulty backend makes of a request. Half of those that fail have taken effect all the same.
class BackendFaults {
public:
    explicit BackendFaults(uint64_t seed) : random(seed) {}

    /// From now on the fault strikes that share of the requests.
    void Set(BackendFault kind, double share = 1);

    struct Fate {
        BackendFault fault;
        bool reachesService;
    };
    [[nodiscard]] Fate Decide();

    /// What the caller gets in the place of the service's answer; none when it is left waiting.
    [[nodiscard]] std::optional<Http::Response> Spoil(BackendFault kind, std::optional<Http::Response> answer);

    /// A routine may end on an answer that it cannot read or count, and on nothing else.
    [[nodiscard]] static bool Explain(std::string_view loggedException);

private:
    std::string Garble(const std::string& json);

    RandomStream random;
    BackendFault fault = BackendFault::None;
    double faultyShare = 0;
};

}
