/*
 * Plays the battle HUD the way a captain would: the fixtures put a ship under a camera, sign in,
 * and then click, drag, tap and press keys. Results are read from the texts and triangles the last
 * frame drew and from the guns, the market and the HUD's own queries. Points in HUD units go
 * through FromHud, and world points go through the camera and are flipped, so both arrive as
 * pointer positions with the origin at the top. Where a test changes state directly, it runs a
 * frame or a short time before it looks for the drawn outcome.
 */
#include "ui/hud/BattleHud.h"

#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/Collider.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "support/GuiTest.h"
#include "ui/hud/AmmoSelectionPanel.h"
#include "ui/hud/ConsumableSelectionPanel.h"
#include "ui/hud/MobileHudDrawing.h"
#include "ui/hud/QuickItem.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/hud/RadarPlot.h"
#include "ui/hud/WorldHealthBar.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedCanvasText.h"
#include "ui/shell/OverheadLabels.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "world/ClickToMoveShip.h"
#include "world/rules/MapCoordinates.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Online::GameSession;

/// A signed-in captain's ship under a camera that looks straight down.
class Hud : public Testing::GuiTest {
protected:
    // GuiTest's constructor comes first, then the members below, then this body. Health, market
    // and camera can therefore be set up here on components that already exist, and signing in
    // comes last, when the ship is complete.
    explicit Hud(EngineOptions options = {}, const StartupHooks& hooks = {}) : GuiTest(std::move(options), hooks) {
        camera.Owner().SetPose({0, 60, 0}, Math::Euler(90, 0, 0));
        health.Configure(1000, CombatFaction::Player);
        // The tests count on these stocks: 1500 iron shows as "1,5K" in a quick slot, and no chain
        // shot is given, so the ammunition picker does not list it at first.
        market.RestoreAccountState({.iron = 1500, .admiral = 20});
        SignIn("rauf");
    }

    // May be called again in the middle of a test to change captains. The short run gives the HUD
    // frames in which to take up the new session before the test goes on.
    void SignIn(const std::string& player) {
        GameSession::Begin({.Success = true, .PlayerId = player, .Nickname = player, .AccessToken = "token"});
        RunFor(0.2);
    }

    // The inset is added after scaling because it is in screen pixels, not in HUD units. With a
    // scale of 1.5 and an inset of 10, the HUD point (100, 20) lands on (150, 40).
    static Vec2 FromHud(Vec2 point) { return point * ResponsiveHud::Scale() + Vec2(0, ResponsiveHud::TopInset()); }

    /// Between the origin at the top and the origin at the bottom.
    static Vec2 Flipped(Vec2 point) { return {point.x, float(Screen::Height()) - point.y}; }

    // Takes the digit of the key, as in Pad0 or Digit2, not a position along the bar. The result
    // has its origin at the top, so TryAssignDraggedItem needs it flipped.
    static Vec2 Slot(int digit) {
        return FromHud(QuickUseBarLayout::NumberedQuickSlotRect(QuickUseBarLayout::Frame(), digit).Center());
    }

    // Counts the bar's own places, apart from the numbered quick slots. In these tests 3 opens the
    // ammunition picker, 4 the consumables, and 1 ceases fire.
    static Vec2 Socket(int index) {
        return FromHud(QuickUseBarLayout::Slot(QuickUseBarLayout::Frame(), index).Center());
    }

    // Throws instead of returning some default point, so that a missing caption ends the test with
    // its text in the message and no click lands somewhere meaningless.
    static Vec2 Locate(std::string_view text) {
        if (const DrawnText* drawn = Find(text)) return drawn->rect.Center();
        throw std::runtime_error("not on the screen: " + std::string(text));
    }

    // Stands 18 units west of the ship, clear of it on the screen, with a collider of radius 2 for
    // clicks to hit. It has no WorldHealthBar; tests that need a nameplate add one.
    Damageable& Pirate() {
        Entity& pirate = Scene::Create("Kara Martı");
        pirate.SetPosition({-18, 0, 0});
        pirate.Add<SphereCollider>(2.f);
        return pirate.Add<Damageable>();
    }

