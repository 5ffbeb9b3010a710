#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "ui/shell/SimplePanelTheme.h"

#include <string_view>

namespace Galeborne::Quests {

class QuestManager;

/// The look that the journal's pages share.
namespace JournalStyle {

inline constexpr GuiStyle Body = Skin::None.Sized(17).Wrapped().Colored(UI::Theme::Ivory);
inline constexpr GuiStyle Heading = Body.Sized(23).Bold();
inline constexpr GuiStyle Small = Body.Sized(15).Colored(UI::Theme::Muted);
inline constexpr Color Brass{0.59f, 0.46f, 0.27f, 1};

/// A picture fitted into the rectangle, or these letters when it is missing.
void PictureOrLetters(Rect rect, std::string_view path, std::string_view letters, int size);

}

/// The window in which the captain reads the story, takes quests and meets the cast. The manager owns its open flag.
class QuestJournal {
public:
    explicit QuestJournal(QuestManager& quests) : quests(quests) {}

    /// Turns to the current quest and starts the opening animation.
    void Open();
    /// Draws in HUD units.
    void Draw();

    static Rect FitStoryPanel(Rect area);
    /// Where the open journal lies, in HUD units.
    static Rect StoryPanelRect();

private:
    enum class View { Story, Roster, DesignReward };

    void Show(View next);
    void SelectCurrentStory();
    [[nodiscard]] int SelectedChapter() const;

    void DrawFrame();
    void DrawChapterList();
    void DrawConversation(float pixelScale);
    void DrawQuestActions();
    void DrawStoryRoster();
    void DrawStoryDesignReward();
    void DrawScrollingText(Rect viewport, std::string_view translated);
    void DrawRewardDetails(std::string_view dialogue, float pixelScale);

    QuestManager& quests;
    View view = View::Story;
    double journalOpenedAt = 0;
    int selectedStoryIndex = 0;
    size_t selectedStoryCharacter = 0;
    Vec2 storyScroll{};
};

}
