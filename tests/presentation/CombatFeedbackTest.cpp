/*
 * Checks the floating numbers over a ship and the capped combat effects on a phone. The height and
 * icon of a number depend on earlier reports for the same target, so tests spawn in a set order
 * and read the newest text after each call. Effects that have finished stay in the scene as
 * inactive objects to be used again, which is why they are counted both with and without the
 * inactive ones.
 */
#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/TextVisual.h"
#include "engine/text/Text.h"
#include "presentation/CombatFx.h"
#include "presentation/FloatingDamageText.h"
#include "support/PresentationTest.h"
#include "ui/shell/GameSettings.h"

#include <unicode/locid.h>

using namespace Galeborne;
using namespace Galeborne::Presentation;

namespace {

struct DamageNumbers : Testing::PresentationTest {
    DamageNumbers() {
        camera.SetEnabled(false);
        RunFor(1);
    }

    // Takes the last entry as the newest, so it relies on All listing texts in the order they were
    // made.
    static Entity& Newest() { return Scene::All<FloatingDamageText>().back()->Owner(); }

    Combat::Damageable* target = &Ship().Add<Combat::Damageable>();
};

TEST_F(DamageNumbers, QuickHitsStackWrapAndStartAgainAfterAPause) {
    // Each quick hit goes 0.5 above the one before. After the sixth, at 5.25, the stack wraps to
    // 2.75.
    for (const float height : {2.75f, 3.25f, 3.75f, 4.25f, 4.75f, 5.25f, 2.75f, 3.25f}) {
        FloatingDamageText::Spawn(target, 10, false);
        EXPECT_FLOAT_EQ(Newest().Position().y, height);
    }
    // Without this pause the next number would stand at 3.75. Healing uses the same stack, and its
    // 0.2 is rounded up to 1.
    RunFor(0.5);
    FloatingDamageText::SpawnHealing(target, 0.2f);
    EXPECT_FLOAT_EQ(Newest().Position().y, 2.75f);
    EXPECT_EQ(Newest().Get<TextVisual>()->Caption(), "+1");
    RunFor(1.3);
    EXPECT_FALSE(Scene::First<FloatingDamageText>());
}

TEST_F(DamageNumbers, GroupThousandsAsTheSalvoLineDoesWhateverTheProcessCulture) {
    // An English process groups with a comma, and the salvo line beside the numbers with a dot.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale::getUS(), status);
    ASSERT_TRUE(U_SUCCESS(status));
    auto& guns = Ship().Add<Combat::ShipCombatController>();
    guns.SetAuthoritativeSalvoResult(35, 26, 2376, false);

    // Rounded up, as a number over a ship always is.
    FloatingDamageText::Spawn(target, 2375.4f, false);
    EXPECT_EQ(Newest().Get<TextVisual>()->Caption(), "2.376");
    EXPECT_TRUE(Text::Contains(guns.ShownSalvoResult(), "2.376 HASAR")) << guns.ShownSalvoResult();
    FloatingDamageText::SpawnHealing(target, 12000);
    EXPECT_EQ(Newest().Get<TextVisual>()->Caption(), "+12.000");
}

TEST_F(DamageNumbers, AQueuedIconGoesToTheNextDamageReportEvenAnUnseenOne) {
    Assets::Provide("UI/ConsumableIcons/consumable_barut_barrels_v3", Texture::White());
    FloatingDamageText::QueueIcon(target, CombatDamageIcon::Powder);
    // Healing does not take the queued icon, which waits for the damage that follows.
    FloatingDamageText::SpawnHealing(target, 5);
    EXPECT_FALSE(Newest().FindChild("PowderIcon"));
    FloatingDamageText::Spawn(target, 5, true);
    EXPECT_TRUE(Newest().FindChild("PowderIcon"));

    FloatingDamageText::QueueIcon(target, CombatDamageIcon::Powder);
    // A report that shows nothing still uses the icon up, so it cannot turn up on a later,
    // unrelated hit.
    UI::GameSettings::Edit().damageNumbers = false;
    FloatingDamageText::Spawn(target, 5, false);
    UI::GameSettings::Edit().damageNumbers = true;
    FloatingDamageText::Spawn(target, 0, false);
    FloatingDamageText::Spawn(target, 5, false);
    EXPECT_FALSE(Newest().FindChild("PowderIcon"));
    // The hidden report and the one of 0 damage left no text. The three are the healing and the
    // two visible hits.
    EXPECT_EQ(Scene::All<FloatingDamageText>().size(), 3U);
}

struct PhoneEffects : Testing::PresentationTest {
    PhoneEffects() : PresentationTest(true) {}

    // Ten flames ask for more effects than a phone may show, so the number returned is the cap.
    static size_t SpawnManyFlames() {
        for (int i = 0; i < 10; ++i) CombatFx::SpawnDragonFlame({}, {0, 5, 0}, false);
        return Scene::All<CombatFx>().size();
    }
};

TEST_F(PhoneEffects, AreCappedReusedAndNotLostWhenDestroyed) {
    EXPECT_EQ(SpawnManyFlames(), 28U);
    // One effect is destroyed while active and, further down, another while it waits for reuse.
    // Neither may be handed out again.
    Scene::First<CombatFx>()->Owner().DestroyNow();
    RunFor(1);
    EXPECT_FALSE(Scene::First<CombatFx>());
    Scene::First<CombatFx>(Inactive::Include)->Owner().DestroyNow();

    EXPECT_EQ(SpawnManyFlames(), 28U);
    // Counting the inactive ones gives 28 as well, so finished effects were used again and only
    // the destroyed ones replaced.
    EXPECT_EQ(Scene::All<CombatFx>(Inactive::Include).size(), 28U);
    EXPECT_TRUE(Math::IsFinite(Scene::First<CombatFx>()->Owner().Position()));
}

}