    // The projection counts y from the bottom and the pointer counts it from the top, hence the
    // flip.
    Vec2 OnScreen(const Damageable& target) const { return Flipped(camera.ProjectToScreen(target.Owner().Position())); }

    // The order of these members is the order of construction: the ship must precede the
    // components added to it, and the battle HUD joins last, when its ship already carries guns,
    // progression and market.
    Camera& camera = Scene::Create("Camera").Add<Camera>();
    Entity& ship = Scene::Create("PlayerShip");
    Damageable& health = ship.Add<Damageable>();
    PlayerProgression& progression = ship.Add<PlayerProgression>();
    ShipCombatController& guns = ship.Add<ShipCombatController>();
    MarketSystem& market = ship.Add<MarketSystem>();
    BattleHud& hud = ship.Add<BattleHud>();
};

// The same scene started as a mobile game, where captions such as "Ateş" and "Menü" are tapped in
// place of the desktop sockets.
class TouchHud : public Hud {
protected:
    TouchHud() : Hud({.mobile = true}) {}
};

/// With the medal art, which the battle HUD loads once.
class MedalHud : public Hud {
protected:
    // The picture has to be provided in a startup hook. The battle HUD is added while Hud's
    // members are built, so the body of this constructor would come too late for art that is
    // loaded once.
    MedalHud()
        : Hud({}, {.resetStatics = {},
                   .beforeScene = {[] { Assets::Provide("UI/StatusMedals/new_captain_3day", Medal()); }},
                   .scene = {},
                   .afterScene = {}}) {}

    // One texture shared by the hook and the test, because DrawnArea recognises a picture by its
    // pointer and not by its content.
    static const TexturePtr& Medal() {
        static const TexturePtr medal = Texture::Create(28, 28);
        return medal;
    }
};

TEST_F(Hud, OneClickSelectsAndAQuickSecondOneOpensFire) {
    Damageable& pirate = Pirate();
    Click(OnScreen(pirate));
    EXPECT_EQ(guns.CurrentTarget(), &pirate);
    EXPECT_TRUE(Find("Kara Martı"));
    // This pause makes the next click too late to count as the second of a pair, so it only
    // selects again. The third click follows without a pause and opens fire.
    RunFor(0.15);
    Click(OnScreen(pirate));
    EXPECT_FALSE(guns.AttackActive());
    Click(OnScreen(pirate));
    EXPECT_TRUE(guns.AttackActive());

    // Ceasing fire and letting go of the target are separate steps: the socket does the first, and
    // Escape then does the second.
    Click(Socket(1));
    EXPECT_FALSE(guns.AttackActive());
    Press(Key::Escape);
    EXPECT_FALSE(guns.CurrentTarget());
}

TEST_F(Hud, OnlyItsOwnAreasKeepAClickFromTheSea) {
    const float width = ResponsiveHud::Width();
    const float height = ResponsiveHud::Height();
    // Several points straddle an edge: x = 318 blocks and 330 does not, so the left area ends
    // between them, and y = 240 against 260 does the same at the top centre. The bottom centre
    // blocks while the bottom left corner stays open to the sea.
    const std::pair<Vec2, bool> cases[] = {
        {{318, 60}, true},         {{330, 60}, false},
        {{width / 2, 240}, true},  {{width / 2, 260}, false},
        {{width - 238, 60}, true}, {{width / 2, height - 5}, true},
        {{5, height - 5}, false},  {{width - 40, height - 100}, true},
    };
    for (const auto& [point, blocked] : cases) {
        // BlocksWorldInput takes no point and answers for where the pointer is, so the pointer has
        // to be moved there first.
        MoveTo(FromHud(point));
        EXPECT_EQ(BattleHud::BlocksWorldInput(), blocked) << point.x << ", " << point.y;
    }
}

