#pragma once

#include <optional>

namespace Galeborne::Online {

/// Lets a captain steer in bursts without flooding the server.
class MovementCommandBudget {
public:
    static constexpr int BurstCapacity = 16;
    static constexpr double CommandsPerSecond = 12.0;

    [[nodiscard]] bool TryConsume(double now);

private:
    double tokens = BurstCapacity;
    std::optional<double> lastAt;
};

}
