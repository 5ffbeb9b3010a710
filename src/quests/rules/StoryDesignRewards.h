#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Galeborne::Quests {

/// The three ship designs that the last quests of chapters 3, 6 and 9 award.
class StoryDesignRewards {
public:
    static constexpr std::array<std::string_view, 3> Ids = {"story_mist", "story_siege", "story_freedom"};

    /// 0 for a design that is no story reward.
    [[nodiscard]] static int Chapter(std::string_view id);
    [[nodiscard]] static std::optional<std::string_view> ForChapter(int chapter);
    [[nodiscard]] static bool Owns(std::string_view id, int confirmedQuestIndex);
    [[nodiscard]] static std::string_view Recognition(int chapter);
};

}
