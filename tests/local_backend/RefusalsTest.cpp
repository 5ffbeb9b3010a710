/*
 * Sends the backend requests it must turn down and compares the status and, where one is given,
 * the message. Most tests first bring Rauf to a known state with operator commands, then hand a
 * table of requests to ExpectRefused. In these tables BadRequest marks a value that is wrong in
 * itself, and Conflict one that does not fit the captain's present state. The remaining tests
 * cover repeated requests, a few rules that answer with success but change nothing, and the
 * logging of failures.
 */
#include "engine/core/LogThrottle.h"
#include "local_backend/BackendFixture.h"
#include "online/backend/records/SkillRecords.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;

/// What each route refuses, beyond malformed input: one table a route family.
class BackendRefusals : public Testing::BackendFixture {};

TEST_F(BackendRefusals, TheShipyardRefusesWhatTheShipDoesNotHave) {
    backend.Operate({"grant", "Rauf", "gold", "15000"});
    // Five upgrades bring cannon type 0 to its top level, so the same request in the table, sent a
    // sixth time, must fail. ASSERT stops the test here if one of them fails, since the table
    // would then check the wrong state.
    for (int level = 1; level <= 5; ++level) ASSERT_TRUE(Await(Api::CannonActionAsync("upgrade", 0, 1)).Success);
    // Rauf has his 35 starting cannons mounted, none in store, no cannon of another type, and the first type at the
    // top.
    const Refused cases[] = {
        {"POST", "/api/cannons/action", R"("action":"equip","cannonType":0,"amount":1)", Conflict,
         "Depoda bu kadar top yok."},
        {"POST", "/api/cannons/action", R"("action":"unequip","cannonType":2,"amount":1)", Conflict,
         "Bu adette takılı top yok."},
        {"POST", "/api/cannons/action", R"("action":"discard","cannonType":2,"amount":1)", Conflict,
         "Bu adette takılı top yok. Hiçbir top silinmedi."},
        {"POST", "/api/cannons/action", R"("action":"discard","cannonType":0,"amount":101)", BadRequest},
        {"POST", "/api/cannons/action", R"("action":"upgrade","cannonType":2,"amount":1)", Conflict,
         "Geliştirmek için bu top türüne sahip olmalısın."},
        {"POST", "/api/cannons/action", R"("action":"upgrade","cannonType":0,"amount":1)", Conflict,
         "Bu top türü maksimum seviyede."},
        {"POST", "/api/cannons/action", R"("action":"melt","cannonType":0,"amount":1)", BadRequest},
        {"POST", "/api/cannons/action", R"("action":"unequip","cannonType":0,"amount":0)", BadRequest},
        {"POST", "/api/cannons/action", R"("action":"unequip","cannonType":0,"amount":10000)", BadRequest},
        {"POST", "/api/upgrades/buy", R"("upgradeCode":"gunnery")", BadRequest,
         "Bu geliştirme artık kendi uzmanlık bölümünden yapılır."},
        {"POST", "/api/economy/purchase", R"("operationId":"","productCode":"iron","amount":1)", BadRequest},
        {"POST", "/api/economy/purchase",
         R"("operationId":")" + std::string(65, 'a') + R"(","productCode":"iron","amount":1)", BadRequest},
    };
    // The rows for type 2 rest on Rauf owning none of that type. Discarding 101 and unequipping
    // 10000 are also more than he has, but they answer BadRequest and not Conflict: the range of
    // the amount is judged before the stock. An operation id may be neither empty nor 65
    // characters long.
    ExpectRefused(cases);
}