TEST_F(Hud, APickerListsTheStockAndClosesByChoiceSocketOrEscape) {
    Click(Socket(3));
    EXPECT_TRUE(Find("Hasar: +%100"));
    EXPECT_FALSE(Find("DİREK KIRAN"));
    // Five chain shots arrive while the picker is open. Their row must appear in it without
    // reopening, since the next click goes straight to that row.
    market.GrantNpcLoot(0, 5, 0, 0);
    RunFrame();
    Click("DİREK KIRAN");
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Chain);
    EXPECT_FALSE(BattleHud::IsAmmoPaletteOpen());

    Click(Socket(3));
    Click(Socket(3));
    EXPECT_FALSE(BattleHud::IsAmmoPaletteOpen());

    Click(Socket(3));
    // Another socket replaces the open picker instead of adding a second one, so the ammunition
    // title is gone.
    Click(Socket(4));
    EXPECT_FALSE(Find("Cephane seç"));
    Click("BARUT");
    EXPECT_TRUE(Find("Durum: AÇIK"));
    // This locks the picker, after which a click out at sea no longer closes it; Escape still
    // does. The consumables are what is open here, so IsAmmoPaletteOpen answers for that picker
    // too.
    Click("◆");
    Click(Vec2(100, 300));
    EXPECT_TRUE(BattleHud::IsAmmoPaletteOpen()) << "locked";
    Press(Key::Escape);
    EXPECT_FALSE(BattleHud::IsAmmoPaletteOpen());
}

TEST_F(Hud, APickerLeftOpenDoesNotGrowAsTheStockChanges) {
    hud.SetAmmoPalette(true);
    // Counted while the picker is open, then compared after the iron stock falls from 1500 to
    // 1465. Rows that were added anew without removing the old ones would raise the count,
    // although the text on the screen looked right.
    const size_t bindings = Scene::All<LocalizedCanvasText>().size();
    market.RestoreAccountState({.iron = 1465, .admiral = 20});
    RunFor(0.2);
    EXPECT_TRUE(Find("1.465"));
    EXPECT_EQ(Scene::All<LocalizedCanvasText>().size(), bindings);
}

TEST_F(Hud, AMovedPickerStaysOnScreenAndComesBackThere) {
    hud.SetAmmoPalette(true);
    RunFrame();
    // Dragging by the title to the corner would push the panel's own corner beyond the screen, so
    // it is held at (0, 0). Closing and reopening must then keep that place.
    Drag(Locate("Cephane seç"), {1, 1});
    hud.SetAmmoPalette(false);
    hud.SetAmmoPalette(true);
    EXPECT_EQ(Scene::First<AmmoSelectionPanel>()->PanelRect().Position(), Vec2(0, 0));
}

TEST_F(Hud, QuickSlotsAreFilledSwappedAndClearedByDragging) {
    Click(Socket(3));
    Drag(Locate("AMİRAL GÜLLESİ"), Slot(0));
    Drag(Locate("DEMİR GÜLLE"), Slot(1));
    Press(Key::Escape);
    // Dragging out of the picker fills slots without selecting anything: the ammunition in use is
    // still the basic one.
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Basic);
    EXPECT_TRUE(Find("1,5K"));

    Press(Key::Pad0);
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Admiral);
    // Dropping one filled slot on another swaps them. Slot 0 held admiral shot and slot 1 iron;
    // afterwards a click on slot 0 selects iron, and slot 1 holds "ammo:3", the admiral shot.
    Drag(Slot(1), Slot(0));
    Click(Slot(0));
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Iron);
    EXPECT_EQ(hud.QuickSlots().Item(1), "ammo:3");
    // A drop away from the bar empties the slot it came from.
    Drag(Slot(1), {600, 400});
    EXPECT_EQ(hud.QuickSlots().Item(1), "");
}

TEST_F(Hud, NothingActsOrIsStoredWithoutASession) {
    // Filled while the first captain is signed in, so that there is something the keys below could
    // wrongly use. The point is flipped because this call counts y from the bottom.
    ASSERT_TRUE(BattleHud::TryAssignDraggedItem(QuickItem::Powder, Flipped(Slot(2))));
    GameSession::End();
    for (const Key key : {Key::Digit2, Key::G}) Press(key);
    Click(Socket(3));
    EXPECT_FALSE(market.GunpowderActive() || market.CebeActive() || BattleHud::IsAmmoPaletteOpen());
    EXPECT_FALSE(BattleHud::TryAssignDraggedItem(QuickItem::Cebe, Flipped(Slot(2))));

    // Quick slots belong to the captain: the second one finds slot 2 empty, and the first gets the
    // powder back on returning. Digit 2 then works through the slot, while G switches on the other
    // effect directly.
    SignIn("selin");
    EXPECT_EQ(hud.QuickSlots().Item(2), "");
    SignIn("rauf");
    for (const Key key : {Key::Digit2, Key::G}) Press(key);
    EXPECT_TRUE(market.GunpowderActive() && market.CebeActive());
}

