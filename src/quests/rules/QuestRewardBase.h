#pragma once

#include <algorithm>
#include <array>

namespace Galeborne::Quests {

/// What story and daily rewards are multiples of. From level 6 on it is less than a pirate ship of that level pays.
struct QuestRewardBase {
    int gold = 0;
    int xp = 0;

    [[nodiscard]] static constexpr QuestRewardBase ForLevel(int level) {
        constexpr std::array<QuestRewardBase, 9> Table = {
            {{90, 25}, {130, 35}, {190, 50}, {275, 70}, {400, 95}, {575, 130}, {825, 175}, {1180, 230}, {1650, 300}}};
        return Table[static_cast<size_t>(std::clamp(level, 1, 9) - 1)];
    }
};

}