TEST_F(BackendRefusals, ARepeatedPurchaseOrCannonActionIsAppliedOnce) {
    backend.Operate({"set-level", "Rauf", "2"});
    backend.Operate({"grant", "Rauf", "gold", "1000"});
    // Each case pairs an action with a figure that would move if the action were applied twice.
    // Unequipping, for instance, takes the mounted cannons from 35 to 34, and a second time would
    // make it 33.
    const struct {
        const char* what;
        std::function<bool()> act;
        std::function<int64_t()> measure;
    } cases[] = {
        {"unequip", [&] { return Await(Api::CannonActionAsync("unequip", 0, 1)).Success; },
         [&] { return Inventory().cannonEquipped[0]; }},
        {"sword", [&] { return Await(Api::PurchaseCrewAsync("sword", 1)).Success; },
         [&] { return Read<CrewState>("/api/server/crew/" + id).swords * 100'000 + Wallet().gold; }},
        {"hull", [&] { return Await(Api::UpgradeAsync("hull")).Success; }, [&] { return Wallet().pearls; }},
    };
    // The figure is taken after the first run and again after the repeat. The repeat has to answer
    // Ok, as the player may never have seen the first answer, yet the figure must not move. For
    // the sword the figure joins two values: 1 sword and 900 gold would read 100,900, so a second
    // sword and a second charge both show.
    for (const auto& [what, act, measure] : cases) {
        ASSERT_TRUE(act()) << what;
        const int64_t once = measure();
        EXPECT_EQ(Repeat().status, Ok) << what;
        EXPECT_EQ(measure(), once) << what;
    }
}

TEST_F(BackendRefusals, CrewSkillsAndBoardingsStayWithinTheRules) {
    // Plenty of gold, so that the crew purchases in the table are refused for their own faults and
    // not for the price.
    backend.Operate({"grant", "Rauf", "gold", "100000"});
    // Uses up the only skill point. This request carries revision 0 and the one in the table
    // revision 1, so the second is refused for want of a point and not for an outdated revision.
    const std::string spend = Json::Write(SpendRequest{"repair", 0});
    ASSERT_EQ(Send("POST", "/api/skills/spend", spend).status, Ok) << "the one point of level 1";
    const Refused cases[] = {
        {"POST", "/api/crew/purchase", R"("productCode":"parrot","amount":1)", BadRequest, "Bu ürün satışta değil."},
        {"POST", "/api/crew/purchase", R"("productCode":"quarters","amount":5)", Conflict,
         "Mürettebat bölümü en yüksek seviyede."},
        {"POST", "/api/skills/spend", R"("skill":"gunnery","revision":1)", Conflict,
         "Kullanılabilir beceri hakkın yok."},
        {"POST", "/api/server/boarding/resolve", R"("enemyProtection":-1,"npcType":0,"npcLevel":1)", BadRequest},
        {"POST", "/api/server/boarding/resolve", R"("enemyProtection":1000001,"npcType":0,"npcLevel":1)", BadRequest},
        {"POST", "/api/server/boarding/resolve", R"("enemyProtection":10,"npcType":6,"npcLevel":1)", BadRequest},
        {"POST", "/api/server/boarding/resolve", R"("enemyProtection":10,"npcType":0,"npcLevel":0)", BadRequest},
    };
    // The boarding rows each leave one value out of range: a protection below 0 or above
    // 1,000,000, an npcType of 6, a level of 0.
    ExpectRefused(cases);
}

TEST_F(BackendRefusals, AKillIsRecordedOnlyForAShipThatCanBeAndNeverForOneself) {
    // A second, real captain, so that the row with the empty attacker has a valid victim and fails
    // for the attacker alone.
    const std::string other = backend.Register("Mara").PlayerId;
    const Refused cases[] = {
        {"POST", "/api/server/economy/grant", R"("gold":1000000001)", BadRequest},
        {"POST", "/api/server/npc/sink", R"("npcType":0,"npcLevel":0,"mapId":"1/1")", BadRequest},
        {"POST", "/api/server/npc/sink", R"("npcType":0,"npcLevel":10,"mapId":"1/1")", BadRequest},
        {"POST", "/api/server/pvp/sink", fmt::format(R"("attackerPlayerId":"","victimPlayerId":"{}")", other),
         BadRequest},
        {"POST", "/api/server/pvp/sink", fmt::format(R"("attackerPlayerId":"{0}","victimPlayerId":"{0}")", id),
         BadRequest},
    };
    // Levels 0 and 10 are both refused, while the kill below is accepted at level 9. In the last
    // row the format string puts the same id in both places, making Rauf his own victim.
    ExpectRefused(cases);

    // Type 5 is valid and is added to the total, but to none of the five counters by kind. Anyone
    // who sums those counters to get the total would therefore miss these kills.
    const NpcStats dragon = Await(Api::RegisterNpcSinkAsync(id, "dragon", 5, 9, "4/1")).value();
    EXPECT_EQ(std::tuple(dragon.totalKills, dragon.pirateKills + dragon.traderKills + dragon.guardKills +
                                                dragon.eliteKills + dragon.admiralKills),
              std::tuple(1, 0))
        << "the dragon has no counter of its own";
}

TEST_F(BackendRefusals, ABonusRunRefusesAStrangeColourAnotherRunAndAWaveNotReached) {
    backend.Operate({"set-level", "Rauf", "4"});
    // Rauf gets a map of both colours. Without the blue one, the refusal to enter blue could come
    // from a missing map instead of the run already open.
    backend.Operate({"grant", "Rauf", "green_map", "1"});
    backend.Operate({"grant", "Rauf", "blue_map", "1"});
    // The id of the open run goes into the last two rows, so those fail for the wave number alone.
    // A new run has reached neither wave 0 nor wave 2.
    const std::string run = Await(Api::EnterServerBonusMapAsync(id, "green"))->state->runId;
    const Refused cases[] = {
        {"POST", "/api/server/bonus-map/enter", R"("color":"purple")", BadRequest},
        {"POST", "/api/server/bonus-map/enter", R"("color":"blue")", Conflict, "Önce aktif haritayı tamamla."},
        {"POST", "/api/server/bonus-map/wave", R"("runId":"another","wave":1)", Conflict,
         "Bu bonus harita artık açık değil."},
        {"POST", "/api/server/bonus-map/wave", fmt::format(R"("runId":"{}","wave":0)", run), BadRequest},
        {"POST", "/api/server/bonus-map/wave", fmt::format(R"("runId":"{}","wave":2)", run), BadRequest},
    };
    ExpectRefused(cases);
}

TEST_F(BackendRefusals, QuestEventsRefuseWhatNoGameServerSends) {
    const Refused cases[] = {
        {"POST", "/api/server/quests/event", R"("eventType":"teleport","amount":1,"npcType":-1,"mapId":"1/1")",
         BadRequest},
        {"POST", "/api/server/quests/event", R"("eventType":"travel","amount":-50,"npcType":-1,"mapId":"1/1")",
         BadRequest},
        {"POST", "/api/server/quests/event", R"("eventType":"kill","amount":1,"npcType":6,"mapId":"1/1")", BadRequest},
        {"POST", "/api/server/quests/event", R"("eventType":"kill","amount":1,"npcType":-2,"mapId":"1/1")", BadRequest},
        {"POST", "/api/login-rewards/claim", R"("operationId":"")", BadRequest},
        {"POST", "/api/server/events", R"("eventId":"","category":"chat")", BadRequest},
    };
    // Amounts may not be negative, and the npcType is refused on both sides of its range, at -2
    // and at 6. The last two rows belong to other routes and show that an empty operationId or
    // eventId is refused there too.
    ExpectRefused(cases);
}

TEST_F(BackendRefusals, AQuestIsAcceptedOnceAndOnlyFinalBlowsCount) {
    backend.Operate({"set-level", "Rauf", "3"});
    Await(Api::AcceptQuestAsync("1/1"));
    // Accepting a second quest is no error: the answer simply still names the first map, 1/1, so a
    // caller has to read acceptedMap to learn which quest holds.
    EXPECT_EQ(Await(Api::AcceptQuestAsync("1/2"))->acceptedMap, "1/1");
    // The closing false says that the captain did not strike the final blow. The event is answered
    // normally, but the daily count of elites stays at 0.
    const QuestResult assist = Await(Api::SendQuestEventAsync(id, "kill", 1, 3, "2/1", false));
    EXPECT_EQ(assist.Quest->daily->elites, 0);
}

TEST_F(BackendRefusals, APositionOffTheMapsOrASnapshotWithoutStateIsNotStored) {
    // The captain's id is part of the path here and not of the body.
    const std::string world = "/api/server/world/" + id;
    const Refused cases[] = {
        {"PUT", world, R"("mapId":"9/9","healthRatio":1)", BadRequest},
        {"PUT", world, R"("mapId":"1/1","healthRatio":1.5)", BadRequest},
        {"PUT", world, R"("mapId":"1/1","healthRatio":-0.5)", BadRequest},
        {"PUT", world, R"("mapId":"1/1","healthRatio":1,"revision":-1)", BadRequest},
        {"PUT", world, R"("mapId":"1/1","healthRatio":1,"positionX":10001)", BadRequest},
        {"PUT", world, R"("mapId":"1/1","healthRatio":1,"rotationY":-1e30)", BadRequest},
        {"PUT", "/api/player/state", R"("revision":0)", BadRequest},
        {"PUT", "/api/server/fleet-islands", R"("mapId":"5/1","towerHealth":[1,1,1,1,1,1,1,1,1,1,1,1],"revision":-1)",
         BadRequest},
        {"PUT", "/api/server/fleet-islands",
         R"("mapId":"5/1","towerHealth":[1,1,1,1,1,1,1,1,1,1,1,1],"revision":9223372036854775807)", BadRequest},
        {"PUT", "/api/server/fleet-islands", R"("mapId":"5/1","towerHealth":[1,1,1,1,1,1,1,1,1,1,1],"revision":1)",
         BadRequest},
        {"PUT", "/api/server/fleet-islands", R"("mapId":"5/1","towerHealth":[1,1,1,1,1,1,1,1,1,1,1,-1],"revision":1)",
         BadRequest},
        {"PUT", "/api/server/fleet-islands", R"("mapId":"5/1","towerHealth":[1,1,1,1,1,1,1,1,1,1,1,1e30],"revision":1)",
         BadRequest},
    };
    // Most rows are sound but for one value, so a row fails for the reason it was written for. The
    // islands take exactly 12 tower values, hence the row with 11, and one bad tower at the end is
    // enough to refuse the whole list. The revision 9223372036854775807 is the largest signed
    // 64-bit number, which could not be raised by one any more.
    ExpectRefused(cases);
}

TEST_F(BackendRefusals, RequestsThatFailAreLoggedAFewTimesAndThenCounted) {
    // Breaks the stored data on purpose, to get a failure inside the server in place of an
    // ordinary refusal: with no wallet row, reading the economy ends in an InternalError each
    // time.
    backend.service.Transact([](Context& context) { context.database.Execute("DELETE FROM wallets"); });
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Send("GET", "/api/economy").status, InternalError);
    // Lets the throttle's interval pass, after which the failures held back are reported as one
    // sum.
    RunFrame(LogThrottle::SecondsPerLine);
    // Of the 20 failures only the first Burst are written out in full. The other 15 appear as a
    // single line with their number, so a fault that keeps repeating cannot flood the log. A
    // change of Burst also changes the 15 expected below.
    EXPECT_EQ(CountLogged("economy failed: a captain has no wallet"), int(LogThrottle::Burst));
    EXPECT_EQ(CountLogged("A request failed: 15 more"), 1);
}

}
}