TEST_F(Hud, AStoredItemThatNoLongerExistsDoesNothing) {
    for (const auto* id : {"ammo:9", "ammo:", "consumable:map:black", "consumable:map:red", "x"})
        EXPECT_FALSE(QuickItem::Use(id, market)) << id;
    EXPECT_EQ(QuickItem::QuickItemStock("x", market), "");
    // An unknown ammunition number counts as the largest int: 2147483647 is 2147.48 million, shown
    // with one decimal. It still cannot be used, as the loop above shows.
    EXPECT_EQ(QuickItem::QuickItemStock("ammo:9", market), "2147,5M");
    // 1.999 thousand rounds to 2.0 and the zero decimal is dropped, whereas 1500 keeps its decimal
    // as "1,5K".
    EXPECT_EQ(QuickItem::CompactStock(1999), "2K");
}

TEST_F(Hud, TheCoordinateEntrySetsACourseOrSaysWhyNot) {
    const auto& helm = ship.Add<World::ClickToMoveShip>();
    const Vec2 frame = CompactMinimap::DesktopFrame().Position();
    // Puts the caret behind the text and deletes two characters, enough for a two-digit column,
    // before typing. Otherwise the new digits would be added to the old ones.
    const auto enter = [&](std::string_view column) {
        Click(FromHud(frame + Vec2(62, 155)));
        for (const Key key : {Key::End, Key::Backspace, Key::Backspace}) Press(key);
        Type(column);
        Press(Key::Return);
    };
    Click(FromHud(frame + Vec2(156, 112)));
    EXPECT_TRUE(BattleHud::BlocksCombatKeyboard());
    // Column 61 is just past the range. The refusal leaves the entry open, which is why the next
    // attempt needs no click on the button that opened it.
    enter("61");
    EXPECT_TRUE(Find("Geçersiz konum • X 01–60, Y AA–CH"));
    enter("7");
    EXPECT_FALSE(BattleHud::BlocksCombatKeyboard());
    // Captains count columns from 1 and WorldToCell from 0, so an entry of 7 leads to column 6.
    EXPECT_EQ(World::MapCoordinates::WorldToCell(helm.Destination()).Column, 6);
}

TEST_F(Hud, WithoutItsPickerItDrawsAPaletteItself) {
    hud.SetAmmoPalette(true);
    // The battle HUD still considers its palette open once the picker's entity is gone, and must
    // then draw rows that can be clicked. The run gives it time to notice the loss.
    Scene::First<AmmoSelectionPanel>()->Owner().Destroy();
    RunFor(0.2);
    Click("Hasar: +%100  •  Özel salvo");
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Admiral);
    EXPECT_FALSE(BattleHud::IsAmmoPaletteOpen());

    hud.SetConsumablesPalette(true);
    Scene::First<ConsumableSelectionPanel>()->Owner().Destroy();
    RunFor(0.5);
    Click("CEBE");
    EXPECT_TRUE(Find("%10 hasar absorbe  •  AÇIK"));
}

TEST_F(Hud, BothDesktopLayoutsSayWhenOnlyTheStoryCanRaiseTheLevel) {
    progression.AddReward(0, 300);
    for (const bool sailing : {true, false}) {
        // The layout can be switched on a living HUD, but the texts found are those of the last
        // frame, so one must be drawn before looking.
        hud.SetUseSailingLayout(sailing);
        RunFrame();
        EXPECT_TRUE(Find("300 XP • HİKÂYE"));
        EXPECT_TRUE(Find(sailing ? "HP: 1.000 / 1.000" : "GÖVDE  1.000 / 1.000")) << "grouped like the target's";
    }
}

