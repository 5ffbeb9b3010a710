/*
 * Drives the market window with keys, clicks and typed digits, then checks the gold, crew and
 * cannons behind it. Visit signs a captain in and opens a tab, Enter sets a row's quantity, and
 * the tests press the buy button and compare the wallet with the price drawn. Rows share their
 * button texts, so a row is picked by its index among equal texts. The last two tests call the
 * quantity and scroll calculations directly.
 */
#include "ui/panels/MarketHud.h"

#include "combat/CannonBatterySystem.h"
#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "online/backend/GameSession.h"
#include "quests/QuestManager.h"
#include "support/CaptainWindowTest.h"
#include "ui/panels/MarketLayout.h"

namespace Galeborne::UI {
namespace {

using namespace Combat;

class MarketHudTest : public Testing::CaptainWindowTest {
protected:
    void Visit(std::string_view tab, int gold) {
        SignIn("Rauf", {{"gold", gold}});
        Press(Key::B);
        Choose(tab);
    }

    /// The row's field must still read 1, as must those above it.
    void Enter(int row, std::string_view digits) {
        Choose("1", row);
        Type(digits);
    }

    PlayerProgression& wallet = *ship.Get<PlayerProgression>();
    CrewSystem& crew = *ship.Get<CrewSystem>();
};

TEST_F(MarketHudTest, OnePressBuysOnceForThePriceShown) {
    Visit("GÜLLELER", 500);
    // The x is dropped, so the row asks for 150 at 60 gold; two purchases take 500 to 440 and then
    // to 380.
    Enter(0, "1x50");
    EXPECT_TRUE(Find("60\nALTIN"));
    Choose("SATIN AL");
    EXPECT_TRUE(Find("Stok: 150"));
    EXPECT_EQ(wallet.Gold(), 440);

    Drag(Locate("DEMİR GÜLLE"), Locate("SATIN AL"));
    RunFor(0.5);
    EXPECT_EQ(wallet.Gold(), 380) << "a release over the button counts too";
}

TEST_F(MarketHudTest, APressFromBeforeTheWindowOpenedBuysNothing) {
    Visit("GÜLLELER", 500);
    MoveTo(Locate("SATIN AL"));
    Press(Key::B);
    // The button goes down while the window is shut and comes up after it has reopened, so press
    // and release belong to different openings.
    InputFeed::MouseDown(MouseButton::Left);
    RunFrame();
    Press(Key::B);
    InputFeed::MouseUp(MouseButton::Left);
    RunFor(1);
    EXPECT_TRUE(MarketHud::IsOpen());
    EXPECT_EQ(wallet.Gold(), 500);
}

TEST_F(MarketHudTest, SeveralLevelsCostTheSumThatIsShown) {
    Visit("TAYFA", 10'000);
    Enter(1, "3");
    EXPECT_TRUE(Find("7.000\nALTIN"));
    Choose("SATIN AL", 1);
    EXPECT_EQ(crew.QuartersLevel(), 4);
    EXPECT_EQ(wallet.Gold(), 3000);
}

TEST_F(MarketHudTest, ARunOfPurchasesEndsAtARefusalAndWithItsAccount) {
    Visit("SİLAHLAR", 1000);
    Enter(2, "9999");
    Click(Locate("SATIN AL", 2));
    Online::GameSession::End();
    SignIn("Mara", {{"gold", 100}});
    RunFor(2);
    EXPECT_EQ(wallet.Gold(), 100);
    EXPECT_FALSE(MarketHud::IsOpen());

    Press(Key::B);
    // The first account's requests are counted too, hence the difference below. Of the three new
    // ones, the accepted take 100 down to 20 and the refused one ends the run.
    const int before = http->Count("/crew/purchase");
    Choose("SATIN AL", 2);
    RunFor(2);
    EXPECT_EQ(wallet.Gold(), 20);
    EXPECT_EQ(http->Count("/crew/purchase") - before, 3);
}

TEST_F(MarketHudTest, CannonsGoOverboardOnlyAfterAConfirmationThatEscapeCancels) {
    Visit("TOPLAR", 1);
    const auto& battery = *ship.Get<CannonBatterySystem>();
    Choose("DENİZE AT");
    Choose("DENİZE AT");
    // The open confirmation must swallow this tab click: after Escape the cannon list is still
    // showing.
    Choose("TAYFA");
    Press(Key::Escape);
    EXPECT_TRUE(Find("PRUVA TOPU"));
    EXPECT_FALSE(Find("VAZGEÇ"));
    EXPECT_EQ(battery.EquippedCount(), 35);

    Choose("DENİZE AT");
    Choose("ONAYLA • DENİZE AT");
    EXPECT_EQ(battery.EquippedCount(), 34);
}

TEST_F(MarketHudTest, NoKeyOpensAWindowOnTheLoginScreen) {
    Press(Key::B);
    Press(Key::J);
    EXPECT_FALSE(MarketHud::IsOpen());
    EXPECT_FALSE(Quests::QuestManager::IsJournalOpen());
}

TEST(MarketControls, AQuantityTakesFourDigits) {
    EXPECT_EQ(MarketControls::EditQuantityBuffer("7", "12345", true), "1234");
    // The first backspace removes the 7, the second finds nothing left, and the minus and the
    // letter are dropped.
    EXPECT_EQ(MarketControls::EditQuantityBuffer("7", "\b\b-ş9", false), "9");
}

TEST(MarketLayout, DraggingTheThumbGivesBackItsOffset) {
    const Rect viewport = MarketLayout::ProductViewport(false);
    EXPECT_EQ(MarketLayout::MaxScrollInViewport(5, viewport), 122);
    const Rect thumb = MarketLayout::ThumbInViewport(100, 5, viewport);
    // The figures fit a thumb that covers the visible share of its track: 548 * 548 / 670 =
    // 448.21, where 670 is 548 + 122.
    EXPECT_NEAR(thumb.height, 448.21, 0.01);
    EXPECT_NEAR(MarketLayout::DragInViewport(thumb.y + 20, 20, 5, viewport), 100, 0.01);
    EXPECT_EQ(MarketLayout::DragInViewport(700, 0, 3, MarketLayout::ProductViewport(true)), 0);
}

}
}
