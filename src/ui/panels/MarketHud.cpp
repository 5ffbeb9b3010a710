/*
 * Runs the market window: opening and closing, tabs, scrolling, and the frame in which the product
 * rows are drawn. `OnFrame` handles keys and moves the scroll offset, while `OnGui` draws the
 * launchers and the window and acts on clicks. The selected tab decides the row count, the
 * viewport and which drawer each row goes to, and scrolling, hit tests and drawing all take these
 * from the same helpers so that they agree. The open flag is static and shared, and the static
 * entry points reach the current panel through `instance`. A pending discard question disables the
 * rest of the window and stops scrolling.
 */
#include "ui/panels/MarketHud.h"

#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipUpgradeSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Assets.h"
#include "engine/gui/GuiGradient.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "ui/panels/MarketLayout.h"
#include "ui/panels/PanelArt.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/PirateV2Theme.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/Trim.h"
#include "world/ClickToMoveShip.h"
#include "world/PlayerShipDesignController.h"
#include "world/rules/ShipDesignCatalog.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

// What a tab needs besides its row drawer. Entries are found by the tab's number, so their order
// must follow the enum. `Rows` is the bound of the draw loop and the drawers index their tables
// with it unchecked, so it has to change together with those tables.
struct CategoryDefinition {
    std::string_view Name;
    /// The shipyard has as many as there are designs.
    int Rows;
    // Selects the viewport that leaves room for a panel. It must be true for just those tabs whose
    // panel `DrawWindow` draws: expansion, cannons and pirates.
    bool HasStatusPanel;
    /// Centres the tab's symbol when it comes from the atlas.
    Vec2 AtlasOffset;
};

/// By `MarketHud::Tab`.
constexpr CategoryDefinition Categories[] = {{"TERSANE", 0, false, {-2, 1}},  {"GENİŞLETME", 3, true, {0, 0}},
                                             {"GÜLLELER", 5, false, {-3, 1}}, {"TOPLAR", 3, true, {-3, 0}},
                                             {"SİLAHLAR", 5, false, {-4, 1}}, {"KORSANLAR", 4, true, {0, 0}},
                                             {"TAYFA", 2, false, {-2, 0}},    {"İHALE", 0, false, {-5, 1}}};

constexpr int OpenDepth = -10000;
constexpr int LauncherDepth = -900;
constexpr float WheelStep = 68;
// A rate per second: in a frame of 1/60 s the offset covers 1 - e^(-18/60), about 26%, of the
// distance left.
constexpr float ScrollSharpness = 18;

constexpr GuiStyle TabStyle = MarketStyle::Caption(11).Aligned(Align::Bottom).Padded(2, 2, 0, 4);
constexpr GuiStyle SelectedTabStyle =
    TabStyle.Colored({1, 0.7f, 0.18f, 1}).Colored(ControlState::Hover, {1, 0.84f, 0.38f, 1});

// The panel enabled last, or null.
Handle<MarketHud> instance;

// Drawing and pointer conversion both use this rectangle; if they differed, the scroll bar would
// not react where it is seen.
Rect WindowRect() {
    return MarketLayout::Fit(ResponsiveHud::Width(), ResponsiveHud::Height());
}

// A tab's own picture wins if it loads. Otherwise the symbol is cut from an atlas of eight equal
// columns: tab 3 starts at 3 * 0.125 = 0.375 and takes the band from 0.22 to 0.78 of the height.
void DrawTabIcon(Rect tab, int index) {
    if (const TexturePtr icon = Assets::LoadTexture(fmt::format("UI/MarketV3/category-{}", index)))
        return Gui::Picture(tab.Sub(22, 4, 65, 62), icon, {.fit = PictureFit::Fit});
    const Vec2 offset = Categories[index].AtlasOffset;
    Gui::Picture(tab.Sub(25 + offset.x, 7 + offset.y, 59, 56), PirateV2Theme::Load("market_category_symbols_v3"),
                 {.uv = {0.125f * float(index), 0.22f, 0.125f, 0.56f}});
}

}

