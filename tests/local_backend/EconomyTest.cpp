/*
 * Checks what captains gain and lose: purchases, grants, equipment, crew, sinkings, daily rewards,
 * rankings and the logbook. Much of it concerns repeated requests, where an operation id that is
 * still remembered must give the earlier answer without a second effect. Repeat sends the client's
 * last request again, so it has to follow the call it is meant for. The expected sums start from a
 * new captain's 0 gold and 25 pearls plus what the operator grants.
 */
#include "local_backend/BackendFixture.h"
#include "online/backend/records/LoginRewardRecords.h"
#include "online/backend/records/ReportRecords.h"
#include "online/backend/records/SkillRecords.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;

class BackendEconomy : public Testing::BackendFixture {
protected:
    // Rauf sinks the victim. `life` identifies the sinking, so the same value again means a report
    // sent twice and not a second sinking.
    PvpSinkResult Sink(const AuthResult& victim, std::string life, std::string map = "3/1") {
        return Await(Api::ResolvePvpSinkAsync(id, victim.PlayerId, std::move(life), std::move(map)));
    }

    std::vector<RankingEntry> Ranking(const std::string& category) {
        return Read<RankingPage>("/api/rankings?category=" + category).entries.value();
    }
};

TEST_F(BackendEconomy, APurchaseCostsTheMarketsPriceAndAppliesOnce) {
    backend.Operate({"grant", "Rauf", "gold", "1000"});
    // An amount of 0 buys the standard pack, 100 iron for 40 gold. Other amounts are rounded up to
    // whole coins, so a single iron costs 1.
    const struct {
        const char* product;
        int amount, gold, pearls;
    } cases[] = {
        {"iron", 1, 1, 0}, {"iron", 0, 40, 0}, {"admiral", 51, 0, 2}, {"powder", 0, 0, 10}, {"cannon_3", 2, 0, 10}};
    for (const auto& [product, amount, gold, pearls] : cases) {
        const EconomyBalance before = Wallet();
        EXPECT_TRUE(Await(Api::PurchaseAsync(product, amount)).Success) << product;
        // Sent again before the wallet is compared, so a second charge would show in the
        // difference below.
        EXPECT_TRUE(Json::Read<PurchaseResponse>(Repeat().body)->inventory);
        EXPECT_EQ(std::pair(before.gold - Wallet().gold, before.pearls - Wallet().pearls),
                  (std::pair<int64_t, int64_t>(gold, pearls)))
            << product;
    }
    // The purchases above took 2 + 10 + 10 of the 25 pearls, and the 3 left are too few.
    EXPECT_EQ(Await(Api::PurchaseAsync("cebe", 0)).Message, "Yeterli incin yok.");
    const InventoryState stock = Inventory();
    // Iron is 1 + 100; powder is the starting 25 and a pack of 10. The refused purchase left cebe
    // at its starting 25.
    EXPECT_EQ(std::tuple(stock.iron, stock.admiral, stock.powder, stock.cebe, stock.cannonStored[3]),
              std::tuple(101, 51, 35, 25, 2));
}

