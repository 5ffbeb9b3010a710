/*
 * Draws the sailing layout of the desktop HUD and handles the clicks on it in the same pass.
 * DrawSailingLayout sets the order, and later pieces lie over earlier ones where they overlap. The
 * quick-use bar is placed by rectangles measured on its picture, which HudNewRect maps into the
 * current frame, so icons, bars and click areas share one set of numbers. Components are looked up
 * on the owner each time, and a piece whose component is absent is left out. Clicks lead to the
 * same actions as the keys, such as RequestNormalRepair and UseNavalActionSlot.
 */
#include "ui/hud/BattleHud.h"
#include "combat/BoardingController.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Entity.h"
#include "quests/QuestManager.h"
#include "social/GroupPanelHud.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudBanners.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/hud/TargetSelectionPanel.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Widgets.h"
#include "world/IsometricCameraController.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Bar = QuickUseBarLayout;

// In units of the quick-use bar's picture.
constexpr Rect HealthSocket{116, 94, 744, 61};
// The same height and top as the health socket, so the two bars stand level on either side of the
// picture.
constexpr Rect ExperienceSocket{1224, 94, 746, 61};
constexpr Rect UpperUnderlay{62, 217, 1914, 211};
// Both underlays have the same left edge and size; the second lies 225 picture units lower, behind
// the row of action sockets.
constexpr Rect LowerUnderlay{62, 442, 1914, 211};
constexpr Rect AttackSocket{72, 450, 185, 195};
constexpr Rect StopSocket{262, 450, 185, 195};
constexpr Rect BoardingSocket{452, 450, 185, 195};
constexpr Rect AmmunitionSocket{642, 450, 200, 195};
constexpr Rect ConsumablesSocket{832, 450, 200, 195};
constexpr Rect RepairSocket{1802, 472, 220, 173};

constexpr Color OpaqueSlotBackground{0.055f, 0.043f, 0.032f, 1};
constexpr float UnderlayOverhang = 10;
// Must match the index that UseNavalActionSlot takes for the ammunition palette, since the loop
// over the sockets passes it on unchanged.
constexpr int AmmunitionSocketIndex = 3;
constexpr float ZoomStep = 0.08f;
constexpr float BadgeRise = 48;
constexpr Vec2 SalvoStripSize{360, 27};
constexpr float BannerGap = 7;

void DrawPinnedQuest(const Rect& card, Quests::QuestManager& quests) {
    // The themed panel stands in when the frame picture could not be drawn, so the text keeps a
    // background.
    if (!HudDrawing::Art(card, HudArt::Get().questTrackerFrame)) HudDrawing::DrawThemedPanel(card, false);
    const int progress = quests.Progress();
    const int required = quests.Required();
    LocalizedGUI::Label(card.Sub(68, 12, 266, 22), quests.Title(), HudStyle::Title);
    Widgets::FittedName(
        card.Sub(68, 38, 266, 20),
        fmt::format("{}   {} / {}", GameLocalization::Translate(quests.TargetName()), progress, required),
        HudStyle::Compact);
    // Three of twelve gives a share of 0.25, and so a bar 61.25 units long out of 245.
    const float share = Math::InverseLerp(0, static_cast<float>(required), static_cast<float>(progress));
    Gui::Fill(card.Sub(66, 70, 245 * share, 7), HudStyle::Experience);
    // The whole card is one button, laid after its contents.
    if (Gui::InvisibleButton(card)) quests.OpenJournal(0);
}

void DrawBackplate(const Rect& frame) {
    const HudArt& art = HudArt::Get();
    // There are three looks in order of preference: the single frame, then the three naval
    // pictures if all of them are present, then a plain fill with one picture for each slot. The
    // naval set is not used in part.
    if (HudDrawing::Art(frame, art.hudNewFrame)) return;
    if (art.navalConsumablesBank && art.navalAmmunitionBank && art.navalShipFocus) {
        HudDrawing::Art(frame.Sub(10, 4, 470, 88), art.navalConsumablesBank);
        HudDrawing::Art(frame.Sub(frame.width - 480, 4, 470, 88), art.navalAmmunitionBank);
        HudDrawing::Art(Rect::Centered(frame.Center(), 104, 104), art.navalShipFocus);
        return;
    }
    Gui::Fill(frame.Sub(22, 20, frame.width - 44, 64), HudStyle::Panel);
    for (int slot = 0; slot < Bar::SlotCount; ++slot) HudDrawing::Art(Bar::Slot(frame, slot), art.quickBarSlot);
}

