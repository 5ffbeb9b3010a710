/*
 * Checks the shell's layout rules by value and its respawn panel by running it. The first four
 * tests feed static functions with tables of input and expected result. The last two draw the
 * panel through GuiTest, whose callback is called again for later frames, so a test changes a
 * captured variable and then looks for captions or clicks them.
 */
#include "support/GuiTest.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/OverheadLabels.h"
#include "ui/shell/RankBadgeCatalog.h"
#include "ui/shell/RespawnPanelView.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::UI {
namespace {

// In the first row 1.275 is the player's 0.85 times 1.5. In the second the height left by the
// inset sets the limit, (2160 - 120) / 660, although the player asks for 2. The last two rows show
// that 0.5 is no absolute floor, because a screen 480 wide goes down to 0.4.
TEST(ResponsiveHud, ScaleFollowsScreenAndPlayerWithinItsLimits) {
    const struct {
        float width, height, inset, user, scale;
    } cases[] = {{1920, 1080, 60, 0.85f, 1.275f},
                 {3840, 2160, 120, 2, 2040.0f / 660},
                 {640, 360, 0, 0.85f, 0.5f},
                 {480, 360, 0, 1, 0.4f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ResponsiveHud::FitScale(c.width, c.height, c.inset, c.user), c.scale) << c.width;
}

TEST(NoticeLayer, ANoticeSlidesAlongItsRowOffTheHudsBarsOrElseUpOrDown) {
    constexpr Rect Area{0, 0, 1000, 600};
    constexpr float M = NoticeLayer::Margin;
    constexpr Rect Bar{0, 0, 300, 100};
    constexpr Rect Column{900, 0, 100, 600};
    // The second notice spans 250 to 450 and meets Bar, which ends at 300, so it moves right to
    // 300 + M and keeps its height. In the last row the whole area is reserved, and the notice
    // stays where it was wanted.
    const struct {
        Rect wanted;
        std::vector<Rect> reserved;
        Rect placed;
    } cases[] = {
        {{400, 20, 200, 100}, {Bar, Column}, {400, 20, 200, 100}},
        {{250, 20, 200, 100}, {Bar, Column}, {300 + M, 20, 200, 100}},
        // With its row taken from edge to edge it goes down just past the strip, beside the bar.
        {{250, 20, 200, 100}, {Bar, Column, {300, 0, 600, 60}}, {300 + M, 60 + M, 200, 100}},
        {{20, 20, 200, 100}, {{0, 0, 1000, 600}}, {20, 20, 200, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(NoticeLayer::KeepClear(c.wanted, c.reserved, Area), c.placed) << c.wanted.x;
}

TEST(RankBadgeCatalog, ThreeLevelsShareATitle) {
    // Levels count from 1 in threes, and 0 is named like 1. Level 5 is the second step of the
    // second title. Level 43 opens a fifteenth group, which is named by its number instead of a
    // title of its own.
    const std::pair<int, std::string_view> cases[] = {{0, "Güverte Acemisi I"},
                                                      {3, "Güverte Acemisi III"},
                                                      {5, "Denizci II"},
                                                      {42, "Efsanevi Kaptan III"},
                                                      {43, "Deniz Rütbesi 15 I"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(RankBadgeCatalog::RankName(level), name);
}

TEST(OverheadLabels, CrowdedPlatesMakeWayForTheTargetAndTheNearerOnes) {
    // Five plates of 100 by 30 on one spot, given far first; the third is the target.
    constexpr Rect Spot{500, 300, 100, 30};
    // Distances run from 40 down to 36, so the expected order of target, then nearest first,
    // cannot come from the order of input.
    std::vector<OverheadPlate> plates;
    for (int i = 0; i < 5; ++i) plates.push_back({.area = Spot, .targeted = i == 2, .distance = float(40 - i)});
    const std::vector<OverheadPlacement> placed = OverheadLabels::Arrange(plates);

    // The shifts of 32 are the plate's height of 30 and a gap of 2, one to each side of the
    // target. The two farthest plates find no room, so they stay on the spot, faded and at the
    // greatest depths.
    const struct {
        size_t plate;
        float shift, alpha;
        int depth;
    } expected[] = {{2, 0, 1, 1000}, {4, -32, 1, 1001}, {3, 32, 1, 1002}, {1, 0, 0.3f, 1008}, {0, 0, 0.3f, 1009}};
    for (const auto& row : expected) {
        EXPECT_EQ(placed[row.plate].shift, Vec2(0, row.shift)) << row.plate;
        EXPECT_FLOAT_EQ(placed[row.plate].alpha, row.alpha) << row.plate;
        EXPECT_EQ(placed[row.plate].depth, row.depth) << row.plate;
    }

    // Apart, nobody moves.
    plates[1].area = Spot.Moved(0, 200);
    EXPECT_EQ(OverheadLabels::Arrange(plates)[1].shift, Vec2(0, 0));
}

using RespawnPanel = Testing::GuiTest;

TEST_F(RespawnPanel, TheButtonWaitsForTheManualDelay) {
    // The waits still to go are 2.8 and 27.8 seconds, shown rounded up as 3 and 28. The click
    // during the wait must add nothing, and at exactly 5 the button already works, so one respawn
    // is counted in all.
    float elapsed = 2.2f;
    int respawns = 0;
    Draw([&] { respawns += RespawnPanelView::Draw(500, 400, elapsed, 5, 30, "1/1"); });
    EXPECT_TRUE(Find("3 SANİYE") && Find("28 SANİYE"));
    Click("HAZIRLANIYOR...");
    elapsed = 5;
    Click("YENİDEN DOĞ");
    EXPECT_EQ(respawns, 1);
}

TEST_F(RespawnPanel, SaysWhereItLiesSoThatNoticesStandBesideIt) {
    Draw([] {
        // The scale is applied before the panel is drawn, so that Width and Height here and in the
        // expectation below are in the same units.
        ResponsiveHud::Apply();
        RespawnPanelView::Draw(ResponsiveHud::Width(), ResponsiveHud::Height(), 0, 5, 30, "1/1");
    });
    RunFrame();
    const std::optional<Rect> covered = NoticeLayer::Covered();
    ASSERT_TRUE(covered);
    EXPECT_EQ(*covered, RespawnPanelView::Fit(ResponsiveHud::Width(), ResponsiveHud::Height()));
}

}
}
