/*
 * Draws the quest journal and handles its clicks in the same pass, on a page of fixed size that is
 * scaled to the screen. Draw corrects the selection, sets up the scaled page, paints the frame and
 * then one of three views. The views share the selected quest and one scroll offset, and they
 * change through Show, which resets that offset. Quest state is read anew from the manager in each
 * pass, and buttons act by calling back into it.
 */
#include "quests/QuestJournal.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Assets.h"
#include "engine/gui/GuiScrollView.h"
#include "quests/QuestManager.h"
#include "quests/StoryCharacterCatalog.h"
#include "quests/rules/StoryCampaignNarrative.h"
#include "quests/rules/StoryCampaignRules.h"
#include "quests/rules/StoryDesignRewards.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Widgets.h"
#include "world/rules/ShipDesignCatalog.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace UI;
using namespace JournalStyle;

namespace {

// The coordinates in the drawing methods are units of this page, whatever its size on screen.
// MainButton is shared: the story view puts its quest action there, the other views their way
// back.
constexpr Rect Page{0, 0, 1020, 600};
constexpr Rect MainButton{730, 543, 253, 42};
constexpr float OpeningSeconds = 0.32f;

void StoryPortrait(Rect rect, const StoryCharacter& character) {
    Widgets::Panel(rect, {0.025f, 0.075f, 0.1f, 1}, Brass);
    PictureOrLetters(rect.Inset(3), character.portrait, character.initials, 28);
}

// Fits only the current quest, since State says nothing about earlier ones; DrawConversation
// handles those before it calls this. The accepted line shows for a short while after accepting,
// then the reminder takes over.
std::string_view CurrentLine(const StoryConversation& conversation, const QuestManager& quests) {
    if (quests.State() == QuestState::Available) return conversation.offer;
    if (quests.State() == QuestState::ReadyToClaim) return conversation.completion;
    return quests.WasJustAccepted() ? conversation.accepted : conversation.reminder;
}

}

void JournalStyle::PictureOrLetters(Rect rect, std::string_view path, std::string_view letters, int size) {
    // An empty path skips loading, and a texture that fails to load ends in the letters too.
    if (const TexturePtr picture = path.empty() ? nullptr : Assets::LoadTexture(path))
        Gui::Picture(rect, picture, {.fit = PictureFit::Fit});
    else
        Theme::Text(rect, letters, size, true, Theme::Gold, Align::Center, true);
}

void QuestJournal::Open() {
    SelectCurrentStory();
    journalOpenedAt = Clock::RealTime();
}

// All views scroll with the same offset, so without the reset a new page would open at the old
// one's position. Calling it with the view already shown is a way to return to the top.
void QuestJournal::Show(View next) {
    view = next;
    storyScroll = {};
}

void QuestJournal::SelectCurrentStory() {
    // Once the campaign is finished the quest index equals the quest count, one past the last
    // quest, so the selection stops at the last.
    selectedStoryIndex = std::min(quests.QuestIndex(), StoryCampaignRules::QuestCount - 1);
    Show(View::Story);
}

// Chapters count from 1. If a level held five quests, index 4 would give chapter 1 and index 5
// chapter 2.
int QuestJournal::SelectedChapter() const {
    return selectedStoryIndex / QuestManager::QuestsPerLevel + 1;
}

Rect QuestJournal::FitStoryPanel(Rect area) {
    // Fit is given only the area's size, so the area's origin has to be added afterwards.
    return Theme::Fit(area.width, area.height, Page.width, Page.height).Moved(area.x, area.y);
}

Rect QuestJournal::StoryPanelRect() {
    return FitStoryPanel(ResponsiveHud::SafeArea());
}

void QuestJournal::Draw() {
    // A restore may have moved the campaign back since the page was chosen.
    if (selectedStoryIndex > quests.QuestIndex()) SelectCurrentStory();

    const float elapsed = Math::Clamp01(float(Clock::RealTime() - journalOpenedAt) / OpeningSeconds);
    // Eases out with a cube: fast at first, slow at the end. Halfway through the time, elapsed is
    // 0.5 and opened is 1 - 0.125 = 0.875, so the page is 87.5% opaque, at about 99.6% of its size
    // and 2.25 units below its place.
    const float opened = 1 - std::pow(1 - elapsed, 3.0f);
    const Rect panel = StoryPanelRect();
    const Vec2 size = panel.Size() * (0.97f + 0.03f * opened);
    // Holds for the rest of the method, so everything below is placed in page units.
    const GuiScope scope(
        DesignSpace(Rect::Centered(panel.Center(), size.x, size.y).Moved(0, 18 * (1 - opened)), Page.width));
    Gui::SetTint(Colors::White.WithAlpha(opened));

    DrawFrame();
    if (view == View::DesignReward) {
        DrawStoryDesignReward();
    } else if (view == View::Roster) {
        DrawStoryRoster();
    } else {
        DrawChapterList();
        // Screen pixels for one page unit: a HUD scale of 2 and a panel 510 wide give 2 * 510 /
        // 1020 = 1. It takes the final panel and not the animated size, so that the cards do not
        // change their layout while the journal opens.
        DrawConversation(ResponsiveHud::Scale() * panel.width / Page.width);
        DrawQuestActions();
    }
    if (view != View::Story && Theme::Button(MainButton, "Göreve Dön", false, 17)) Show(View::Story);
    if (Theme::Button({26, 551, 150, 34}, "Defteri Kapat", false, 15)) quests.CloseJournal();
    NoticeLayer::Cover(Page);
    // Stands after the page's own buttons and still inside the scope, so that Page is read in page
    // units.
    Gui::BlockPointer(Page);
}