TEST_F(BackendEconomy, APurchaseIsKnownAgainForADayAndForgottenAfter) {
    backend.Operate({"grant", "Rauf", "gold", "10"});
    const int64_t gold = Wallet().gold;
    // Always the same operation id, so whether a call costs gold shows whether the id is still
    // known.
    const auto buy = [&] {
        EXPECT_EQ(Send("POST", "/api/economy/purchase", Json::Write(PurchaseBody{"lost", "iron", 1})).status, 200);
    };
    buy();
    RunFrame(Tuning::RoutineOperationDays * 86'400 - 10);
    // Ten seconds before the id expires, so this is answered from memory and costs nothing.
    buy();
    EXPECT_EQ(Wallet().gold, gold - 1);
    // Nobody sends a purchase's id again, so one that comes after a day is a new purchase.
    RunFrame(20);
    buy();
    // The repeat ten seconds before the end did not extend the term, which runs from the first
    // purchase; otherwise this one would have been free.
    EXPECT_EQ(Wallet().gold, gold - 2);
}

TEST_F(BackendEconomy, OfEachKindACaptainKeepsOnlyTheNewestIds) {
    backend.Operate({"grant", "Rauf", "gold", "10"});
    const auto buy = [&] { Send("POST", "/api/economy/purchase", Json::Write(PurchaseBody{"bought", "iron", 1})); };
    // The oldest id of all, left under its own kind until the last check.
    buy();
    // `send` makes one request under a given id, and `effect` reads a number that moves whenever
    // such a request is really applied.
    const struct {
        const char* kind;
        int64_t ceiling;
        std::function<int(int move, const std::string& operation)> send;
        std::function<int64_t()> effect;
    } cases[] = {
        {"cannons", Tuning::RoutineOperationsPerKind,
         [&](int move, const std::string& operation) {
             // Alternates, so the deck swings between 34 and 35 cannons and no request fails for
             // want of a cannon or of room.
             const char* action = move % 2 == 0 ? "unequip" : "equip";
             return Send("POST", "/api/cannons/action", Json::Write(CannonActionBody{operation, action, 0, 1})).status;
         },
         [&] { return int64_t{Inventory().cannonEquipped.at(0)}; }},
        {"grant", Tuning::RetriedOperationsPerKind,
         [&](int /*move*/, const std::string& operation) {
             return Send("POST", "/api/server/economy/grant",
                         Json::Write(GrantBody{.playerId = id, .operationId = operation, .gold = 1}))
                 .status;
         },
         [&] { return Wallet().gold; }},
    };
    for (const auto& [kind, ceiling, send, effect] : cases) {
        const auto operation = [&](int64_t move) { return fmt::format("{}-{}", kind, move); };
        // Runs up to and including the ceiling, which makes one id too many. With a ceiling of 3
        // the ids 0 to 3 are sent, and 0 is dropped.
        for (int move = 0; move <= ceiling; ++move) ASSERT_EQ(send(move, operation(move)), 200) << kind << move;
        int64_t kept = 0;
        backend.service.Transact([&](Context& context) {
            kept = context.database.Number("SELECT count(*) FROM operations WHERE kind = ?", kind).value();
        });
        EXPECT_EQ(kept, ceiling) << kind;

        const int64_t before = effect();
        // The newest id must be checked before the oldest, since the forgotten one is applied and
        // stored as a new one, which changes both the effect and the ids kept.
        send(static_cast<int>(ceiling), operation(ceiling));
        EXPECT_EQ(effect(), before) << kind << ": the newest id is known";
        send(0, operation(0));
        EXPECT_NE(effect(), before) << kind << ": the oldest id was forgotten";
    }
    const int64_t gold = Wallet().gold;
    // Each kind has its own ceiling, so the many ids stored since have not displaced this one.
    buy();
    EXPECT_EQ(Wallet().gold, gold) << "ids of other kinds stay";
}

TEST_F(BackendEconomy, IdsFromBeforeTheCeilingGoFirstAndTwoForEachNewOne) {
    constexpr int64_t Stored = Tuning::RetriedOperationsPerKind + 10;
    backend.service.Transact([&](Context& context) {
        // Leaves out the sequence, which marks these rows with 0, and lets them expire at the end
        // of time, so that the ceiling alone can remove them.
        context.database.Execute(
            "WITH RECURSIVE n(number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM n WHERE number < ?) "
            "INSERT INTO operations (captain, kind, id, outcome, expires_at) "
            "SELECT (SELECT id FROM captains), 'grant', 'stored ' || number, 'true', ? FROM n",
            Stored, DateTime::MaxTicks);
    });
    const auto kept = [&](Sql sql) {
        int64_t count = 0;
        backend.service.Transact([&](Context& context) { count = context.database.Number(sql).value(); });
        return count;
    };
    for (int64_t grant = 1; grant <= Tuning::RetriedOperationsPerKind + 2; ++grant) {
        Send("POST", "/api/server/economy/grant",
             Json::Write(GrantBody{.playerId = id, .operationId = std::to_string(grant), .gold = 1}));
        // With a ceiling of 100, grant 99 has removed none, grant 100 two, grant 101 four and
        // grant 102 six. The backlog shrinks little by little, without one long deletion.
        const int64_t gone = 2 * std::max<int64_t>(0, grant - Tuning::RetriedOperationsPerKind + 1);
        ASSERT_EQ(kept("SELECT count(*) FROM operations WHERE sequence = 0"), Stored - gone) << grant;
    }
    // All the new ids are still there, two above the ceiling, because the stored ones go first.
    EXPECT_EQ(kept("SELECT count(*) FROM operations WHERE sequence > 0"), Tuning::RetriedOperationsPerKind + 2);
}

TEST_F(BackendEconomy, TheDeckLimitsTheCannonsAndTheLevelLimitsTheDeck) {
    EXPECT_EQ(Await(Api::CannonActionAsync("discard", 0, 35)).Message, "Gemide en az bir top kalmalı.");
    backend.Operate({"grant", "Rauf", "gold", "5000"});
    Await(Api::PurchaseAsync("cannon_2", 8));
    // The new cannons are in the store, but the 35 on deck leave no room.
    EXPECT_FALSE(Await(Api::CannonActionAsync("equip", 2, 1)).Success);
    EXPECT_EQ(Await(Api::UpgradeAsync("cannon")).Message, "Kademe 2 için oyuncu seviyesi 2 gerekli.");

    backend.Operate({"set-level", "Rauf", "2"});
    EXPECT_EQ(Await(Api::UpgradeAsync("cannon")).Balance->pearls, 20);
    // Carries the revision that it was based on. The first spending raises it, so the same body
    // sent again is out of date and is refused without spending another point.
    const std::string spend = Json::Write(SpendRequest{"gunnery", Read<Allocation>("/api/skills").revision});
    EXPECT_EQ(Send("POST", "/api/skills/spend", spend).status, Ok);
    EXPECT_EQ(Send("POST", "/api/skills/spend", spend).status, Conflict) << "a stale revision";

    // The deck now holds 41, of which 35 places are taken: 7 more do not fit, 6 do.
    EXPECT_FALSE(Await(Api::CannonActionAsync("equip", 2, 7)).Success);
    EXPECT_EQ(Await(Api::CannonActionAsync("equip", 2, 6)).Inventory->cannonEquipped[2], 6);
    EXPECT_EQ(Await(Api::CannonActionAsync("upgrade", 2, 1)).Inventory->cannonLevels[2], 1);
    // All 41 cannons fire, and the tier reported is 2 although most of them are of type 0.
    const ConsumeResult shot = Await(Api::ConsumeBroadsideAsync(id, 0, false));
    EXPECT_EQ(std::pair(shot.FiredCannons, shot.CannonTier), std::pair(41, 2));
}

TEST_F(BackendEconomy, ABroadsideFiresWhatIsLeftAndThenBasicShot) {
    backend.Operate({"grant", "Rauf", "iron", "40"});
    // Ammunition used, cannons fired and iron left. 40 iron feeds 35 cannons and then 5; with none
    // left, the shot falls back to type 0, which all 35 can fire.
    const std::array<int, 3> shots[] = {{1, 35, 5}, {1, 5, 0}, {0, 35, 0}};
    for (const auto& expected : shots) {
        const ConsumeResult shot = Await(Api::ConsumeBroadsideAsync(id, 1, true));
        EXPECT_EQ((std::array{shot.Ammunition, shot.FiredCannons, shot.Inventory->iron}), expected);
        // Had the repeat been applied, the first one would have used up the 5 iron that the second
        // shot needs.
        EXPECT_EQ(Json::Read<ConsumeResponse>(Repeat().body)->firedCannons, shot.FiredCannons);
    }
    // Three broadsides took one powder each from the starting 25; the repeats took none.
    EXPECT_EQ(Inventory().powder, 22);
    // 26 hits against a stock of 25, so the last one finds nothing.
    for (int hit = 0; hit <= 25; ++hit) EXPECT_EQ(Await(Api::ConsumeCebeAsync(id)).Cebe, hit < 25);
}

TEST_F(BackendEconomy, TheCrewIsBoughtWithinItsLimitsAndBearsItsLosses) {
    backend.Operate({"grant", "Rauf", "gold", "10000"});
    // The 5 rookies of a new captain count too: 5 + 8 is over the capacity of 12, and 5 + 7 fills
    // it exactly.
    EXPECT_EQ(Await(Api::PurchaseCrewAsync("pirate_elite", 8)).Message, "Mürettebat kapasitesi dolu.");
    EXPECT_EQ(Await(Api::PurchaseCrewAsync("pirate_elite", 7)).Balance->gold, 8250);
    EXPECT_EQ(Await(Api::PurchaseCrewAsync("officer", 2)).Balance->gold, 4950);
    EXPECT_FALSE(Await(Api::PurchaseCrewAsync("officer", 1)).Success);
    EXPECT_EQ(Await(Api::PurchaseCrewAsync("quarters", 4)).Message, "Yeterli altının yok.");
    // Some of the four levels could have been paid for, but a purchase is applied as a whole or
    // not at all.
    EXPECT_EQ(Await(Api::GetServerCrewAsync(id))->quartersLevel, 1) << "the refused purchase was undone";

    const BoardingResult won = Await(Api::ResolveBoardingAsync(id, 130, 2, 2));
    // Must change neither gold, crew nor cargo, which are read below.
    Repeat();
    EXPECT_TRUE(won.Success);
    EXPECT_EQ(Wallet().gold, 4950 + 100);
    EXPECT_EQ(Await(Api::GetServerCrewAsync(id))->pirates, 12 - won.PiratesLost);
    EXPECT_EQ(Inventory().cargo, 2);

    // A lost boarding is a regular outcome: it is resolved, but without success or reward.
    const BoardingResult lost = Await(Api::ResolveBoardingAsync(id, 5000, 4, 9));
    EXPECT_EQ(std::tuple(lost.Resolved, lost.Success, lost.RewardGold), std::tuple(true, false, 0));
}

TEST_F(BackendEconomy, AGrantIsRememberedForMonthsAndNeverRaisesTheLevel) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt comes 90 days later and must give the first answer: 25 + 1 pearls and
        // not 27. Of the 30 cargo only 20 fit, and the experience leaves the level at 1.
        const PurchaseResult grant = Await(
            Api::GrantNpcRewardAsync(id, {.pearls = 1, .experience = 5000, .cargo = 30}, "barrel", "", "", "1/1"));
        EXPECT_EQ(std::tuple(grant.Balance->pearls, grant.Balance->level, grant.Inventory->cargo),
                  std::tuple(26, 1, 20));
        RunFrame(90 * 86'400);
    }
}

