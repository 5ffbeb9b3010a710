/*
 * Plays the story campaign, the daily hunt and the bonus maps through the client's calls, as the
 * game server would report them. The helpers of the fixture class turn a quest definition into the
 * events that finish it, so the tests follow the rules' own tables. Order matters throughout: a
 * quest has to be accepted before its events count, and the waves of a run come one after another.
 */
#include "local_backend/BackendFixture.h"
#include "quests/rules/BonusMapRules.h"
#include "quests/rules/StoryCampaignRules.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;
using Quests::QuestObjectiveType;

class BackendCampaign : public Testing::BackendFixture {
protected:
    QuestResult Sail(double distance, std::string map) {
        return Await(Api::SendQuestEventAsync(id, "travel", distance, -1, std::move(map), false));
    }
    QuestResult Kill(int npcType, std::string map) {
        return Await(Api::SendQuestEventAsync(id, "kill", 1, npcType, std::move(map), true));
    }

    // A hunt is reported kill by kill, while other objectives get their whole amount in one event.
    // The result is that of the last event, the one that should complete the quest.
    QuestResult Fulfil(const Quests::QuestDefinition& quest) {
        const int npc = static_cast<int>(quest.TargetNpc);
        if (quest.Objective == QuestObjectiveType::KillNpc) {
            // Stops one short of the goal: for 5 kills it sends 4, and the fifth is the one
            // returned.
            for (int kill = 1; kill < quest.Required; ++kill) Kill(npc, quest.TargetMap);
            return Kill(npc, quest.TargetMap);
        }
        // Indexed by the value of the objective, so the order must match that of
        // QuestObjectiveType; an objective added or moved there has to be added or moved here.
        const char* events[] = {"travel", "visit", "kill", "damage"};
        return Await(Api::SendQuestEventAsync(id, events[static_cast<int>(quest.Objective)], quest.Required, -1,
                                              quest.TargetMap, false));
    }
};

