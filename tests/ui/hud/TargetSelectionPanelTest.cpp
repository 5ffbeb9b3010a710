/*
 * Checks how a target's name is chosen: a tower's goes through the catalogue in the selected
 * language, while another player's nickname is shown untouched.
 */
#include "ui/hud/TargetSelectionPanel.h"

#include "combat/Damageable.h"
#include "engine/core/Scene.h"
#include "online/session/RemotePlayerProxy.h"
#include "support/GuiTest.h"
#include "ui/shell/GameLocalization.h"

namespace Galeborne::UI {
namespace {

class TargetNames : public Testing::GuiTest {
protected:
    TargetNames() {
        // Turkish comes first, English second, and {0} carries the tower's number across.
        GameLocalization::UseCatalog("Filo Kulesi {0}|Fleet Tower {0}|es|de|it|fr|pt|pl\n"
                                     "Kaptan|Captain|es|de|it|fr|pt|pl\n");
        GameLocalization::Select("en");
    }

    static Combat::Damageable& Target(std::string_view name) {
        return Scene::Create(std::string(name)).Add<Combat::Damageable>();
    }
};

TEST_F(TargetNames, ATowerIsNamedInTheCaptainsLanguageAndACaptainAsHeIsCalled) {
    EXPECT_EQ(TargetSelectionPanel::TargetName(Target("Filo Kulesi 03")), "Fleet Tower 03");

    Combat::Damageable& captain = Target("Remote ship");
    // The nickname is deliberately a word the catalogue translates: were nicknames looked up too,
    // this captain would read "Captain".
    captain.Owner().Add<Online::RemotePlayerProxy>().Initialize({.Nickname = "Kaptan", .MaximumHealth = 100});
    EXPECT_EQ(TargetSelectionPanel::TargetName(captain), "Kaptan");
}

}
}
