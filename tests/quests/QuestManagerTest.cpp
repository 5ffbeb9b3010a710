/*
 * Drives a quest manager attached to a captain's ship through restored states, ship moves, raised
 * damage events and key presses, then compares its index, progress, state, gold and drawn texts.
 * Story cases start from a known quest through Resume and let a frame or an event change it.
 * Window cases open the journal with a key, choose a label and look for the text that follows.
 * Whether a session has begun changes the outcome: without one a finished quest pays at once, with
 * one it waits for the server. The reward card layout is checked as a plain function.
 */
#include "quests/QuestManager.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "quests/EventCalendarHud.h"
#include "quests/QuestRewardCardLayout.h"
#include "quests/StoryCharacterCatalog.h"
#include "quests/rules/DailyQuestRules.h"
#include "support/CaptainWindowTest.h"
#include "ui/panels/MarketLayout.h"
#include "ui/shell/ResponsiveHud.h"
#include "world/NpcShipController.h"

namespace Galeborne::Quests {
namespace {

using Combat::Damageable;
using UI::MarketLayout;
using UI::ResponsiveHud;

class QuestManagerTest : public Testing::CaptainWindowTest {
protected:
    // Passes "1/1" as the accepted map because an empty one would turn Active into Available.
    // Progress is overwritten too, so a test can call this repeatedly without carrying counts
    // over.
    void Resume(int index, float progress = 0) {
        quests.RestoreConfirmedQuestState(index, progress, QuestState::Active, 9, "1/1");
    }