void MarketHud::OpenMarket() {
    if (!instance) return;
    // Selecting a tab resets its scroll, so a market already on the shipyard tab keeps its place.
    if (instance->selectedTab != Tab::Shipyard) instance->SelectTab(Tab::Shipyard);
    instance->Open();
}

void MarketHud::CloseMarket() {
    // Lowered before the check, so the flag is cleared even when no panel is enabled.
    open = false;
    if (!instance) return;
    instance->scrollGrab.reset();
    instance->discardConfirmType.reset();
}

void MarketHud::OnCreate() {
    Owner().Ensure<Combat::ShipUpgradeSystem>();
    Owner().Ensure<World::PlayerShipDesignController>();
}

void MarketHud::OnEnable() {
    instance = this;
}

void MarketHud::OnDisable() {
    open = false;
    // Another panel may have been enabled in the meantime, and its registration must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

// Other modal panels are closed first. Control state and focus from before are dropped, and the
// ship, if it has the steering component, is told to heave to.
void MarketHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    open = true;
    controls.Reset();
    Gui::ClearFocus();
    if (auto* ship = Owner().Get<World::ClickToMoveShip>()) ship->HeaveTo();
}

void MarketHud::Toggle() {
    if (open)
        open = false;
    else
        Open();
}

// Lists differ in length, so an offset kept from the old tab could lie beyond the end of the new
// one. Choosing the current tab again also returns it to the top.
void MarketHud::SelectTab(Tab tab) {
    selectedTab = tab;
    ResetScroll();
}

int MarketHud::ProductCount() const {
    if (selectedTab == Tab::Shipyard) return int(World::ShipDesignCatalog::All().size());
    return Categories[int(selectedTab)].Rows;
}

Rect MarketHud::Viewport() const {
    return MarketLayout::ProductViewport(Categories[int(selectedTab)].HasStatusPanel);
}

Combat::MarketSystem& MarketHud::Market() const {
    return Owner().Ensure<Combat::MarketSystem>();
}

Combat::CrewSystem& MarketHud::Crew() const {
    return Owner().Ensure<Combat::CrewSystem>();
}

void MarketHud::OnFrame() {
    if (!Online::GameSession::IsAuthenticated()) return CloseMarket();
    // Keys typed into the chat must not toggle or scroll the market.
    if (Social::ChatController::IsTyping()) return;

    if (open && Shortcuts::TakeEscape()) {
        // Escape first withdraws a pending discard question and leaves the window open; only
        // without one does it close the window.
        if (!std::exchange(discardConfirmType, std::nullopt)) Toggle();
    } else if (Shortcuts::TogglesWindow(GameAction::Market, open)) {
        Toggle();
    } else if (open && !discardConfirmType) {
        UpdateScroll();
    }
}

// Sets both offsets, so the list jumps to the top instead of easing there, and ends a drag.
void MarketHud::ResetScroll() {
    pixelScroll = targetPixelScroll = 0;
    scrollGrab.reset();
}