void QuestJournal::DrawFrame() {
    Theme::Frame(Page, 68);
    Theme::Title({26, 18, 800, 36}, "Kaptanın Görev Defteri");
    if (Theme::Button({947, 17, 48, 40}, "×", false, 23)) quests.CloseJournal();

    // Indexed by the value of View, so the order must match the enum, and a new view needs its
    // title here.
    constexpr std::string_view ViewTitles[] = {"Hikâye Görevleri", "Tanıdık Yüzler", "Bölüm Ödülü"};
    Theme::Text({26, 77, 250, 30}, ViewTitles[int(view)], 18, true);
    Gui::Fill({288, 84, 1, 448}, {0.25f, 0.29f, 0.29f, 1});
}

// Lists the quests of the selected chapter. Those up to the current one can be opened; later ones
// show their title but get neither hover nor button.
void QuestJournal::DrawChapterList() {
    const int chapter = SelectedChapter();
    const int current = quests.QuestIndex();
    for (int row = 0; row < QuestManager::QuestsPerLevel; ++row) {
        // Chapters count from 1 but indexes from 0. This needs the campaign to hold a full set of
        // quests for each chapter.
        const int index = (chapter - 1) * QuestManager::QuestsPerLevel + row;
        const Rect plate(26, 120 + 51 * row, 244, 44);
        Theme::Plate(plate, index == selectedStoryIndex, index <= current && Gui::IsOver(plate));
        // A click stays within the chapter that was read before the loop, so the remaining rows
        // are still right.
        if (index <= current && Gui::InvisibleButton(plate)) {
            selectedStoryIndex = index;
            Show(View::Story);
        }
        // Finished, current and still locked, in this order. After the campaign's end every row
        // counts as finished.
        const char* mark = index < current ? "✓ " : index == current ? "› " : "• ";
        // Two lines at a phone's smallest text take all of the plate's height.
        Widgets::FittedName(plate.Inset(10, Engine::IsMobile() ? 0 : 5),
                            mark + GameLocalization::Translate(quests.AllQuests()[size_t(index)].Title),
                            Small.Aligned(Align::Left));
    }
    if (Theme::Button({26, 489, 244, 42}, "Karakterleri Tanı", false, 16)) Show(View::Roster);
    if (StoryDesignRewards::ForChapter(chapter) && Theme::Button({184, 551, 86, 34}, "Ödül", false, 15))
        Show(View::DesignReward);
}

void QuestJournal::DrawConversation(float pixelScale) {
    const QuestDefinition& quest = quests.AllQuests()[size_t(selectedStoryIndex)];
    const StoryConversation* conversation = StoryCharacterCatalog::Conversation(quest.Id);
    // A quest may have no conversation, or one without a speaker; both fall back to one fixed
    // character, so the portrait and name are always filled.
    const bool namesSpeaker = conversation && !conversation->characterId.empty();
    const StoryCharacter& speaker = StoryCharacterCatalog::Character(namesSpeaker ? conversation->characterId : "rauf");

    StoryPortrait({313, 86, 74, 91}, speaker);
    LocalizedGUI::Label({405, 87, 580, 34}, speaker.name, Heading);
    LocalizedGUI::Label({405, 124, 580, 28}, speaker.role, Small);
    const std::string chapterName = GameLocalization::Translate(StoryCampaignRules::ChapterName(quest.Level));
    Theme::Text({405, 155, 580, 22}, fmt::format("{}. seviye — {}", quest.Level, chapterName), 14, false, Theme::Gold);
    LocalizedGUI::Label({313, 188, 670, 35}, quest.Title, Heading);

    // Chooses the text: the campaign's scene when there is no conversation, the completion line
    // for a finished quest, otherwise the line that fits the current quest's state.
    if (!conversation)
        DrawRewardDetails(StoryCampaignNarrative::Scene(selectedStoryIndex), pixelScale);
    else if (selectedStoryIndex < quests.QuestIndex())
        DrawRewardDetails(conversation->completion, pixelScale);
    else
        DrawRewardDetails(CurrentLine(*conversation, quests), pixelScale);
}