    QuestManager& quests = *ship.Get<QuestManager>();
};

TEST_F(QuestManagerTest, RestoredValuesAreClampedAndTheServersMapDecidesAcceptance) {
    struct Case {
        int index;
        float progress;
        std::optional<std::string> map;
        int expectedIndex;
        int expectedProgress;
        QuestState expectedState;
    };
    // Index 70 is held at 63 and becomes Completed although Active was passed, and -2 rises to 0.
    // Progress 999 stops at the 180 the first quest requires, 12.9 drops to 12, and NAN counts as
    // 0. An empty map means not accepted, while an absent one leaves the state as passed.
    const Case cases[] = {{70, 5, "1/1", 63, 0, QuestState::Completed},   {-2, -3, "1/1", 0, 0, QuestState::Active},
                          {0, 999, "1/1", 0, 180, QuestState::Active},    {0, 12.9f, "", 0, 12, QuestState::Available},
                          {0, 0, std::nullopt, 0, 0, QuestState::Active}, {0, NAN, "", 0, 0, QuestState::Available}};
    // A stored acceptance must not outweigh the map passed in: the rows with an empty map still
    // expect Available.
    Preferences::SetString("Galeborne.Quest.AcceptedMap.local", "2/1");
    for (const Case& c : cases) {
        quests.RestoreConfirmedQuestState(c.index, c.progress, QuestState::Active, 9, c.map);
        EXPECT_EQ(std::tuple(quests.QuestIndex(), quests.Progress(), quests.State()),
                  std::tuple(c.expectedIndex, c.expectedProgress, c.expectedState))
            << "case " << &c - cases;
    }

    // The last confirmed restore above was index 0, so the confirmed index has to stay there
    // although this call passes 40.
    quests.RestoreAccountState(40, 0, QuestState::Active, 9);
    EXPECT_EQ(quests.ConfirmedStoryQuestIndex(), 0) << "a snapshot must not unlock story designs";
}

TEST_F(QuestManagerTest, WithoutASessionSailingFinishesAndPaysTheQuest) {
    Resume(0);
    quests.TogglePinned();
    // Progress of 100 after this move means the 50 units of height are left out of the distance.
    ship.SetPosition({100, 50, 0});
    RunFrame();
    EXPECT_EQ(quests.Progress(), 100);

    // Adds 80 across to the 100 already sailed, which reaches the required 180 exactly. The same
    // frame pays the 360 gold, moves on to the next quest as merely Available and drops the pin.
    ship.SetPosition({100, 0, 80});
    RunFrame();
    EXPECT_EQ(ship.Get<Combat::PlayerProgression>()->Gold(), 360);
    EXPECT_EQ(quests.QuestIndex(), 1);
    EXPECT_EQ(quests.State(), QuestState::Available);
    EXPECT_FALSE(quests.IsPinned());
}

TEST_F(QuestManagerTest, OnlyTheCaptainsOwnHitsAndKillsOnTheTargetMapCount) {
    Entity& pirate = Scene::Create("Pirate");
    auto& hull = pirate.Add<Damageable>();
    pirate.Add<World::NpcShipController>();
    auto* captain = ship.Get<Damageable>();

    Resume(3);
    // The fraction is cut, so 10.9 counts as 10. The pirate hitting itself and the captain hitting
    // his own hull must both add nothing.
    Damageable::AnyDamaged.Raise(hull, captain, 10.9f);
    Damageable::AnyDamaged.Raise(hull, &hull, 50);
    Damageable::AnyDamaged.Raise(*captain, captain, 50);
    EXPECT_EQ(quests.Progress(), 10);

    // Pirates on 1/1, and pirates on 1/3.
    for (const auto [index, expected] : {std::pair(2, 1), {6, 0}}) {
        // Resets progress to 0 for each round. Quest 2 then counts the captain's kill but not the
        // one without an attacker, giving 1 rather than 2; quest 6 wants another map and stays at
        // 0.
        Resume(index);
        Damageable::AnyKilled.Raise(hull, captain);
        Damageable::AnyKilled.Raise(hull, nullptr);
        EXPECT_EQ(quests.Progress(), expected) << index;
    }
}

TEST_F(QuestManagerTest, ASignedInCaptainIsNeitherPaidNorGivenAQuestWithoutTheServer) {
    SignIn("Rauf");
    Press(Key::J);
    // Accepting needs the server's confirmation, so the choice leaves a waiting notice and the
    // quest stays Available.
    Choose("Kabul Et");
    EXPECT_TRUE(Find("GÖREV İÇİN SUNUCU BAĞLANTISI BEKLENİYOR"));
    EXPECT_EQ(quests.State(), QuestState::Available);

    Resume(0);
    // Fills the quest, which must stop at ReadyToClaim. Without a session the same 180 would have
    // paid the gold straight away.
    quests.SetProgress(180);
    EXPECT_EQ(quests.State(), QuestState::ReadyToClaim);
    EXPECT_EQ(ship.Get<Combat::PlayerProgression>()->Gold(), 0);
}

TEST_F(QuestManagerTest, DailyCountsLastForTheirOwnUtcDay) {
    // The count of 99 is held at the day's target, which is why the card reads 5 / 5.
    quests.RestoreDailyState(DailyQuestRules::DayKey(Clock::UtcNow()), 99, 0, true, false);
    // A record without a day key must not wipe the counts restored just before it.
    quests.RestoreDailyState("", 0, 0, false, false);
    const auto cards = EventCalendarHud::BuildItems(quests);
    EXPECT_EQ(cards[0].ProgressText, "5 / 5");
    EXPECT_EQ(cards[0].Status, "TAMAMLANDI");

    const std::string yesterday = quests.DailyKey();
    // Lands 30 seconds before the end of the following UTC day. If it is 10:00 on the 1st, the
    // clock moves to 23:59:30 on the 2nd, so the key taken above is now one day old and the
    // countdown has 30 seconds left.
    Clock::Advance(Clock::UtcNow().Date().AddDays(2).SecondsSince(Clock::UtcNow()) - 30);
    // Counts under an old key are dropped rather than carried over, so progress reads 0 instead of
    // 5.
    quests.RestoreDailyState(yesterday, 5, 1, true, true);
    EXPECT_EQ(quests.DailyPirateProgress(), 0);
    EXPECT_EQ(EventCalendarHud::BuildItems(quests)[0].Status, "YENİLENME 00:00:30");
}

TEST_F(QuestManagerTest, TheJournalTurnsBackButNotAheadAndShowsReceiptsOnlyToTheirOwner) {
    SignIn("Rauf");
    Resume(1);
    // Index 0 is the quest before the active one, so its receipt belongs on a page the journal has
    // to turn back to.
    quests.RecordStoryRewardResult(0, "2 yeşil parça");
    Press(Key::J);
    // The bullet marks the active quest, which shows the reminder; the tick below marks a finished
    // one, which shows its completion words and the receipt.
    Choose("• Yağmacıların İzi");
    EXPECT_TRUE(Find(StoryCharacterCatalog::Conversation("story-1-2")->reminder));
    Choose("✓ Küllerin Ardından");
    EXPECT_TRUE(Find(StoryCharacterCatalog::Conversation("story-1-1")->completion));
    EXPECT_TRUE(Find("2 yeşil parça"));

    // Changing captains on the same manager must not leave the first one's receipt readable.
    Online::GameSession::End();
    SignIn("Mara");
    EXPECT_FALSE(quests.StoryRewardReceipt(0));
}

TEST_F(QuestManagerTest, TheFinishedCampaignOpensOnItsLastPageWithItsDesign) {
    SignIn("Rauf");
    // The last quest has index 62, so 63 stands for the finished campaign and turns Completed even
    // though Resume passes Active.
    Resume(63);
    RunFrame();
    EXPECT_TRUE(quests.Toast().Message().starts_with("YENİ TASARIM"));

    Press(Key::J);
    Choose("Ödül");
    EXPECT_TRUE(Find("Kazanıldı"));
    Choose("Göreve Dön");
    Choose("Hikâyenin Sonu");
    EXPECT_TRUE(Find("Tanıdık Yüzler"));
    Press(Key::Escape);
    EXPECT_FALSE(QuestManager::IsJournalOpen());
}

TEST_F(QuestManagerTest, ADesignNoticeWaitsForAnOpenWindowAndKeepsOffTheNextOnesHead) {
    SignIn("Rauf");
    auto& progression = *ship.Get<Combat::PlayerProgression>();
    const auto announced = [&] { return quests.Toast().IsShowing() && quests.Toast().Message().starts_with("YENİ"); };
    Press(Key::J);
    // Earned while the journal is open, so the notice has to be held back and appear after Escape
    // closes the window.
    progression.AddReward(0, 300);
    RunFor(2);
    EXPECT_FALSE(announced()) << "not over the journal";
    Press(Key::Escape);
    ASSERT_TRUE(RunUntil(announced));

    Press(Key::B);
    RunFor(0.5);
    const float scale = ResponsiveHud::Scale();
    // The market is fitted in unscaled units. Scaling it and moving it below the top inset puts it
    // in the same space as the drawn ink, without which the overlap test would mean nothing.
    const Rect market = MarketLayout::Fit(ResponsiveHud::Width(), ResponsiveHud::Height())
                            .Scaled(scale)
                            .Moved(0, ResponsiveHud::TopInset());
    const auto notice = std::ranges::find_if(
        GuiSystem::DrawnTexts(), [](const DrawnText& drawn) { return drawn.text.starts_with("YENİ TASARIM"); });
    // Stops the test if no notice was drawn, since the iterator is dereferenced next.
    ASSERT_NE(notice, GuiSystem::DrawnTexts().end());
    EXPECT_FALSE(notice->ink.Overlaps(market));
}

TEST_F(QuestManagerTest, EveryQuestHasItsFourLinesFromAKnownCharacter) {
    for (const QuestDefinition& quest : quests.AllQuests()) {
        const StoryConversation* lines = StoryCharacterCatalog::Conversation(quest.Id);
        ASSERT_TRUE(lines) << quest.Id;
        // Comparing the returned id with the one asked for catches a lookup that answers with some
        // other character.
        EXPECT_EQ(StoryCharacterCatalog::Character(lines->characterId).id, lines->characterId);
        for (const std::string& line : {lines->offer, lines->accepted, lines->reminder, lines->completion})
            EXPECT_FALSE(line.empty()) << quest.Id;
    }
}

TEST(QuestRewardCardLayout, CardsWrapAndNeverExceedTheRow) {
    // The first three cards take 150 + 10 + 150 + 10 + 320 = 640 of 648. The fourth no longer fits
    // and starts a row at 100 + 10 = 110. The card of 2000 is cut to 648 and needs a row of its
    // own.
    const float widths[] = {150, 150, 320, 230, 2000};
    const std::vector<Rect> expected = {
        {0, 0, 150, 100}, {160, 0, 150, 100}, {320, 0, 320, 100}, {0, 110, 230, 100}, {0, 220, 648, 100}};
    EXPECT_EQ(QuestRewardCardLayout::Arrange(648, widths, 100, 10), expected);
}

}
}