void MarketHud::UpdateScroll() {
    const Rect viewport = Viewport();
    const Rect track = MarketLayout::Track(viewport);
    const float range = MarketLayout::MaxScrollInViewport(ProductCount(), viewport);
    // The whole list fits, so no offset or drag may remain.
    if (range <= 0) return ResetScroll();

    // Converted to the window's own coordinates, in which the viewport, track and thumb are given.
    const Vec2 pointer = MarketLayout::ToLocal(ResponsiveHud::MousePosition(), WindowRect());
    // A positive wheel value moves toward the top: from 100, one unit gives 32, and another stops
    // at 0. Only the target moves; the shown offset follows below.
    if (viewport.Contains(pointer) || track.Contains(pointer))
        targetPixelScroll = Math::Clamp(targetPixelScroll - WheelStep * Input::Wheel(), 0, range);
    if (Input::Pressed(MouseButton::Left) && track.Contains(pointer)) {
        const Rect thumb = MarketLayout::ThumbInViewport(pixelScroll, ProductCount(), viewport);
        // Pressed on the thumb, it stays held at that point. Pressed elsewhere on the track, it is
        // held by its middle, so a thumb 60 high is held at 30 and jumps to centre on the pointer.
        scrollGrab = thumb.Contains(pointer) ? pointer.y - thumb.y : thumb.height / 2;
    }

    // Sets both offsets so the thumb follows the pointer without lag. The pointer may leave the
    // track; the drag lasts until the button is released.
    if (scrollGrab)
        pixelScroll = targetPixelScroll =
            MarketLayout::DragInViewport(pointer.y, *scrollGrab, ProductCount(), viewport);
    if (!Input::Held(MouseButton::Left)) scrollGrab.reset();

    // The exponential makes the speed independent of frame rate: two frames of 1/120 s leave the
    // same remainder as one of 1/60 s. Unscaled time keeps it moving when game time is slowed or
    // paused.
    pixelScroll =
        Math::Lerp(pixelScroll, targetPixelScroll, 1 - std::exp(-ScrollSharpness * Clock::UnscaledDeltaTime()));
    // Easing only comes nearer to the target, so the last small step is made at once.
    if (std::abs(targetPixelScroll - pixelScroll) <= 0.05f) pixelScroll = targetPixelScroll;
}

void MarketHud::OnGui() {
    if (!Online::GameSession::IsAuthenticated()) return;
    // Hides only the launchers' pass; an open market is drawn regardless.
    if (!open && ModalPanelCoordinator::ShouldHidePersistentHud(Owner())) return;
    ResponsiveHud::Apply();
    Gui::SetDepth(open ? OpenDepth : LauncherDepth);
    if (!Engine::IsMobile() && !TopNavigationHud::IsVisible()) DrawLaunchers();
    if (open) DrawWindow();
}

void MarketHud::DrawLaunchers() {
    const float width = ResponsiveHud::Width();
    if (launcherMotion.Draw(MarketLauncherMotion::LauncherRect(width, 0), !SettingsHud::BlocksPanelSwitch())) Toggle();
    // Read after the click above, which may just have opened the market. The market launcher stays
    // while the window is open and can close it; the quest launcher does not.
    if (open) return;
    auto* quests = Quests::QuestManager::Instance();
    if (questLauncherMotion.Draw(MarketLauncherMotion::LauncherRect(width, 1),
                                 quests && !SettingsHud::BlocksGameplay()))
        quests->ToggleJournal();
}

// Everything inside uses the fixed layout size, and the design space scales it to the fitted
// rectangle. `BeginPass` comes before any control is drawn.
void MarketHud::DrawWindow() {
    constexpr Rect Window{0, 0, MarketLayout::Width, MarketLayout::Height};
    Gui::Enter(DesignSpace(WindowRect(), Window.width));
    controls.BeginPass();
    // Letting go of the scroll bar over a row must not buy it.
    if (Gui::PressedIn(MarketLayout::Track(Viewport()))) controls.ForgetPress();

    Theme::Frame(Window, 76);
    {
        // The inner block limits this to the window's ordinary content. The discard question is
        // drawn after it ends, so its own buttons still work.
        const GuiEnabledIf undisturbed(!discardConfirmType);
        DrawHeader();
        DrawTabs();
        if (selectedTab == Tab::Expansion) DrawDevelopmentStatus();
        if (selectedTab == Tab::Pirates) DrawCrewCapacity();
        if (selectedTab == Tab::Cannons) DrawCannonCapacity();
        DrawProducts();
        DrawScrollbar();
    }
    if (discardConfirmType) DrawDiscardConfirmation();
    NoticeLayer::Cover(Window);
    // Comes last, once the window's own controls have had their turn with the pointer.
    Gui::BlockPointer(Window);
}

