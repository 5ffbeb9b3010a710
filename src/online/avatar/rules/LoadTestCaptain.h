#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne::Online {

/// The bots of the local load test: captains without an account, who sail on two fixed maps.
class LoadTestCaptain {
public:
    static constexpr std::string_view PlayerIdPrefix = "load-test-";
    static constexpr std::string_view HomeMap = "4/2";
    static constexpr std::string_view OtherMap = "5/1";

    [[nodiscard]] static bool Is(std::string_view playerId) { return playerId.starts_with(PlayerIdPrefix); }
    /// The number that ends a bot's id; -1 without one.
    [[nodiscard]] static int Ordinal(std::string_view playerId);
    /// Bots 1 and 2, 3 and 4 and so on face each other; the odd one attacks.
    [[nodiscard]] static Vec3 PairPosition(int ordinal);
    [[nodiscard]] static bool IsAttacker(int ordinal) { return ordinal % 2 == 1; }
};

}