float ZoomSlider(const Rect& rect, float zoom) {
    constexpr float ThumbHeight = 12;
    {
        // The engine's slider takes the pointer; the look is the HUD's own.
        const GuiScope scope;
        Gui::SetTint(Colors::Clear);
        // The limits are given from top to bottom, so the upper end of the track means 1, the
        // closest zoom. The thumb below must use the same direction.
        zoom = Gui::VerticalSlider(rect, zoom, 1, 0);
    }
    Gui::Fill(rect.Inset(3, 0), HudStyle::BarBackground);
    // The thumb travels the track's height less its own. On a track of 98 that is 86, so a zoom of
    // 0.75 puts its top 21.5 units down.
    Gui::Fill(rect.Sub(0, (rect.height - ThumbHeight) * (1 - zoom), rect.width, ThumbHeight), HudStyle::GoldAccent, 2);
    return zoom;
}

void DrawZoomPanel(const Rect& panel, World::IsometricCameraController& camera) {
    if (!HudDrawing::Art(panel, HudArt::Get().zoomScrollFrame)) Gui::Fill(panel, HudStyle::Panel);
    // The slider and both buttons change one local value, which is written back once at the end.
    float zoom = ZoomSlider(panel.Sub(27, 31, 10, 98), camera.NormalizedZoom());
    if (LocalizedGUI::InvisibleButton(panel.Sub(17, 5, 30, 25), "Yakınlaştır")) zoom += ZoomStep;
    if (LocalizedGUI::InvisibleButton(panel.Sub(17, 131, 30, 25), "Uzaklaştır")) zoom -= ZoomStep;
    // The camera is told only of a real change, so drawing the panel does not set the zoom again
    // on each pass.
    if (!Math::Approximately(zoom, camera.NormalizedZoom())) camera.SetNormalizedZoom(zoom);
}

}

// The bar and the fallback palette need the market component; the rest is drawn without it. The
// palette comes after the bar and the banners because it opens over them.
void BattleHud::DrawSailingLayout() {
    auto* market = Owner().Get<MarketSystem>();
    if (auto* quests = Owner().Get<Quests::QuestManager>(); quests && quests->IsPinned())
        DrawPinnedQuest(PinnedQuestCard(), *quests);
    DrawTargetPortrait();
    HudBanners::DrawAdmiralStatus();
    minimap.DrawCompactMinimap(CompactMinimap::DesktopFrame(), Owner(), false);
    if (market) DrawQuickUseBar(*market);
    if (auto* camera = World::IsometricCameraController::OnMainCamera()) DrawZoomPanel(ZoomPanel(), *camera);
    DrawBannersOverQuickUseBar();
    if (market) DrawFallbackPalette(*market);
    HudBanners::DrawNetworkCombatStatus(Owner());
    Social::GroupPanelHud::DrawCompactRoster(CompactGroupRect());
}

// The salvo's result rises above the badges while there are any.
void BattleHud::DrawBannersOverQuickUseBar() const {
    // The badges begin 48 units above the bar, and the salvo strip takes that same line when there
    // are none.
    const float top = Bar::Frame().y - BadgeRise;
    const bool badges = HudBanners::DrawStatusBadges(Owner(), top);
    const Rect salvo(Vec2(ResponsiveHud::Width() / 2 - SalvoStripSize.x / 2, top), SalvoStripSize);
    // With badges present the strip moves up by its height and the gap, 27 + 7 = 34 units.
    HudBanners::DrawSalvoResult(Owner(), badges ? salvo.Moved(0, -SalvoStripSize.y - BannerGap) : salvo);
}

void BattleHud::DrawTargetPortrait() const {
    const auto* combat = Owner().Get<ShipCombatController>();
    if (const auto* panel = Owner().Get<TargetSelectionPanel>(); panel && combat)
        panel->Draw(combat->CurrentTarget(), TargetPanel());
}