TEST_F(Hud, BothDesktopLayoutsShowTheServersSalvoForAWhile) {
    // The call takes shots fired before hits, while the text puts hits first: 35 and 12 read
    // "12/35". The damage of 1234.6 is rounded to 1235 and grouped with a dot, and the last word
    // appears only for a critical salvo.
    constexpr std::string_view Salvo = "12/35 İSABET  •  1.235 HASAR  •  KRİTİK";
    float alone = 0;
    for (const bool sailing : {false, true}) {
        hud.SetUseSailingLayout(sailing);
        guns.SetAuthoritativeSalvoResult(35, 12, 1234.6f, true);
        // Brackets the lifetime of the message: still there after 2.1 seconds, gone after 2.3.
        RunFor(2.1);
        ASSERT_TRUE(Find(Salvo)) << sailing;
        // The sailing layout comes second in the loop, so the height kept here is the one that
        // layout gives a salvo with no badges. It is compared with the badge at the end.
        alone = Find(Salvo)->rect.y;
        RunFor(0.2);
        EXPECT_FALSE(Find(Salvo)) << sailing;
    }

    // The badges have the salvo's place, and it rises above them.
    hud.SetUseSailingLayout(true);
    // Slowing the ship brings up a badge beginning with "YAVAŞLADI", to compete with the salvo for
    // the same place.
    ship.Add<World::ClickToMoveShip>().ApplySlow(0.5f, 5);
    guns.SetAuthoritativeSalvoResult(35, 12, 1234.6f, true);
    RunFrame();
    const auto badge = std::ranges::find_if(GuiSystem::DrawnTexts(),
                                            [](const DrawnText& text) { return text.text.starts_with("YAVAŞLADI"); });
    ASSERT_NE(badge, GuiSystem::DrawnTexts().end());
    ASSERT_TRUE(Find(Salvo));
    EXPECT_LT(Find(Salvo)->rect.Bottom(), badge->rect.y);
    EXPECT_NEAR(alone, badge->rect.y, 0.5f);
}

TEST_F(Hud, TheClassicHoldPanelHasNoLootLineBeforeTheFirstLoot) {
    hud.SetUseSailingLayout(false);
    auto& hold = ship.Add<ShipInventory>();
    RunFrame();
    EXPECT_TRUE(Find("HARİTA PARÇALARI"));
    // The placeholder must be left out altogether, not drawn as a line of its own.
    EXPECT_FALSE(Find(ShipInventory::NoLoot));
    hold.SetLastLoot("NPC ganimeti: +3 inci");
    RunFrame();
    EXPECT_TRUE(Find("NPC ganimeti: +3 inci"));
}

/// The name over a ship, which is drawn over its shadow.
DrawnText Nameplate(std::string_view name) {
    const DrawnText* found = nullptr;
    // A name is drawn more than once, as shadow and as face; the depth limit keeps the shadow out.
    // If several faces match, the last one drawn is taken.
    for (const DrawnText& drawn : GuiSystem::DrawnTexts())
        if (drawn.text == name && drawn.depth >= OverheadLabels::FrontDepth) found = &drawn;
    if (!found) throw std::runtime_error("no nameplate reads " + std::string(name));
    // A copy, so that callers may keep it while further frames are drawn.
    return *found;
}

/// Where the last frame drew with that picture, or in that colour; none where it drew nothing so.
std::optional<Rect> DrawnArea(const TexturePtr& picture, std::optional<Color> color = std::nullopt) {
    // Rounds to the nearest of 256 steps, so that a float colour can be compared exactly with a
    // vertex: 0.5 gives 127.5 + 0.5 = 128.
    const auto byte = [](float value) { return uint8_t(Math::Clamp01(value) * 255 + 0.5f); };
    const GuiDrawList& list = GuiSystem::DrawList();
    std::optional<Rect> area;
    for (const GuiBatch& batch : list.batches) {
        // A null picture selects the batches drawn without a texture, which is how plain coloured
        // shapes are found.
        if (batch.texture != picture) continue;
        for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const GuiVertex& vertex = list.vertices[list.indices[i]];
            if (color && vertex.color != std::array{byte(color->r), byte(color->g), byte(color->b), byte(color->a)})
                continue;
            // A point of no size. The area starts as none and not as an empty rectangle, which
            // would have drawn the union towards the origin.
            const Rect point(vertex.position, {0, 0});
            area = area ? area->Union(point) : point;
        }
    }
    return area;
}

