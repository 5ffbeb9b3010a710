#pragma once

#include <array>
#include <string_view>

namespace Galeborne::Quests {

/// The titles and scene texts of the story campaign, by chapter and slot.
class StoryCampaignNarrative {
public:
    using Table = std::array<std::array<std::string_view, 7>, 9>;

    static const Table Titles;
    static const Table Scenes;
    static const std::string_view Ending;

    /// `index` is a story index, 0 to 62.
    static std::string_view Title(int index);
    static std::string_view Scene(int index);
};

}