void QuestJournal::DrawQuestActions() {
    // The order of the cases matters. After the campaign's end every selected quest lies before
    // the quest index, so the next case would offer a following quest that does not exist.
    if (!quests.HasQuest()) {
        if (Theme::Button(MainButton, "Hikâyenin Sonu", false, 16)) Show(View::Roster);
    } else if (selectedStoryIndex < quests.QuestIndex()) {
        if (Theme::Button(MainButton, "Sıradaki Göreve Geç", false, 16)) SelectCurrentStory();
    } else if (quests.State() == QuestState::Available) {
        if (Theme::Button({513, 543, 200, 42}, "Daha Sonra", false, 16)) quests.CloseJournal();
        // Created after the button that postpones, which therefore stays usable while the server's
        // answer is awaited. AcceptQuest also refuses a second call by itself.
        const GuiEnabledIf idle(!quests.IsAcceptPending());
        if (Theme::Button(MainButton, quests.IsAcceptPending() ? "Yanıt Bekleniyor…" : "Kabul Et", false, 17))
            quests.AcceptQuest();
    } else if (quests.State() == QuestState::Active) {
        if (Theme::Button(MainButton, quests.IsPinned() ? "Takibi Kaldır" : "Görevi Takip Et", false, 16))
            quests.TogglePinned();
    } else if (!QuestManager::UsesServerAuthority() && Theme::Button(MainButton, "Ödülü Al", false, 17)) {
        // Reached only without server authority; with it, a quest that is ready to claim shows no
        // button.
        quests.ClaimReward();
    }
}

void QuestJournal::DrawStoryRoster() {
    const std::vector<StoryCharacter>& cast = StoryCharacterCatalog::Data().characters;
    // Must come before the clamp below, where an empty cast would make size() - 1 wrap around to a
    // huge number.
    if (cast.empty()) return Show(View::Story);

    selectedStoryCharacter = std::min(selectedStoryCharacter, cast.size() - 1);
    for (size_t i = 0; i < cast.size(); ++i) {
        // The list does not scroll. A seventh name ends at 120 + 62 * 6 + 52 = 544, but an eighth
        // would end at 606, below the page.
        if (!Theme::Button({26, 120 + 62 * i, 244, 52}, cast[i].name, i == selectedStoryCharacter, 16)) continue;
        selectedStoryCharacter = i;
        // The view stays the same; this brings the new character's text back to its top.
        Show(View::Roster);
    }

    // Read after the loop, so that a click shows its character in the same pass.
    const StoryCharacter& character = cast[selectedStoryCharacter];
    StoryPortrait({313, 86, 90, 111}, character);
    LocalizedGUI::Label({425, 94, 550, 35}, character.name, Heading);
    LocalizedGUI::Label({425, 139, 550, 48}, character.role, Small);
    // The parts are translated one by one before they are joined, because DrawScrollingText takes
    // finished text.
    DrawScrollingText({313, 222, 670, 280}, fmt::format("{}\n\n“{}”", GameLocalization::Translate(character.biography),
                                                        GameLocalization::Translate(character.introduction)));
}

void QuestJournal::DrawStoryDesignReward() {
    const int chapter = SelectedChapter();
    const auto* design = World::ShipDesignCatalog::TryGet(StoryDesignRewards::ForChapter(chapter).value_or(""));
    // Not every chapter has a design; the page then turns back to the story.
    if (!design) return Show(View::Story);

    Gui::Label({26, 128, 245, 90},
               fmt::format("{}\n{}", GameLocalization::Translate(fmt::format("{}. seviye", chapter)),
                           GameLocalization::Translate(StoryCampaignRules::ChapterName(chapter))),
               Body);
    LocalizedGUI::Label({313, 90, 670, 40}, design->DisplayName, Heading);
    Gui::Picture({333, 150, 270, 240}, Assets::LoadTexture(design->IconPath), {.fit = PictureFit::Fit});

    const bool owned = StoryDesignRewards::Owns(design->Id, quests.ConfirmedStoryQuestIndex());
    // True only for the quest finished last: with the quest index at 10, that is index 9. Older
    // designs read as owned, not as just won.
    const bool justWon = selectedStoryIndex == quests.QuestIndex() - 1;
    Theme::Text({630, 166, 340, 35}, !owned ? "Kilitli" : justWon ? "Kazanıldı" : "Sahipsin", 20, true, Theme::Gold);
    LocalizedGUI::Label({630, 215, 340, 100},
                        "Bu bölümün son görevini tamamlayarak kazanılır.\n\nYalnızca görünüm; bonus vermez.", Body);
    DrawScrollingText({313, 410, 670, 110},
                      fmt::format("{}\n\n{}", GameLocalization::Translate(design->Description),
                                  GameLocalization::Translate(StoryDesignRewards::Recognition(chapter))));
}

void QuestJournal::DrawScrollingText(Rect viewport, std::string_view translated) {
    const float width = viewport.width - 22;
    // At least 4 units less than the viewport, so a viewport of 280 gives 276 for short text;
    // longer text gets 8 units to spare.
    const float height = std::max(Gui::MeasureHeight(translated, Body, width) + 8, viewport.height - 4);
    const GuiScrollView scrolling(viewport, storyScroll, {width, height});
    Gui::Label({0, 0, width, height}, translated, Body);
}

}
