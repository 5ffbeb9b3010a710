/*
 * Gathers the story's texts from the narrative, the campaign rules and the character catalog, and
 * checks that none lacks a translation. A second case restores a quest in a running window and
 * reads the translated target in the tracker and the journal. Both select English before anything
 * is translated or drawn.
 */
#include "quests/QuestManager.h"
#include "quests/StoryCharacterCatalog.h"
#include "quests/rules/StoryCampaignNarrative.h"
#include "quests/rules/StoryCampaignRules.h"
#include "support/CaptainWindowTest.h"
#include "ui/shell/GameLocalization.h"

namespace Galeborne::Quests {
namespace {

using UI::GameLocalization;
using StoryTranslationTest = Testing::CaptainWindowTest;

std::vector<std::string_view> StoryTexts() {
    // Asking for an empty id adds the biography the catalog gives when no character is named,
    // which a player could otherwise meet untranslated.
    std::vector<std::string_view> texts{StoryCampaignNarrative::Ending, StoryCharacterCatalog::Character("").biography};
    texts.insert(texts.end(), StoryCampaignRules::ChaptersNames.begin(), StoryCampaignRules::ChaptersNames.end());
    for (int index = 0; index < StoryCampaignRules::QuestCount; ++index)
        texts.insert(texts.end(), {StoryCampaignNarrative::Title(index), StoryCampaignNarrative::Scene(index)});
    for (const StoryCharacter& person : StoryCharacterCatalog::Data().characters)
        texts.insert(texts.end(), {person.name, person.role, person.biography, person.introduction});
    for (const StoryConversation& lines : StoryCharacterCatalog::Data().conversations)
        texts.insert(texts.end(), {lines.offer, lines.accepted, lines.reminder, lines.completion});
    return texts;
}

// A row holds all the languages or the build refuses it, so one language stands for the rest.
TEST_F(StoryTranslationTest, EveryStoryTextHasItsRow) {
    GameLocalization::Select("en");
    for (const std::string_view text : StoryTexts()) EXPECT_FALSE(GameLocalization::Translate(text).empty());
    // Comparing with an empty set, rather than counting, makes a failure print the texts
    // concerned.
    EXPECT_EQ(untranslated, std::set<std::string>{});
}

TEST_F(StoryTranslationTest, TheTargetIsTranslatedApartFromItsCountInTheTrackerAndTheJournal) {
    SignIn("Rauf");
    GameLocalization::Select("en");
    auto& quests = *ship.Get<QuestManager>();
    // Quest 1 needs a single step, and its target map 1/2 differs from the accepted map 1/1 passed
    // here, so the label must come from the quest's target.
    quests.RestoreConfirmedQuestState(1, 0, QuestState::Active, 9, "1/1");
    quests.TogglePinned();
    RunFrame();
    EXPECT_TRUE(Find("MAP 1/2   0 / 1"));

    Press(Key::J);
    EXPECT_TRUE(Shows("0 / 1   •   MAP 1/2"));
}

}
}
