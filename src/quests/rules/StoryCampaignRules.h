#pragma once

#include "quests/rules/QuestDefinition.h"

#include <array>
#include <string_view>
#include <vector>

namespace Galeborne::Quests {

/// Generates the story quests from their index. The index QuestCount means that the campaign is finished.
class StoryCampaignRules {
public:
    static constexpr int Chapters = 9;
    static constexpr int QuestsPerChapter = 7;
    static constexpr int QuestCount = Chapters * QuestsPerChapter;

    static constexpr std::array<std::string_view, Chapters> ChaptersNames = {
        "Küllerden Doğan Kaptan", "Kayıp Konvoy",          "Sislerin Ardındaki İz",
        "Kırık İttifak",          "Kara Bayrağın Gölgesi", "Kuşatma Suları",
        "Fırtınanın Kalbi",       "Dravokların Eşiği",     "Denizlerin Mirası"};

    /// Throws std::out_of_range for an index that names no quest.
    [[nodiscard]] static StoryQuest Get(int index);
    /// Every quest, by story index.
    [[nodiscard]] static const std::vector<QuestDefinition>& Definitions();

    [[nodiscard]] static bool IsFinale(int index);
    [[nodiscard]] static int Next(int index);
    [[nodiscard]] static int LevelAfterCompletion(int level, int index);
    [[nodiscard]] static std::string_view ChapterName(int level);
};

}