void MarketHud::DrawHeader() {
    constexpr GuiStyle Money = MarketStyle::CardTitle.Sized(14).Aligned(Align::Left);
    // May be null; the amounts then show a dash, so that an unknown balance is not taken for zero.
    const Combat::PlayerProgression* wallet = Market().Progression();
    Theme::Plate(MarketLayout::Gold);
    Theme::Plate(MarketLayout::Pearl);
    LocalizedGUI::Label({350, 24, 260, 40}, "MARKET", MarketStyle::Title);
    Gui::Picture({34, 31, 26, 26}, PirateV2Theme::Load("currency_gold_coin_round"), {.fit = PictureFit::Fit});
    Gui::Picture({848, 31, 26, 26}, PirateV2Theme::Load("currency_violet_pearl_round"), {.fit = PictureFit::Fit});
    Gui::Label({68, 24, 176, 40}, wallet ? Text::Amount(wallet->Gold()) : "—", Gui::Legible(Money));
    Gui::Label({664, 24, 174, 40}, wallet ? Text::Amount(wallet->Pearls()) : "—",
               Gui::Legible(Money.Aligned(Align::Right)));
    if (controls.DangerButton(MarketLayout::Close, "×", 25)) Toggle();
}

void MarketHud::DrawTabs() {
    for (int i = 0; i < std::ssize(Categories); ++i) {
        const Rect rect = MarketLayout::Tab(i);
        // Taken before the click is handled: a newly chosen tab shows its panel and rows in this
        // same pass, but its highlight only in the next.
        const bool selected = Tab(i) == selectedTab;
        Theme::Plate(rect, selected, Gui::IsOver(rect));
        DrawTabIcon(rect, i);
        if (controls.ReliableButton(rect, Categories[i].Name, selected ? SelectedTabStyle : TabStyle))
            SelectTab(Tab(i));
    }
}

// The group makes row positions relative to the viewport. Rows wholly outside it are skipped, so
// their quantity fields and buttons do not run either. The auction tab has no rows and shows its
// notice instead.
void MarketHud::DrawProducts() {
    const GuiGroup list(Viewport());
    const Rect area({0, 0}, Viewport().Size());
    if (selectedTab == Tab::Auction) DrawAuctionNotice(area);
    for (int i = 0; i < ProductCount(); ++i) {
        const Rect row(0, MarketLayout::RowStep * float(i) - pixelScroll, area.width, MarketLayout::RowH);
        if (row.Overlaps(area)) DrawRow(row, i);
    }
}

// There is no default case, so a compiler that warns about unhandled enum values can point out a
// tab added without a drawer.
void MarketHud::DrawRow(Rect row, int index) {
    switch (selectedTab) {
    case Tab::Shipyard: return DrawDesignRow(row, index);
    case Tab::Expansion: return DrawExpansionRow(row, index);
    case Tab::Ammunition: return DrawAmmunitionRow(row, index);
    case Tab::Cannons: return DrawCannonRow(row, index);
    case Tab::Weapons: return DrawWeaponRow(row, index);
    case Tab::Pirates: return DrawPirateRow(row, index);
    case Tab::Crew: return DrawCrewRow(row, index);
    case Tab::Auction: return;
    }
}

// The track is always drawn, the thumb only when there is something to scroll. It is placed by the
// shown offset, as in the hit test of `UpdateScroll`.
void MarketHud::DrawScrollbar() const {
    Theme::Plate(MarketLayout::Track(Viewport()));
    if (MarketLayout::MaxScrollInViewport(ProductCount(), Viewport()) > 0)
        GuiGradient(MarketLayout::ThumbInViewport(pixelScroll, ProductCount(), Viewport()), Theme::Gold,
                    Trim::DarkBrass);
}

