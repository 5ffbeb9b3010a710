#pragma once

#include <optional>
#include <string_view>

namespace Galeborne::Online {

/// One connection's violation score, which fades with time, and the checks that guard delayed damage.
class ServerSecurityPolicy {
public:
    /// Records a violation; true when the connection must be dropped.
    [[nodiscard]] bool Observe(double now, double weight);
    [[nodiscard]] double Score() const { return score; }

    [[nodiscard]] static bool IsFinitePositive(float amount);
    [[nodiscard]] static bool IsSameCombatContext(bool connected, bool initialized, bool sunk,
                                                  std::string_view startedMap, std::string_view currentMap,
                                                  std::string_view startedLife, std::string_view currentLife);

private:
    static constexpr double DisconnectScore = 10.0;
    static constexpr double DecayPerSecond = 0.5;

    double score = 0.0;
    std::optional<double> lastAt;
};

}