TEST_F(MedalHud, ANewCaptainsMedalKeepsClearOfThePlateAlongsideTargetedOrNot) {
    ship.Add<WorldHealthBar>().SetNewCaptain(true);
    Damageable& pirate = Pirate();
    pirate.Owner().Add<WorldHealthBar>().SetDisplayName("Kara Martı");
    // A little south of the ship, where the pirate's name lies on the medal when nothing makes room.
    pirate.Owner().SetPosition({0, 0, 1});
    // Measured, so that the pirate can be placed by pixels whatever the camera's scale. The sign
    // matters: if z = 1 lies 8 pixels higher than the ship, this is -8, and the pirate goes to z =
    // -9.5, which is 76 pixels below it.
    const float pixelsPerUnit = OnScreen(pirate).y - OnScreen(health).y;
    pirate.Owner().SetPosition({0.5f, 0, 76 / pixelsPerUnit});

    for (const bool targeted : {false, true}) {
        guns.SetTarget(targeted ? &pirate : nullptr);
        RunFrame();
        const std::optional<Rect> medal = DrawnArea(Medal());
        ASSERT_TRUE(medal);
        const DrawnText name = Nameplate("Kara Martı");
        EXPECT_FALSE(medal->Overlaps(name.ink)) << (targeted ? "targeted" : "not targeted");
        // Room has to be made by moving things apart; fading the name out would also end the
        // overlap, but does not count.
        EXPECT_GT(name.color.a, 0.99f);
    }
}

TEST_F(Hud, TheClassicChartsMarkersLeaveItsTitleAndLegendClear) {
    hud.SetUseSailingLayout(false);
    // The blip is found by its colour alone, among shapes without a texture.
    const Color own = RadarPlot::Classify(health, ship)->color;
    // The two ends of the allowed movement push the blip as far up and down the chart as it can
    // go, where it would come closest to the texts.
    for (const float north : {World::MapExtent::PlayerMovementLimit, -World::MapExtent::PlayerMovementLimit}) {
        ship.SetPosition({0, 0, north});
        RunFrame();
        const std::optional<Rect> blip = DrawnArea(nullptr, own);
        ASSERT_TRUE(blip);
        for (const std::string_view text : {"HARITA", "NPC   ◆ ELİT   ★ ADMİRAL"}) {
            ASSERT_TRUE(Find(text)) << text;
            EXPECT_FALSE(blip->Overlaps(Find(text)->ink)) << text << " at " << north;
        }
    }
}

TEST_F(Hud, ASunkShipHasNeitherANameNorABlip) {
    Damageable& pirate = Pirate();
    pirate.Owner().Add<WorldHealthBar>().SetDisplayName("<color=#ff0000>Reis");
    RunFor(0.2);
    // Markup in a name is shown as typed and not obeyed, so the search has to use the whole
    // string.
    EXPECT_TRUE(Find("<color=#ff0000>Reis"));
    EXPECT_NE(RadarPlot::Classify(pirate, ship), RadarPlot::Classify(health, ship));

    // Health of 0 sinks the pirate without removing its entity, so the name and the blip must go
    // by themselves.
    pirate.SynchronizeHealth(100, 0);
    RunFrame();
    EXPECT_FALSE(Find("<color=#ff0000>Reis"));
    EXPECT_FALSE(RadarPlot::Classify(pirate, ship));
}

