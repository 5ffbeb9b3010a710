/*
 * Opens the world map by key and by call, and selects regions by touch on a mobile engine. The
 * window is the one that the base fixture's world already holds, and its open state is asked
 * through static calls.
 */
#include "world/SeaTest.h"

#include "engine/graphics/Screen.h"
#include "ui/shell/ResponsiveHud.h"
#include "world/WorldMapHud.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

class WorldMap : public Testing::SeaTest {
protected:
    WorldMap() : SeaTest({.mobile = true}) {}

    // Each stage gets its own frame, so the window can tell a tap from a drag by the distance
    // between the two points.
    void Swipe(Vec2 from, Vec2 to) {
        InputFeed::FingerDown(0, from);
        RunFrame();
        InputFeed::FingerMove(0, to);
        RunFrame();
        InputFeed::FingerUp(0, to);
        RunFrame();
    }

    WorldMapHud& window = *Scene::First<WorldMapHud>();
};

}

TEST_F(WorldMap, OpensOnTheCurrentRegionAndNeverInAPrivateInstance) {
    map.RestoreAccountMap(3, 2);
    Press(Key::M);
    EXPECT_TRUE(WorldMapHud::IsOpen());
    EXPECT_EQ(window.Selected().Id(), "3/2");
    Press(Key::Escape);
    EXPECT_FALSE(WorldMapHud::IsOpen());

    WorldMapHud::Toggle();
    map.EnterTutorialMap("tutorial:rauf", {}, {});
    RunFrame();
    EXPECT_FALSE(WorldMapHud::IsOpen());
    // Inside the tutorial map Toggle has no effect, whereas before it the window opened.
    WorldMapHud::Toggle();
    EXPECT_FALSE(WorldMapHud::IsOpen());
}

TEST_F(WorldMap, ATapSelectsARegionAndADragDoesNot) {
    WorldMapHud::Toggle();
    // With four columns and five rows, a point just right of the centre lies in the third column
    // of the middle row, which is 5/1.
    const Vec2 rightOfCentre(Screen::Width() / 2 + 40, UI::ResponsiveHud::PixelHeight() / 2 + 40);
    Swipe(rightOfCentre, rightOfCentre + Vec2(20, 0));
    EXPECT_EQ(window.Selected().Id(), "1/1");
    // Three pixels of travel still count as a tap; the twenty before did not.
    Swipe(rightOfCentre, rightOfCentre + Vec2(3, 0));
    EXPECT_EQ(window.Selected().Id(), "5/1");
}