void BattleHud::DrawQuickUseBar(MarketSystem& market) {
    const Rect frame = Bar::Frame();
    // Pictures are needed only on the painting pass, but the buttons below must run on the other
    // passes too, or they would miss the press and release.
    if (Gui::IsPainting()) {
        DrawResourceBars(frame);
        DrawSocketIcons(frame);
        // The backplate goes last and covers the edges of the bars and icons, which are drawn to
        // show through its sockets. Drawn earlier, it would lie beneath them.
        DrawBackplate(frame);
    }

    const std::string repairHint = fmt::format("TAMİR ({})", KeyName(GameSettings::Key(GameAction::Repair)));
    if (LocalizedGUI::InvisibleButton(Bar::HudNewRect(frame, RepairSocket), repairHint)) RequestNormalRepair();
    // The loop index is also the action number. Ammunition alone uses its measured socket as the
    // click area; the others use the bar's regular slot.
    for (int socket = 0; socket <= Bar::CenterIndex; ++socket) {
        const Rect area =
            socket == AmmunitionSocketIndex ? Bar::HudNewRect(frame, AmmunitionSocket) : Bar::Slot(frame, socket);
        if (Gui::InvisibleButton(area)) UseNavalActionSlot(socket);
    }
    numberedQuickSlots.DrawNumberedQuickSlots(frame, market);
}

void BattleHud::DrawResourceBars(const Rect& frame) const {
    const auto* health = Owner().Get<Damageable>();
    const auto* progression = Owner().Get<PlayerProgression>();
    // The two bars appear together or not at all.
    if (!health || !progression) return;

    const Rect healthSocket = Bar::HudNewRect(frame, HealthSocket);
    const Rect experienceSocket = Bar::HudNewRect(frame, ExperienceSocket);
    // A negative inset grows the rectangle by one unit on each side, so the dark ground closes the
    // seam around the bar.
    for (const Rect& socket : {healthSocket, experienceSocket}) Gui::Fill(socket.Inset(-1), HudStyle::BarBackground);
    // The length follows the eased value, while the colour and the figures follow the actual
    // health at once.
    HudDrawing::DrawHudNewBar(healthSocket, displayedHealth, BarFill::ForHealth(health->NormalizedHealth()),
                              "HP: " + HealthFigures(*health));
    HudDrawing::DrawHudNewBar(experienceSocket, displayedExperience, {HudStyle::Experience},
                              ExperienceBarText(*progression));
}

void BattleHud::DrawSocketIcons(const Rect& frame) const {
    for (const Rect& row : {UpperUnderlay, LowerUnderlay}) {
        const Rect underlay = Bar::HudNewRect(frame, row);
        // The overhang widens the strip to the right only, and is in HUD units, as it is added
        // after the mapping.
        Gui::Fill(underlay.Sub(0, 0, underlay.width + UnderlayOverhang, underlay.height), OpaqueSlotBackground);
    }

    const auto* boarding = Owner().Get<BoardingController>();
    const HudArt& art = HudArt::Get();
    const std::pair<Rect, TexturePtr> icons[] = {
        {AttackSocket, art.hudAttackIcon},
        {StopSocket, art.hudStopIcon},
        {BoardingSocket, boarding && boarding->IsReady() ? art.hudCapture2Icon : art.hudCaptureIcon},
        {AmmunitionSocket, art.hudCannonballsIcon},
        {ConsumablesSocket, art.hudConsumablesIcon},
    };
    for (const auto& [socket, icon] : icons) HudDrawing::Art(Bar::HudNewRect(frame, socket), icon, PictureFit::Crop);

    const auto* health = Owner().Get<Damageable>();
    // The tolerance keeps rounding in the health value from showing damage: 999.995 of 1000 counts
    // as whole, 999.9 does not.
    const bool damaged = health && health->CurrentHealth() < health->MaximumHealth() - 0.01f;
    HudDrawing::Art(Bar::HudNewRect(frame, RepairSocket), damaged ? art.hudRepairIcon : art.hudRepair2Icon);
}

void BattleHud::DrawFallbackPalette(MarketSystem& market) {
    // The simple palettes are drawn only while the matching picker does not exist; otherwise the
    // picker shows itself and both would appear.
    if (openPalette == Palette::Consumables && !consumableSelectionPanel) fallbackPalettes.DrawConsumables(market);
    if (openPalette != Palette::Ammunition || ammoSelectionPanel) return;
    const Rect frame = Bar::Frame();
    // A false result means the palette is to close, and going through SetAmmoPalette keeps
    // openPalette in step.
    if (!fallbackPalettes.DrawAmmunition(market, Bar::HudNewRect(frame, AmmunitionSocket), frame.y))
        SetAmmoPalette(false);
}

}