TEST_F(Hud, CrowdedNameplatesStayReadableWithTheTargetInFront) {
    // Nearer first, each a step further west: their plates all but cover each other.
    constexpr std::array<std::string_view, 4> Names{"Kara Martı", "Deniz Kurdu", "Tuz Dişli", "Fırtına"};
    std::vector<Damageable*> pirates;
    for (size_t i = 0; i < Names.size(); ++i) {
        Entity& pirate = Scene::Create(std::string(Names[i]));
        pirate.SetPosition({-10 - 0.2f * float(i), 0, 0});
        pirate.Add<SphereCollider>(2.f);
        pirates.push_back(&pirate.Add<Damageable>());
        pirate.Add<WorldHealthBar>().SetDisplayName(std::string(Names[i]));
    }
    const auto plate = Nameplate;
    const auto readable = [&](std::string_view name) { return plate(name).color.a > 0.99f; };

    // There is room for three names near the crowd. Those are spread out until their letters no
    // longer overlap, and the fourth fades. Depth grows with distance from the ship, so nearer
    // plates lie in front.
    RunFrame();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(readable(Names[i])) << Names[i];
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(plate(Names[i]).ink.Overlaps(plate(Names[j]).ink)) << Names[i];
    }
    for (size_t i = 1; i < Names.size(); ++i) EXPECT_LT(plate(Names[i - 1]).depth, plate(Names[i]).depth);
    EXPECT_FALSE(readable(Names[3])) << "no room is left for the furthest name";

    // Targeting the furthest pirate puts its plate before the nearest one. The room does not grow,
    // so the name that was third now fades instead.
    guns.SetTarget(pirates[3]);
    RunFrame();
    EXPECT_TRUE(readable(Names[3]));
    EXPECT_LT(plate(Names[3]).depth, plate(Names[0]).depth);
    EXPECT_FALSE(readable(Names[2]));
}

TEST_F(TouchHud, AButtonCountsOnlyWhenTheFingerLiftsInsideIt) {
    Damageable& pirate = Pirate();
    // A movement of 14 pixels between press and release already counts as a slide, although it
    // starts on the pirate.
    Drag(OnScreen(pirate), OnScreen(pirate) + Vec2(14, 0));
    EXPECT_FALSE(guns.CurrentTarget()) << "a slide is no tap";
    Click(OnScreen(pirate));

    // The press begins on the button and ends in the middle of the screen, so nothing fires. Once
    // the attack runs, the same button reads "Ateşi kes".
    Drag(Locate("Ateş"), {640, 360});
    EXPECT_FALSE(guns.AttackActive());
    Click("Ateş");
    EXPECT_TRUE(guns.AttackActive());
    Click("Ateşi kes");
    EXPECT_FALSE(guns.AttackActive());
}

TEST_F(TouchHud, PagesHoldThePointerUntilTheyClose) {
    Click("Gülle");
    EXPECT_TRUE(BattleHud::MobileOverlayOpen());
    Click("DEMİR GÜLLE");
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Iron);
    // Choosing a shot closes the page, and the sea gets the pointer back without a separate tap.
    EXPECT_FALSE(BattleHud::BlocksWorldInput());

    Click("Menü");
    Click("Kaptan");
    EXPECT_TRUE(Find("Güvenli çıkış") && BattleHud::BlocksWorldInput());
    // The result tells whether something was closed, so a second call in a row returns false.
    EXPECT_TRUE(BattleHud::CloseTransientPanels());
    EXPECT_FALSE(BattleHud::CloseTransientPanels());
}

TEST_F(TouchHud, TheCaptainMenuOpensAndClosesByTaps) {
    ship.Add<SettingsHud>();
    Click("Menü");
    Click("Kaptan menüsü");
    EXPECT_TRUE(Find("SEYİR DEFTERİ"));
    Click("×");
    EXPECT_TRUE(Find("Ateş"));
}

TEST_F(TouchHud, TheServersSalvoShowsOverTheGunsForAWhileAndLetsAFingerThrough) {
    // Damage of 950.4 rounds down to 950, and without a critical hit the text ends after the
    // damage.
    guns.SetAuthoritativeSalvoResult(35, 12, 950.4f, false);
    RunFrame();
    const DrawnText* salvo = Find("12/35 İSABET  •  950 HASAR");
    ASSERT_TRUE(salvo);
    EXPECT_LT(salvo->rect.Bottom(), Locate("Tamir").y);
    // The message only informs: a finger on it must still reach the sea.
    MoveTo(salvo->rect.Center());
    EXPECT_FALSE(BattleHud::BlocksWorldInput());
    EXPECT_TRUE(Find("1.000 / 1.000"));
    RunFor(2.3);
    EXPECT_FALSE(Find("12/35 İSABET  •  950 HASAR"));
}