TEST_F(BackendCampaign, AQuestEventIsKnownAgainForADayAndForgottenAfter) {
    // Without an accepted quest the events would be neither counted nor stored, and there would be
    // nothing to remember.
    Await(Api::AcceptQuestAsync("1/1"));
    Fulfil(Quests::StoryCampaignRules::Definitions().front());
    const auto remembered = [&] {
        int64_t count = -1;
        backend.service.Transact([&](Context& context) {
            count = context.database.Number("SELECT count(*) FROM operations WHERE kind = 'quest_event'").value();
        });
        return count;
    };
    const int64_t events = remembered();
    EXPECT_GT(events, 0);
    // Any request clears away what is due.
    RunFrame(Tuning::RoutineOperationDays * 86'400 - 10);
    // Called for the request and not for its value. Still ten seconds early, so nothing may be
    // cleared.
    Wallet();
    EXPECT_EQ(remembered(), events);
    // Ten seconds past the term now, so the next request clears the ids.
    RunFrame(20);
    Wallet();
    EXPECT_EQ(remembered(), 0);
}

TEST_F(BackendCampaign, EveryQuestCanBeFinishedAndOnlyFinalesRaiseTheLevel) {
    int finished = 0;
    for (const Quests::QuestDefinition& quest : Quests::StoryCampaignRules::Definitions()) {
        // Checked before each quest, so the level has to rise exactly where the next definition
        // asks for a higher one. An assertion, because every later quest builds on this one.
        ASSERT_EQ(Wallet().level, quest.Level) << quest.Id;
        Await(Api::AcceptQuestAsync("1/1"));
        const QuestResult result = Fulfil(quest);
        ASSERT_TRUE(result.Completed) << quest.Id;
        // The empty map shows that finishing a quest leaves none accepted, which is why the loop
        // accepts anew each time.
        EXPECT_EQ(std::tuple(result.Quest->questIndex, *result.Quest->acceptedMap, result.RewardGold),
                  std::tuple(++finished, "", quest.GoldReward));
        EXPECT_NE(result.FragmentRewardText, "");
    }
    // After the last quest there is nothing left to accept.
    EXPECT_EQ(Await(Api::AcceptQuestAsync("1/1"))->acceptedMap, "");
    // Fragments turn into maps as soon as there are enough, so fewer than the price of one map may
    // remain.
    const InventoryState stock = Inventory();
    EXPECT_GT(stock.mapGreenItems, 0);
    EXPECT_LT(stock.mapGreen, Quests::BonusMapRules::Green.mapCost);
}

TEST_F(BackendCampaign, ProgressCountsOnceAndOnlyWhenAcceptedAndOnTheTargetMap) {
    const int64_t before = RowsWritten();
    EXPECT_EQ(Sail(50, "1/1").Quest->progress, 0);
    EXPECT_EQ(RowsWritten(), before) << "idle sailing costs no write";

    // The captain's tutorial map counts as 1/1.
    EXPECT_EQ(Await(Api::AcceptQuestAsync("tutorial:" + id))->acceptedMap, "1/1");
    EXPECT_EQ(Sail(50, "1/2").Quest->progress, 0);
    Sail(50, "1/1");
    // The same request again must answer 50 and not 100.
    EXPECT_EQ(Json::Read<QuestEventResponse>(Repeat().body)->quest->progress, 50);
    // Accepting a quest that is already under way, even from another map, keeps its progress.
    EXPECT_EQ(Await(Api::AcceptQuestAsync("1/2"))->progress, 50);
}

TEST_F(BackendCampaign, AVisitAcceptedOnItsOwnMapEndsWithTheNextSailing) {
    // Moves him to the second quest, a visit to 1/2. He is already there when he accepts it, so no
    // arrival will follow, and an ordinary travel event has to finish it.
    backend.Operate({"set-quest", "Rauf", "1"});
    Await(Api::AcceptQuestAsync("1/2"));
    EXPECT_TRUE(Sail(5, "1/2").Completed);
}

TEST_F(BackendCampaign, AHuntCountsOnlyWorthyPreyAndPaysOnceADay) {
    backend.Operate({"set-level", "Rauf", "3"});
    // The same prey counts on 2/1 below, so the map is what disqualifies it here.
    for (const char* map : {"1/3", "bonus:green:x"}) EXPECT_EQ(Kill(3, map).Quest->daily->elites, 0) << map;
    EXPECT_EQ(Kill(3, "2/1").DailyGold, 1520);
    EXPECT_FALSE(Kill(3, "2/1").DailyEliteCompleted);
    // The seventh kill completes the hunt, and the six before it must not report that.
    for (int kill = 1; kill <= 7; ++kill) EXPECT_EQ(Kill(0, "3/1").DailyPirateCompleted, kill == 7);

    // No kill happens on the new day, so merely reading the quest has to show the counters
    // cleared.
    RunFrame(86'400);
    const DailyQuestState tomorrow = *Await(Api::GetQuestAsync())->daily;
    EXPECT_EQ(std::tuple(tomorrow.key, tomorrow.pirates, tomorrow.eliteClaimed), std::tuple("20260312", 0, false));
}

TEST_F(BackendCampaign, ABonusRunCostsOneMapAndPaysEachWaveOnce) {
    backend.Operate({"grant", "Rauf", "blue_map", "1"});
    // The blue map is there but the level is not; for green it is the other way round. Each
    // refusal thus has one cause.
    EXPECT_FALSE(Await(Api::EnterServerBonusMapAsync(id, "blue"))) << "level too low";
    EXPECT_FALSE(Await(Api::EnterServerBonusMapAsync(id, "green"))) << "no map";

    // Makes two maps: one pays for the run, and the other is still there after entering again,
    // which returns to the same run free of charge.
    backend.Operate({"grant", "Rauf", "green_fragment", "23"});
    const std::string run = Await(Api::EnterServerBonusMapAsync(id, "green"))->state->runId;
    EXPECT_EQ(Await(Api::EnterServerBonusMapAsync(id, "green"))->inventory->mapGreenItems, 1);
    EXPECT_FALSE(Await(Api::CompleteServerBonusWaveAsync(id, run, 2, "early")));
    for (int wave = 1; wave <= 3; ++wave)
        for (const char* life : {"first ship", "fought again"}) {
            // Each wave is reported twice under different ids, more than a day apart, so the run
            // itself must remember what it has paid. The third wave ends it.
            EXPECT_EQ(Await(Api::CompleteServerBonusWaveAsync(id, run, wave, life))->state->active, wave < 3);
            // However long the run lasts.
            RunFrame(Tuning::RoutineOperationDays * 86'400 + 10);
        }
    // Wave n pays n times the base: 1 + 2 + 3 = 6. Paying the repeats too would give 12.
    EXPECT_EQ(Wallet().gold, 6 * Tuning::GreenWave.gold);

    const std::string second = Await(Api::EnterServerBonusMapAsync(id, "green"))->state->runId;
    // Names the finished run, so it must not end the one now open.
    Await(Api::AbandonServerBonusMapAsync(id, run));
    EXPECT_TRUE(Await(Api::GetServerBonusMapAsync(id))->active) << "another run's id";
    Await(Api::AbandonServerBonusMapAsync(id, second));
    EXPECT_FALSE(Await(Api::CompleteServerBonusWaveAsync(id, second, 1, "late")));
}

}
}
