#include "support/GuiTest.h"
#include "ui/shell/RankBadgeCatalog.h"
#include "ui/shell/RespawnPanelView.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::UI {
namespace {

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

TEST(RankBadgeCatalog, ThreeLevelsShareATitle) {
    const std::pair<int, std::string_view> cases[] = {{0, "Güverte Acemisi I"},
                                                      {3, "Güverte Acemisi III"},
                                                      {5, "Denizci II"},
                                                      {42, "Efsanevi Kaptan III"},
                                                      {43, "Deniz Rütbesi 15 I"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(RankBadgeCatalog::RankName(level), name);
}

using RespawnPanel = Testing::GuiTest;

TEST_F(RespawnPanel, TheButtonWaitsForTheManualDelay) {
    float elapsed = 2.2f;
    int respawns = 0;
    Draw([&] { respawns += RespawnPanelView::Draw(500, 400, elapsed, 5, 30, "1/1"); });
    EXPECT_TRUE(Find("3 SANİYE") && Find("28 SANİYE"));
    Click("HAZIRLANIYOR...");
    elapsed = 5;
    Click("YENİDEN DOĞ");
    EXPECT_EQ(respawns, 1);
}

}
}