// Reads the card's views only during the call, so callers may pass temporary strings.
void MarketHud::DrawSupplyCard(Rect row, const Card& card) {
    Theme::Plate(row, false, Gui::IsOver(row));
    PanelArt::Icon(row.Sub(11, 16, 100, 100), card.icon, card.substituteIcon);
    LocalizedGUI::Label(row.Sub(135, 12, 370, 24), card.name, MarketStyle::CardTitle);
    LocalizedGUI::Label(row.Sub(135, 40, 390, 42), card.description, MarketStyle::Label);
    LocalizedGUI::Label(row.Sub(135, 91, 300, 22), card.stock, MarketStyle::Label.Wrapped(false));
}

// Like the supply card, but with a slightly smaller icon and the text column starting at 122
// instead of 135.
void MarketHud::DrawShipCard(Rect row, const Card& card) {
    Theme::Plate(row, false, Gui::IsOver(row));
    PanelArt::Icon(row.Sub(14, 14, 98, 98), card.icon, card.substituteIcon);
    LocalizedGUI::Label(row.Sub(122, 14, 394, 24), card.name, MarketStyle::CardTitle);
    LocalizedGUI::Label(row.Sub(122, 42, 394, 42), card.description, MarketStyle::Label);
    LocalizedGUI::Label(row.Sub(122, 88, 394, 22), card.stock, MarketStyle::Label.Wrapped(false));
}

void MarketHud::DrawPrice(Rect row, int64_t price, bool pearls) {
    DrawPriceNote(row, Text::Amount(price) + (pearls ? "\nİNCİ" : "\nALTIN"));
}

// Wrapping is off, so the only line break is the one the caller puts in, such as that between
// price and currency.
void MarketHud::DrawPriceNote(Rect row, std::string_view note) {
    LocalizedGUI::Label(MarketLayout::In(row, MarketLayout::Price), note, MarketStyle::Centred.Wrapped(false));
}

// `key` tells the fields apart, so it must be unique to a row and the same in every pass.
int MarketHud::Quantity(Rect row, const std::string& key) {
    return controls.QuantityTextField(key, MarketLayout::In(row, MarketLayout::Quantity));
}

/// `used` is none while the figures are not known.
void MarketHud::DrawCapacity(std::string_view icon, std::string_view substituteIcon, std::optional<int> used,
                             int capacity, std::string_view tooltip, float barRight) {
    Theme::Plate(MarketLayout::CannonCapacityPanel);
    PanelArt::Icon({34, 198, 44, 36}, icon, substituteIcon);
    LocalizedGUI::Label({82, 200, 164, 32}, "Kapasite Durumu", MarketStyle::CardTitle.Sized(13).Aligned(Align::Left));

    constexpr Rect Bar = MarketLayout::CannonCapacityBar;
    // Only the right edge can be moved by the caller; the inset leaves a border of 1 around the
    // fill.
    const Rect bar = Rect::FromEdges(Bar.x, Bar.y, barRight, Bar.Bottom());
    const Rect Inner = bar.Inset(1);
    Theme::Plate(bar);
    const float filled = Inner.width * MarketLayout::CapacityRatio(used.value_or(0), capacity);
    // Builds the gradient by overpainting: each step fills from its line to the bottom, and the
    // next covers all but that line. At a height of 20, step 0 paints everything and step 19 only
    // the last line, in the full end colour. Reaching to the bottom each time leaves no gap when
    // the height is not whole.
    for (int line = 0; line < int(Inner.height); ++line) {
        const auto top = float(line);
        Gui::Fill(Inner.Sub(0, top, filled, Inner.height - top),
                  Math::Lerp(Color{0.91f, 0.24f, 0.035f, 1}, {0.39f, 0.045f, 0.01f, 1}, top / (Inner.height - 1)));
    }
    LocalizedGUI::Label(bar, used ? fmt::format("{}/{}", *used, capacity) : "—/—",
                        MarketStyle::Centred.Sized(16).Colored({1, 0.88f, 0.68f, 1}), tooltip);
}

}