TEST_F(TouchHud, TheLayoutKeepsOutOfTheNotch) {
    Screen::SetSize(2500, 1080, Rect{100, 0, 2400, 1080});
    // Built after the screen is resized, as it takes its measures from there. The 2400 pixels
    // beside the notch make 888.9 units at 2.7 pixels each, and the layout's origin lies at the
    // notch's edge, x = 100.
    const MobileHudLayout layout;
    EXPECT_NEAR(layout.Width(), 888.9f, 0.1f);
    EXPECT_EQ(layout.FromScreen({100, 1080}), Vec2(0, 0));
    const Rect fire = layout.Of(MobileHudLayout::Button::Fire);
    EXPECT_TRUE(layout.HoldsPointer(fire.Center()));
    // Near the corner of the button's square but outside its circle, so the round shape decides
    // and not the rectangle.
    EXPECT_FALSE(layout.HoldsPointer(fire.Position() + Vec2(1)));
    EXPECT_FALSE(layout.HoldsPointer(layout.TargetPlate().Center()));
}

TEST_F(TouchHud, EveryRoundButtonsLabelStaysInsideItsRimInEveryLanguage) {
    Click(OnScreen(Pirate()));
    const MobileHudLayout layout;
    for (const std::string_view code : GameLocalization::Codes) {
        GameLocalization::Select(code);
        // Both states are needed because the fire button changes its caption while attacking. The
        // run lets the new caption and language be drawn.
        for (const bool attacking : {false, true}) {
            attacking ? guns.StartAttack() : guns.StopAttack();
            RunFor(0.2);
            for (const MobileHudLayout::Button button : MobileHudLayout::Buttons) {
                // The face is in screen pixels, so the rim must be converted too. At 2.7 pixels a
                // unit, a button 60 units wide is 162 pixels across, which leaves a radius of 81 -
                // 4.05 = 76.95 for the label.
                const Rect face = layout.Transform().Apply(layout.Of(button));
                // Inside the brass rim, which is 1.5 of the layout's units wide.
                const float radius = face.width / 2 - 1.5f * face.width / layout.Of(button).width;
                int labels = 0;
                for (const DrawnText& text : GuiSystem::DrawnTexts()) {
                    // A text belongs to the button whose circle holds its centre. Counting them
                    // keeps a button without a label from passing unnoticed.
                    if (!MobileHudLayout::MobileCircleContains(face, text.rect.Center())) continue;
                    ++labels;
                    // A circle is convex, so once the four corners of the ink lie within it, the
                    // whole label does.
                    for (const Vec2& corner :
                         {text.ink.Position(), Vec2(text.ink.Right(), text.ink.y), Vec2(text.ink.x, text.ink.Bottom()),
                          text.ink.Position() + text.ink.Size()})
                        EXPECT_LE(glm::distance(corner, face.Center()), radius) << code << ": " << text.text;
                }
                EXPECT_GT(labels, 0) << code;
            }
        }
        // The repair lock's label is the longest, and may take two lines.
        const Rect repair = layout.Of(MobileHudLayout::Button::Repair);
        EXPECT_TRUE(MobileHudDrawing::RoundLabel(repair, "Tamir · 5 sn", 8).fits) << code;
    }
}

TEST_F(TouchHud, TheExperienceBarSaysInTheCaptainsLanguageThatOnlyTheStoryRaisesTheLevel) {
    GameLocalization::Select("en");
    progression.AddReward(0, 300);
    RunFrame();
    EXPECT_TRUE(Find("300 XP • STORY"));
}

TEST_F(TouchHud, ThePickerAndTheChatAreSetInLettersAPhoneCanShow) {
    ship.Add<Social::ChatController>();
    Social::ChatController::OpenFromMenu();
    hud.SetConsumablesPalette(true);
    RunFor(0.5);
    // One line at the touch layout's smallest size, on the screen.
    const float smallest =
        Gui::Measure("X", Theme::LabelStyle(int(ResponsiveHud::SmallestTouchText))).y * ResponsiveHud::Scale() * 0.98f;
    // The titles, a row, its state and the chat's captions are compared by inked height in screen
    // pixels, with two percent of slack already taken off the smallest size.
    for (const std::string_view text : {"Tuketilebilir sec", "BARUT", "Durum: KAPALI", "GENEL", "GRUP", "GÖNDER"}) {
        const DrawnText* drawn = Find(text);
        ASSERT_TRUE(drawn) << text;
        EXPECT_GE(drawn->ink.height, smallest) << text;
    }
}

}
}