TEST_F(BackendEconomy, SinkingTheSameCaptainPaysLessEachTimeThatDay) {
    const AuthResult mara = backend.Register("Mara");
    // Sinking on this map is recorded but earns nothing.
    EXPECT_FALSE(Sink(mara, "low", "2/1").Rewarded);
    // The second "a" is the same sinking reported again, so it repeats the 10 points and does not
    // use up a step of the decline.
    for (const auto& [life, points] : {std::pair{"a", 10}, {"a", 10}, {"b", 5}, {"c", 0}})
        EXPECT_EQ(Sink(mara, life).BattlePoints, points) << life;
    // 75 gold for "a" and for "b"; "c", the third of the day, pays nothing.
    EXPECT_EQ(Wallet().gold, 150);
    // "low", "a", "b" and "c": unrewarded sinkings count as deaths, the repeated report does not.
    EXPECT_EQ(Await(Api::GetServerPvpAsync(mara.PlayerId))->deaths, 4);

    PvpSinkResult last;
    for (const char* life : {"d", "e", "f", "g"}) {
        // Days apart, so each of the four earns full points again.
        RunFrame(6 * 86'400);
        last = Sink(mara, life);
    }
    // 10 + 5 + 0 + 4 * 10 makes 55. The season changes with the month, which turned before the
    // last sinking, so that one alone counts for the new season.
    EXPECT_EQ(std::tuple(last.PermanentPoints, last.SeasonPoints, last.SeasonId), std::tuple(55, 10, "2026-04"));
    EXPECT_EQ(last.Balance->gold, 6 * 75 + 200) << "with the reward of the second rank";
    // The day's sinkings are cleared away by now, as the next check shows, so the answer has to
    // rest on a longer memory of the life.
    EXPECT_EQ(Sink(mara, "a").Balance->gold, last.Balance->gold) << "a kill that the outbox sends again weeks later";
    backend.service.Transact([](Context& context) {
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM pvp_kills"), 1) << "only the last day's sinks count";
    });
    // An unknown victim gives a resolved answer instead of an error.
    EXPECT_TRUE(Sink({.PlayerId = "00000000-0000-0000-0000-000000000001"}, "gone").Resolved);
}

TEST_F(BackendEconomy, ALoginRewardIsPaidOnceADayEvenUnderYesterdaysId) {
    const auto claim = [&](const char* operation) {
        return Json::Read<LoginRewardReceipt>(
                   Send("POST", "/api/login-rewards/claim", Json::Write(ClaimBody{operation})).body)
            .value();
    };
    for (int day = 1; day <= 8; ++day) {
        // The calendar repeats after seven days: day 7 gives 7, day 8 gives 1.
        EXPECT_EQ(Read<LoginRewardCalendar>("/api/login-rewards").day, (day - 1) % 7 + 1);
        // Yesterday's id must still pay today, so an id may not be remembered past its day. The
        // other id on the same day must leave the revision where this claim put it.
        const int64_t paid = claim("same").economy->revision;
        const LoginRewardReceipt again = claim("other");
        EXPECT_EQ(std::tuple(again.economy->revision, again.state->claimedCount, again.state->claimable),
                  std::tuple(paid, day, false));
        EXPECT_GT(again.state->nextClaimUtc, again.state->serverUtc);
        // Skips a day after the third claim. The calendar goes on with day 4 and does not start
        // over.
        RunFrame(day == 3 ? 2 * 86'400 : 86'400);
        // Signs in again for each day, so the age of the token plays no part.
        GameSession::Begin(
            {.Success = true, .AccessToken = backend.service.Logins().LogIn({"Rauf", backend.Password}).accessToken});
    }
    EXPECT_EQ(Wallet().gold, 5000);
}

TEST_F(BackendEconomy, ARankingOfManyAccountsIsNotWorkedOutForEveryRequest) {
    // With Rauf this is just over two seconds' worth of accounts, so a ranking once worked out is
    // kept for two seconds.
    for (int number = 0; number < 2 * Tuning::AccountsPerRankingSecond; ++number)
        backend.Register("Tayfa" + std::to_string(number));
    EXPECT_EQ(Ranking("level").at(0).name, "Rauf");
    backend.Operate({"set-level", "Tayfa7", "5"});
    // Tayfa7 is already ahead, but the ranking worked out before the change is still served.
    EXPECT_EQ(Ranking("level").at(0).name, "Rauf");
    RunFrame(2);
    EXPECT_EQ(Ranking("level").at(0).name, "Tayfa7");
}

TEST_F(BackendEconomy, RankingsAndLogbookShowWhatHappened) {
    const AuthResult mara = backend.Register("Mara");
    // 31 different ships: one more than a page of the logbook holds.
    for (int ship = 0; ship < 31; ++ship)
        Await(Api::RegisterNpcSinkAsync(id, std::to_string(ship), 0, 1, "tutorial:" + id));
    // Ship "0" was counted before, so the total stays at 31 although the map differs.
    EXPECT_EQ(Await(Api::RegisterNpcSinkAsync(id, "0", 0, 1, "1/1"))->pirateKills, 31);
    // Into the next week, so that Rauf's sinkings drop out of the weekly ranking but stay in the
    // overall one.
    RunFrame(5 * 86'400);
    Await(Api::RegisterNpcSinkAsync(mara.PlayerId, "x", 3, 1, "1/1"));

    EXPECT_EQ(Ranking("npc_all").at(0).score, 31);
    ASSERT_EQ(Ranking("npc_week").size(), 1U) << "the week began on Monday";
    EXPECT_EQ(Ranking("npc_week")[0].name, "Mara");
    EXPECT_TRUE(Ranking("ship_veteran").empty());
    for (int number = 0; number < 19; ++number) backend.Register("Tayfa" + std::to_string(number));
    // Rauf, Mara and 19 others are 21 accounts at 20 a page. Page 9 does not exist, so the last
    // one, number 1 counted from 0, is returned with rank 21 on it.
    const auto lastPage = Read<RankingPage>("/api/rankings?category=level&page=9");
    EXPECT_EQ(std::tuple(lastPage.page, lastPage.total, lastPage.entries->at(0).rank), std::tuple(1, 21, 21));

    const auto first = Read<LogbookPage>("/api/logbook?page=0&category=combat");
    EXPECT_TRUE(first.hasMore);
    // The sinkings happened on the tutorial map, whose name holds the captain's id; the logbook
    // shows no map for them.
    EXPECT_EQ(first.entries.at(0).mapId, "");
    EXPECT_EQ(Read<LogbookPage>("/api/logbook?page=1&category=combat").entries.size(), 1U);
    // Newest first, so the last entry over all categories is the oldest: the 25 pearls of the
    // starting kit.
    EXPECT_EQ(Read<LogbookPage>("/api/logbook?page=1&category=").entries.back().pearlsDelta, 25);
}

}
}
