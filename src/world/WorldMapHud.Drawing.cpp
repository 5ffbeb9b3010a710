/*
 * Paints the map window and the crossing banner, and handles their buttons and the scroll bar, on
 * the GUI passes of a signed-in player. The banner comes first, in HUD units; the open window then
 * switches to panel units and draws its frame, scroll bar, regions and status line from selected,
 * scroll and targetScroll. Drawing, clicks and layout queries about the banner share BannerSource
 * and Banner, so that what is shown, what can be clicked and what others keep clear of agree.
 */
#include "world/WorldMapHud.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Assets.h"
#include "engine/gui/Gui.h"
#include "online/backend/GameSession.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/NewCaptainTutorial.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"
#include "world/FleetIslandWorld.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"
#include "world/rules/MapCoordinates.h"
#include "world/rules/PvpZonePolicy.h"
#include "world/rules/WorldMapLayout.h"

namespace Galeborne::World {

using UI::LocalizedGUI;
using Layout = WorldMapLayout;

namespace {

constexpr int Levels = WorldMapTopology::LevelCount;
constexpr double FadeSeconds = 0.2;
constexpr float WheelStep = 32;
constexpr float AtScrollEnd = 0.01f;

constexpr Rect PanelArea{0, 0, Layout::Width, Layout::Height};
constexpr Rect TitleArea{48, 24, 456, 40};
constexpr Rect CloseButton{544, 24, 40, 40};
constexpr Rect UpButton{280, 80, 40, 40};
constexpr Rect DownButton{280, 528, 40, 40};
constexpr Rect StatusArea{48, 576, 504, 40};
constexpr Rect LocateButton{200, 628, 200, 32};
/// Relative to the middle of the HUD's top edge.
constexpr Rect BannerArea{-260, 128, 520, 38};

constexpr Color Gold{0.95f, 0.77f, 0.37f, 1};
constexpr Color SafeFill{0.08f, 0.58f, 0.22f, 0.42f};
constexpr Color LockedFill{0.1f, 0.07f, 0.03f, 0.24f};
constexpr Color HoverFill{1, 0.85f, 0.4f, 0.16f};
constexpr Color SafeBorder{0.2f, 0.86f, 0.38f, 1};
constexpr Color PlainBorder{0.29f, 0.19f, 0.13f, 1};
constexpr Color BannerFill{0.01f, 0.04f, 0.065f, 0.97f};

constexpr GuiStyle Centered = Skin::Label.Aligned(Align::Center).Bold().Sized(24).Colored(Gold);
constexpr GuiStyle Small = Centered.Sized(14).Wrapped();
constexpr GuiStyle MapLabel = Centered.Sized(22).Colored({0.17f, 0.11f, 0.07f, 1});
constexpr GuiStyle OwnerLabel = Centered.Sized(14).Clipped().Padded(2, 2, 0, 0).Colored({0.42f, 0.18f, 0.05f, 1});

void DrawArt(const Rect& area, std::string_view name, Color tint = Colors::White) {
    // The GUI code also runs for input events, where looking up and drawing a picture would be
    // wasted work.
    if (Gui::IsPainting())
        Gui::Picture(area, Assets::LoadTexture(fmt::format("UI/WorldMapV1/{}", name)), {.tint = tint});
}

bool ArtButton(const Rect& area, std::string_view art, std::string_view tooltip, bool enabled = true) {
    // A disabled button does not brighten under the pointer and is drawn at 0.4 opacity. The scope
    // below lasts until the return, so it disables this button alone.
    const float grey = enabled && Gui::IsOver(area) ? 1.0f : 0.94f;
    DrawArt(area, art, {grey, grey, grey, enabled ? 1.0f : 0.4f});
    const GuiEnabledIf scope(enabled);
    return LocalizedGUI::InvisibleButton(area, tooltip);
}

std::string RegionTooltip(MapDefinition map, int playerLevel) {
    std::string tooltip = map.Id();
    // A map whose level equals the player's counts as open; only a higher one names the level it
    // needs.
    tooltip += map.Level > playerLevel ? fmt::format(" • SV.{} gerekli", map.Level) : " • Bölgeyi incele";
    if (const std::string owner = FleetIslandWorld::OwnerName(map.Id()); !owner.empty()) tooltip += " • " + owner;
    return tooltip;
}

std::string BannerText(const MapWorldManager& manager) {
    // A running crossing outranks a notice, and a notice outranks the offer of a crossing. The
    // seconds are rounded up, so 2.1 left shows as 3.
    if (manager.IsTransitioning()) {
        return fmt::format("BÖLGE DEĞİŞİYOR  •  {}  •  {}", manager.TransitionRoute(),
                           Math::CeilToInt(manager.TransitionRemaining()));
    }
    const std::string notice = manager.Notice();
    return notice.empty() ? manager.OfferedMapPrompt() : notice;
}

/// The manager, while its banner may show. A bonus map's countdown lies over the banner and tells its notices itself.
MapWorldManager* BannerSource() {
    const auto* wealth = PlayerShipComponent<UI::WealthHud>();
    // While something covers the banner the answer is null, and the callers then draw nothing,
    // reserve no height and take no clicks.
    const bool covered = Quests::CaptainIntroVideo::BlocksInput() || Quests::DailyLoginRewardsHud::IsOpen() ||
                         (wealth && wealth->IsCountdownShown());
    return covered ? nullptr : MapWorldManager::Instance();
}

Rect Banner() {
    constexpr float BelowTutorialGuide = 24;
    const Rect banner = BannerArea.Moved(UI::ResponsiveHud::Width() / 2, 0);
    if (!MapWorldManager::IsTutorialMapId(MapWorldManager::CurrentMapId())) return banner;
    // The guide stands lower on a touch screen, and lower still where the HUD's bars are in its way.
    const auto* tutorial = PlayerShipComponent<Quests::NewCaptainTutorial>();
    const float guide = tutorial ? tutorial->GuideBottom() + UI::Trim::RailReach : 0;
    // With banner.y at 128, a guide that ends at 180 pushes the banner down by 52. One that ends
    // at 140, or no guide, gives the minimum of 24.
    return banner.Moved(0, std::max(BelowTutorialGuide, guide - banner.y));
}

bool BannerIsButton() {
    // A click counts only while the banner text is the offer itself: in BannerText a notice or a
    // running crossing takes its place. A locked target rules out the click as well.
    const MapWorldManager* manager = BannerSource();
    return manager && !WorldMapHud::IsOpen() && manager->Notice().empty() && manager->HasTransitionOffer() &&
           !manager->IsTransitioning() && !manager->IsOfferedMapLocked();
}

void DrawTransitionBanner() {
    MapWorldManager* manager = BannerSource();
    const std::string text = manager ? BannerText(*manager) : std::string();
    if (text.empty()) return;

    UI::Widgets::Panel(Banner(), BannerFill, UI::Trim::DarkBrass);
    UI::Trim::Rail(Banner());
    LocalizedGUI::Label(Banner(), text, Small);
    // The text is not empty here, so manager cannot be null.
    if (BannerIsButton() && LocalizedGUI::InvisibleButton(Banner())) manager->BeginTransition();
}

}

float WorldMapHud::BannerBottom() {
    const MapWorldManager* manager = BannerSource();
    // Repeats the text test of DrawTransitionBanner, so that an empty text takes up no room.
    return manager && !BannerText(*manager).empty() ? Banner().Bottom() + UI::Trim::RailReach : 0;
}

bool WorldMapHud::BannerHoldsPointer() {
    return BannerIsButton() && Banner().Contains(UI::ResponsiveHud::MousePosition());
}

void WorldMapHud::OnGui() {
    if (!Online::GameSession::IsAuthenticated()) return;
    UI::ResponsiveHud::Apply();
    DrawTransitionBanner();
    if (IsOpen()) DrawWindow();
}

void WorldMapHud::DrawWindow() {
    Gui::SetDepth(UI::ModalPanelCoordinator::ModalDepth);
    // From here on, rectangles and pointer positions are in panel units. OnGui draws the banner
    // before this because its rectangle is in HUD units.
    Gui::Enter(PanelSpace());
    // Halfway, 0.1 seconds after opening, fade is 0.5 and so is the opacity.
    const auto fade = static_cast<float>((Clock::RealTime() - openedAt) / FadeSeconds);
    Gui::SetTint(Colors::White.WithAlpha(Math::SmoothStep(0, 1, fade)));

    DrawArt(PanelArea, "panel");
    LocalizedGUI::Label(TitleArea, "DÜNYA HARİTASI", Centered);
    if (ArtButton(CloseButton, "close", "Kapat")) Close();
    // The limits are tested on targetScroll, not on the easing scroll, so a button dims as soon as
    // the last step is requested. The small tolerance absorbs float rounding.
    if (ArtButton(UpButton, "up", "Üst bölgeler", targetScroll > AtScrollEnd)) ScrollBy(-Layout::CellHeight);
    if (ArtButton(DownButton, "down", "Alt bölgeler", targetScroll < Layout::MaxScroll(Levels) - AtScrollEnd))
        ScrollBy(Layout::CellHeight);

    const int playerLevel = MapWorldManager::PlayerLevel();
    DrawScrollBar();
    DrawRegions(playerLevel);
    LocalizedGUI::Label(StatusArea, selected.Id() + " • " + StatusLine(playerLevel), Small);
    if (ArtButton(LocateButton, "locate", "Bulunduğun bölgeyi göster")) FocusCurrent(false);
    UI::NoticeLayer::Cover(PanelArea);
    Gui::BlockPointer(PanelArea);
}

void WorldMapHud::DrawScrollBar() {
    const ControlId control = Gui::NewControl("WorldMapScrollbar");
    const GuiEventType event = Gui::Event().type;
    const float pointerY = Gui::Pointer().y;
    // If another control has become hot, or none is, the drag is over even though no mouse release
    // arrived here.
    if (Gui::HotControl() != dragControl) dragControl = 0;

    if (event == GuiEventType::Wheel && (Gui::IsOver(Layout::Viewport) || Gui::IsOver(Layout::Track))) {
        // The wheel moves only targetScroll, which scroll then follows. A thumb drag sets both at
        // once through JumpTo, so the thumb keeps up with the pointer.
        ScrollBy(Gui::Event().wheel * WheelStep);
        Gui::UseEvent();
    } else if (Gui::PressedIn(Layout::Track)) {
        const Rect thumb = Layout::Thumb(scroll, Levels);
        // Grabbing a thumb at y 200 with the pointer at 212 keeps an offset of 12, so the thumb
        // does not jump. A press elsewhere on the track uses half the thumb's height, which
        // centres the thumb on the pointer as far as the scroll range allows.
        dragGrab = Gui::IsOver(thumb) ? pointerY - thumb.y : thumb.height / 2;
        dragControl = control;
        Gui::SetHotControl(control);
        JumpTo(Layout::ScrollFromThumb(pointerY - dragGrab, Levels));
        Gui::UseEvent();
    } else if (dragControl != 0 && event == GuiEventType::MouseDrag) {
        // Only dragControl is tested, so the drag goes on when the pointer leaves the track.
        JumpTo(Layout::ScrollFromThumb(pointerY - dragGrab, Levels));
        Gui::UseEvent();
    } else if (dragControl != 0 && event == GuiEventType::MouseUp) {
        dragControl = 0;
        Gui::SetHotControl(0);
        Gui::UseEvent();
    }

    // Drawn after the input, so the thumb already stands at the new scroll.
    DrawArt(Layout::Track, "track");
    DrawArt(Layout::Thumb(scroll, Levels), "thumb");
}

void WorldMapHud::DrawRegions(int playerLevel) {
    const GuiGroup group(Layout::Viewport);
    for (const MapDefinition& map : WorldMapTopology::Regions()) {
        const Rect cell = CellOf(map);
        // Cells are relative to the viewport, so one that ends at 0 or starts at the viewport's
        // height is out of sight. It gets no button either.
        if (cell.Bottom() <= 0 || cell.y >= Layout::Viewport.height) continue;
        DrawRegion(map, cell, playerLevel);
        // On mobile no button is made, because HandleTouches selects the region itself once it has
        // told a tap from a scroll.
        if (!Engine::IsMobile() && LocalizedGUI::InvisibleButton(cell, RegionTooltip(map, playerLevel))) selected = map;
    }
}

void WorldMapHud::DrawRegion(MapDefinition map, Rect cell, int playerLevel) const {
    const std::string id = map.Id();
    const bool safe = PvpZonePolicy::IsSafeZone(id);
    const bool current = id == MapWorldManager::CurrentMapId();

    DrawArt(cell, "cell");
    // The fills are translucent and add up, so a safe region above the player's level shows both
    // tints, and a third under the pointer.
    if (safe) Gui::Fill(cell, SafeFill);
    if (map.Level > playerLevel) Gui::Fill(cell, LockedFill);
    if (Gui::IsOver(cell)) Gui::Fill(cell, HoverFill);
    // The current and the selected region share the gold outline; the player mark tells them
    // apart.
    if (current || map == selected)
        Gui::Outline(cell, Gold, 3);
    else
        Gui::Outline(cell, safe ? SafeBorder : PlainBorder);

    // An owner caption changes the number's rectangle and shrinks the player mark from 32 to 26
    // units.
    const std::string caption = Layout::OwnerCaption(FleetIslandWorld::OwnerTag(id));
    const bool owned = !caption.empty();
    Gui::Label(Layout::RegionNumberRect(cell, owned), id, MapLabel);
    if (owned) Gui::Label(Layout::OwnerCaptionRect(cell), caption, OwnerLabel);
    if (current) DrawArt(owned ? cell.Sub(8, 5, 26, 26) : cell.Sub(10, 16, 32, 32), "player");
}

std::string WorldMapHud::StatusLine(int playerLevel) const {
    const bool safe = PvpZonePolicy::IsSafeZone(selected.Id());
    // The player's own region is answered first, so it shows the ship's position and never the
    // locked text. Without a ship a dash stands in for the position.
    if (selected.Id() == MapWorldManager::CurrentMapId()) {
        const Entity* ship = FindPlayerShip();
        return "Bulunduğun bölge • Konum " + (ship ? MapCoordinates::CompactFormat(ship->Position()) : "—") +
               (safe ? " • PvP kapalı" : "");
    }
    // Safe is tested before the level, so a safe region above the player's level is not called
    // locked in this line.
    if (safe) return "Güvenli bölge • PvP kapalı";
    if (selected.Level > playerLevel) return fmt::format("Kilitli • gereken seviye: {}", selected.Level);
    return "Açık • geçiş harita sınırından yapılır";
}

}
