/*
 * Tests the ship's wallet, market, crew, cannons, upgrades and skills, first with nobody signed in
 * and then against a test backend. Offline, the components apply their limits themselves; with a
 * session the backend's figures count and purchases travel as requests. Many tests start a task,
 * change the session or the backend's answers, and only then wait, because that order is what they
 * examine. The count of requests shows whether something was refused before it was sent.
 */
#include "ShipTest.h"
#include "combat/PlayerSkillPoints.h"
#include "combat/ShipUpgradeSystem.h"
#include "online/backend/GameSession.h"
#include "online/backend/records/EconomyRecords.h"
#include "support/TestBackend.h"

namespace Galeborne::Combat {
namespace {

using Online::GameSession;
using Testing::TestBackend;

class ShipOffline : public Testing::ShipTest {};

// The members are built before the constructor's body runs, so the session begins with the backend
// ready and the upgrades already on the ship.
class ShipAccount : public Testing::ShipTest {
protected:
    ShipAccount() { GameSession::Begin(backend.Register("Rauf")); }

    TestBackend backend{*http};
    ShipUpgradeSystem& upgrades = ship.Add<ShipUpgradeSystem>();
};

TEST_F(ShipOffline, TheWalletSaturates) {
    // Gold starts beyond 32 bits, pearls and experience one short of the limit, and the level
    // above the highest, 9.
    wallet.RestoreAccountState(int64_t{1} << 40, INT32_MAX - 1, INT32_MAX - 1, 12);
    wallet.AddReward(5, 5);
    wallet.AddPearls(5);
    EXPECT_EQ(std::tuple(wallet.Gold(), wallet.Pearls(), wallet.Experience(), wallet.Level()),
              std::tuple(INT32_MAX, INT32_MAX, INT32_MAX, 9));
    // The sum is larger than 32 bits can hold, so the total must be computed in 64.
    EXPECT_EQ(wallet.TotalExperience(), int64_t{INT32_MAX} + 36'900);
}

TEST_F(ShipOffline, OnlyAChaptersLastQuestRaisesTheLevel) {
    wallet.AddReward(0, 500);
    wallet.CompleteStoryQuest(5);
    EXPECT_EQ(wallet.Level(), 1);
    wallet.CompleteStoryQuest(6);
    // Of the 500 points, 300 are used up by the new level and 200 remain.
    EXPECT_EQ(std::pair(wallet.Level(), wallet.Experience()), std::pair(2, 200));
}

TEST_F(ShipOffline, AnInventoryIsClampedIntoWhatTheShipCanHold) {
    // Selects chain shot, powder and the heavy cannon first, so that the inventory below, which
    // has none of them, must undo each choice.
    market.RestoreAccountState({.chain = 5,
                                .gunpowderActive = true,
                                .heavy = true,
                                .equipped = CannonLoadout::Heavy,
                                .ammunition = AmmunitionType::Chain});
    // Negative counts become 0 and 30 plates become 15. The 40 mounted cannons exceed the 35
    // places by 5, and those 5 move from the last kind into the store.
    market.ApplyAuthoritativeInventory(
        {.cargo = 5, .cannonParts = -3, .armorPlates = 30, .iron = -1, .cannonEquipped = {30, 0, 0, 0, 10}});

    EXPECT_EQ(std::tuple(hold.Cargo(), hold.CannonParts(), hold.ArmorPlates()), std::tuple(5, 0, 15));
    EXPECT_EQ(market.IronCannonballs(), 0);
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Basic);
    EXPECT_EQ(market.EquippedCannon(), CannonLoadout::Standard);
    EXPECT_FALSE(market.GunpowderActive());
    EXPECT_EQ(battery.Stored(CannonType::KalyonKiran), 5);
}

TEST_F(ShipOffline, HiringStopsWhenTheGoldRunsOut) {
    wallet.AddReward(150, 0);
    // Ten are asked for, but at 60 gold each 150 pays for two and leaves 30, too little for the
    // sword.
    EXPECT_TRUE(Await(crew.HirePirates(PirateType::Yagmaci, 10)));
    EXPECT_EQ(crew.LastMessage(), "+2 yağmacı işe alındı.");
    EXPECT_FALSE(Await(crew.BuySword()));
    EXPECT_EQ(crew.LastMessage(), "kılıç için 40 altın gerekli.");
    EXPECT_EQ(wallet.Gold(), 30);
}

TEST_F(ShipAccount, TheBackendsCrewAndCannonsStandEvenAboveCapacity) {
    // The same figures are restored twice, with a session and without, so only the session can
    // explain the different results.
    const auto restore = [&] {
        crew.RestoreState(0, 20, 0, 0, 5, 0, 0, 0, 1, 1);
        battery.RestoreState(1, {}, CannonSlots{40}, {});
        return std::pair(crew.Pirates(), battery.EquippedCount());
    };
    EXPECT_EQ(restore(), std::pair(25, 40));
    GameSession::End();
    EXPECT_EQ(restore(), std::pair(12, 35));
}

TEST_F(ShipAccount, ARunOfPackagesKeepsWhatItBoughtBeforeARefusal) {
    // Not awaited yet, so the next purchase meets one in progress and is refused.
    const Task<> run = market.BuyPearls("powder", 150);
    market.BuyAmmunition("iron", 1);
    EXPECT_EQ(market.LastMessage(), "Önceki satın alma tamamlanıyor...");
    Await(run);
    EXPECT_EQ(http->Count("/api/economy/purchase"), 3);
    // The starting 25 pearls have fallen to 5 when the run stops; the powder bought up to then
    // stays, though 150 were asked for.
    EXPECT_EQ(std::pair(market.Gunpowder(), wallet.Pearls()), std::pair(45, 5));
    EXPECT_FALSE(market.CannonOperationPending());
}

TEST_F(ShipAccount, BoughtCannonsFillFreeSlotsAndThenTheStore) {
    // One more than the 35 places can hold. This and the next call are refused without a request,
    // as the count shows.
    Await(market.DiscardCannons(CannonType::Pruva, 36));
    Await(market.BuyCannons(CannonType{1}, 1));
    EXPECT_EQ(http->Count("/api/"), 0);

    // Frees one place, so of the three cannons bought next one is mounted and two are stored.
    Await(market.DiscardCannons(CannonType::Pruva, 1));
    Await(market.BuyCannons(CannonType::KalyonKiran, 3));
    EXPECT_EQ(market.LastMessage(), "3 top alındı: 1 takıldı, 2 depoya alındı.");
}

TEST_F(ShipAccount, NothingStaysPendingWhileTheBackendIsDown) {
    backend.Operate({"grant", "Rauf", "gold", "100"});
    backend.interceptor = TestBackend::Down;
    // Both purchases fail here and are repeated below; a pending mark left behind would block the
    // second try.
    Await(market.BuyAmmunition("iron", 100));
    EXPECT_FALSE(Await(crew.BuySword()));

    backend.interceptor = nullptr;
    Await(market.BuyAmmunition("iron", 100));
    EXPECT_TRUE(Await(crew.BuySword()));
    // The sword costs 40 of the 100 gold and the iron another 40, so the failed attempts have cost
    // nothing.
    EXPECT_EQ(std::tuple(market.IronCannonballs(), crew.Swords(), wallet.Gold()), std::tuple(100, 6, 20));
}

TEST_F(ShipAccount, ALateAnswerNeverReachesTheNextCaptain) {
    const Task<> run = market.BuyPearls("cebe", 2);
    // The session changes while the first of two packages is under way. The second is then never
    // requested, and the answer to the first leaves the new captain's 25 pearls alone.
    GameSession::End();
    GameSession::Begin(backend.Register("Selin"));
    Await(run);
    EXPECT_EQ(http->Count("/api/economy/purchase"), 1);
    EXPECT_EQ(wallet.Pearls(), 25);
}

TEST_F(ShipAccount, AHullTierNeedsTheLevelAndKeepsTheHealthShare) {
    Await(upgrades.Upgrade(ShipUpgradeType::Hull));
    EXPECT_EQ(upgrades.LastMessage(), "Kademe 2 için oyuncu seviyesi 2 gerekli.");
    EXPECT_EQ(upgrades.UpgradePreview(ShipUpgradeType::Hull), "25.000 → 35.000 CAN\n+%40 GÖVDE");

    backend.Operate({"set-level", "Rauf", "2"});
    // Operate changes the backend only, so the game's own copy of the level is brought into line
    // by hand.
    wallet.RestoreAccountState(0, 25, 0, 2);
    health.SynchronizeHealth(25'000, 0.5f);
    Await(upgrades.Upgrade(ShipUpgradeType::Hull));
    EXPECT_EQ(upgrades.LastMessage(), "GÖVDE kademe 2 oldu.\nTERSANE +100  •  TOPLAM 100");
    // Half of 25,000 becomes half of 35,000; the upgrade neither heals the ship fully nor keeps
    // the old number.
    EXPECT_EQ(health.CurrentHealth(), 17'500);
    EXPECT_EQ(wallet.Pearls(), 21);
}

TEST_F(ShipAccount, ASkillPointWidensTheBatteryOfThisCaptainOnly) {
    auto& skills = ship.Add<PlayerSkillPoints>();
    RunFor(1);
    skills.Spend(0);
    RunFor(1);
    // The only point is already spent, so this sends nothing: the two requests are the first
    // reading and the first spend.
    skills.Spend(0);
    RunFor(20);
    EXPECT_EQ(battery.Capacity(), 36);
    EXPECT_EQ(http->Count("/api/skills"), 2);

    GameSession::End();
    GameSession::Begin(backend.Register("Selin"));
    RunFor(1);
    EXPECT_EQ(battery.Capacity(), 35);
    EXPECT_EQ(skills.State()->available, 1);
}

TEST_F(ShipAccount, SkillPointsLeaveWithTheirCaptainAlsoAfterAFailedSpend) {
    backend.Operate({"set-level", "Rauf", "2"});
    auto& skills = ship.Add<PlayerSkillPoints>();
    RunFor(1);
    skills.Spend(0);
    RunFor(1);
    // Registered while the backend still answers; below, only the session is switched.
    const auto next = backend.Register("Selin");
    backend.interceptor = TestBackend::Down;
    skills.Spend(0);
    RunFor(1);
    ASSERT_FALSE(skills.State());
    // The failed spend drops the known skills but not the place they gave, so the capacity has to
    // be reset when the captain leaves.
    ASSERT_EQ(battery.Capacity(), 36);

    GameSession::End();
    GameSession::Begin(next);
    RunFor(1);
    // The backend is still down, so the 35 cannot come from an answer for the new captain.
    EXPECT_EQ(battery.Capacity(), 35);
}

TEST_F(ShipAccount, ARefusedSpendReadsTheSkillsAgain) {
    auto& skills = ship.Add<PlayerSkillPoints>();
    RunFor(1);
    backend.interceptor = [](const Http::Request& request) {
        // The spend is refused, and the reading that follows succeeds in status but lacks most of
        // its fields, so no state results.
        return Http::Response{.status = request.method == "POST" ? 409 : 200, .body = R"({"earned":10})"};
    };
    skills.Spend(2);
    RunFor(1);
    EXPECT_FALSE(skills.State());
    EXPECT_EQ(skills.Message(), "Beceri bilgisi alınamadı. Yenile ile kontrol et.");

    backend.interceptor = nullptr;
    // Nothing is pressed here: the skills are read again by themselves within ten seconds.
    RunFor(10);
    EXPECT_TRUE(skills.State());
}

}
}
