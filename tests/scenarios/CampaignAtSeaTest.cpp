/*
 * Plays the whole story campaign with one captain, quest by quest, against a running server. For
 * each quest the test accepts it, Fulfil sails to its region through Reach and does what its
 * objective asks, and Completion searches the received messages for the report. Level, position
 * and map carry over from one quest to the next, so the definitions have to be played in order.
 */
#include "engine/net/Server.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "quests/rules/StoryCampaignRules.h"
#include "support/ServerScenario.h"
#include "world/rules/WorldMapTopology.h"

#include <deque>

namespace Galeborne::Online {
namespace {

using Quests::QuestDefinition;
using Quests::QuestObjectiveType;
using World::MapDefinition;
using World::WorldMapTopology;

/// The next region on a shortest way through those that the level opens.
std::optional<std::string> NextRegion(const std::string& from, const std::string& to, int level) {
    // Searches breadth first from the destination backwards, so each region is first entered with
    // the neighbour that leads to the goal soonest. For a chain A-B-C with goal C, the map holds
    // C:C, B:C and A:B, and a captain in A is sent to B. The emplace also marks regions as
    // visited.
    std::map<std::string, std::string> onwards{{to, to}};
    for (std::deque queue{to}; !queue.empty(); queue.pop_front())
        for (const MapDefinition& region : WorldMapTopology::Regions())
            if (region.Level <= level && WorldMapTopology::TryDelta(queue.front(), region.Id()) &&
                onwards.emplace(region.Id(), queue.front()).second)
                queue.push_back(region.Id());
    return onwards.contains(from) ? std::optional(onwards[from]) : std::nullopt;
}

/// One captain on one connection, who really sails and crosses every border. Only the gunnery is left out.
class CampaignAtSea : public Testing::ServerScenario {
protected:
    /// In long frames: the campaign lasts for hours.
    bool Within(double seconds, const std::function<bool()>& done) {
        constexpr double Step = 0.5;
        for (; seconds > 0 && !done(); seconds -= Step) RunFrame(Step);
        return done();
    }

    bool SailTo(Vec3 place) {
        rauf->Send(CmdSetDestination{place});
        // Gives the ship time to get under way; without it, a ship that has not yet started would
        // count as arrived.
        RunFor(0.3);
        return Within(200, [&] { return !ShipOf(*rauf).IsServerMoving(); });
    }

    void Reach(const std::string& map) {
        while (rauf->State().mapId != map) {
            const auto next = NextRegion(rauf->State().mapId, map, rauf->State().serverPlayerLevel);
            ASSERT_TRUE(next) << "no open way to " << map;
            const auto [north, east] = *WorldMapTopology::TryDelta(rauf->State().mapId, *next);
            const Vec3 here = rauf->Position();
            // Only the axis that leads to the neighbour changes: from x 20, z -40, an eastward
            // step of 1 gives x 175, z -40.
            ASSERT_TRUE(SailTo({east ? 175.0f * float(east) : here.x, 0, north ? 175.0f * float(north) : here.z}));
            RunFor(3);
            ASSERT_TRUE(Within(30, [&] { return !ShipOf(*rauf).IsInServerCombat(); }));
            Do(*rauf, CmdChangeMap{*next});
            ASSERT_EQ(rauf->State().mapId, *next) << rauf->Last<TargetMapChangeNotice>().reason;
        }
    }

    /// One of the ships that the region keeps by itself, if one is afloat.
    void SinkOneFor(const QuestDefinition& quest) {
        for (const auto& [id, seen] : rauf->npcs) {
            // The captain's list may name ships that the server no longer has, hence the null
            // check.
            auto* npc = Net::Server::Find<NetworkNpcAvatar>(id);
            if (npc && !npc->IsSunk() && npc->Archetype() == quest.TargetNpc)
                return npc->ServerTakeDamage(1e9f, &ShipOf(*rauf));
        }
    }

    /// What the captain has been told of the end of a quest, with the map fragments that it brought.
    [[nodiscard]] std::optional<QuestReport> Completion() const {
        for (const auto& reply : rauf->All<TargetApplyQuest>())
            if (reply.quest.completed && !reply.fragmentRewardText.empty()) return reply.quest;
        return std::nullopt;
    }

    // A fatal failure in Reach returns from Reach alone; the test's ASSERT_NO_FATAL_FAILURE around
    // this call is what stops the campaign.
    void Fulfil(const QuestDefinition& quest) {
        Reach(quest.TargetMap);
        if (quest.Objective == QuestObjectiveType::TravelDistance) {
            for (int leg = 0; leg < 6 && !Completion(); ++leg) SailTo({leg % 2 == 0 ? 100 : -100, 0, 0});
        } else if (quest.Objective != QuestObjectiveType::VisitMap) {
            // The condition does the work here: it is evaluated before each frame and sinks one
            // more ship until the report has come.
            Within(1200, [&] {
                if (!Completion()) SinkOneFor(quest);
                return Completion().has_value();
            });
        }
        RunFor(1);
    }

    Testing::ScriptedCaptain* rauf = nullptr;
};

TEST_F(CampaignAtSea, EveryQuestCanBeFinishedAndTheCaptainIsToldOfIt) {
    GameSession::Begin(Enlist("Rauf", {.veteran = false}));
    rauf = &Rejoin("Rauf");
    PopulateSeas();

    int finished = 0;
    for (const QuestDefinition& quest : Quests::StoryCampaignRules::Definitions()) {
        SCOPED_TRACE(quest.Id);
        ASSERT_EQ(rauf->State().serverPlayerLevel, quest.Level);
        // Otherwise Completion would find the previous quest's report.
        rauf->ForgetReceived();
        ASSERT_TRUE(Await(HttpEconomyAuthority::AcceptQuestAsync(rauf->State().mapId)));
        ASSERT_NO_FATAL_FAILURE(Fulfil(quest));
        ASSERT_TRUE(Completion());
        ASSERT_EQ(std::tuple(Completion()->index, Completion()->rewardGold), std::tuple(++finished, quest.GoldReward));
    }
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

}
}
