#include "ui/hud/FallbackPalettes.h"

#include "combat/MarketSystem.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/QuickItem.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ResponsiveHud.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;

constexpr float AmmoWidth = 360;
constexpr float AmmoHeaderHeight = 50;
constexpr float AmmoRowHeight = 63.4f;
constexpr float ScreenMargin = 8;
constexpr double OpeningSeconds = 0.26;
constexpr Color ActiveSlot{0.08f, 0.24f, 0.31f, 0.96f};
constexpr Color InactiveSlot{0.035f, 0.075f, 0.095f, 0.92f};

struct Card {
    std::string_view item, name, effect;
    bool active;
};

/// True when the row was clicked.
bool DrawAmmunitionRow(const Rect& row, AmmunitionType type, const MarketSystem& market) {
    // Icon reports whether it had a picture to draw; the themed panel stands in when it had none.
    if (!HudDrawing::Icon(row, HudArt::Get().ammoRowTexture)) HudDrawing::DrawThemedPanel(row, false);
    if (type == market.SelectedAmmunition()) Gui::Fill(row.Inset(4, 3), HudStyle::GoldAccent.WithAlpha(0.18f));
    HudDrawing::Icon(row.Sub(10, 7, 54, 49), HudArt::Ammunition(type));
    LocalizedGUI::Label(row.Sub(78, 6, 218, 20), QuickItem::AmmoDisplayName(type), HudStyle::Title);
    LocalizedGUI::Label(row.Sub(78, 26, 218, 28), QuickItem::AmmoEffectText(type), HudStyle::Compact);
    LocalizedGUI::Label(row.Sub(304, 19, row.width - 320, 24), QuickItem::AmmunitionAmount(type, market),
                        HudStyle::Centered);
    // The whole row is one click area, laid over the finished picture and labels.
    return Gui::InvisibleButton(row);
}

void DrawCard(const Rect& rect, const Card& card, MarketSystem& market) {
    const int stock = QuickItem::Stock(card.item, market);
    if (!HudArt::Get().ammoPanelV2) Gui::Box(rect, "", Skin::Box.Filled(card.active ? ActiveSlot : InactiveSlot));
    LocalizedGUI::Label(rect.Sub(57, 6, 100, 20), card.name, HudStyle::Title);
    LocalizedGUI::Label(rect.Sub(158, 7, rect.width - 164, 18), Text::Amount(stock), HudStyle::Compact);
    // An empty stock replaces the effect and the on or off state with a single notice.
    LocalizedGUI::Label(rect.Sub(57, 30, rect.width - 65, 24),
                        stock <= 0 ? "STOK YOK"
                                   : fmt::format("{}  •  {}", card.effect, card.active ? "AÇIK" : "KAPALI"),
                        HudStyle::Compact);
    const Rect icon = rect.Sub(9, 9, 40, 40);
    if (!HudDrawing::Icon(icon, QuickItem::Icon(card.item)))
        Gui::Fill(icon, card.active ? HudStyle::Health : InactiveSlot);
    if (Gui::InvisibleButton(rect)) QuickItem::Use(card.item, market);
}

void DrawCardTooltip(const Card& card) {
    // The box ends 14 units above the pointer, as it starts 72 above and is 58 high. Near the
    // right edge it is pushed left until it fits the width.
    Rect box(ResponsiveHud::MousePosition() + Vec2(14, -72), Vec2(230, 58));
    box.x = std::min(box.x, ResponsiveHud::Width() - box.width);
    Gui::Fill(box, HudStyle::Panel);
    HudDrawing::Art(box, HudArt::Get().hudTooltipFrame);
    LocalizedGUI::Label(box.Inset(8, 5),
                        fmt::format("{}\n{}  •  Her tetiklemede 1 adet tüketir.", card.name, card.effect),
                        HudStyle::Compact.Wrapped().Padded(0));
}

}

void FallbackPalettes::NoteOpened() {
    consumablesOpenedAt = Clock::RealTime();
}

bool FallbackPalettes::DrawAmmunition(MarketSystem& market, const Rect& socket, float barTop) {
    const std::vector<AmmunitionType> types = QuickItem::AmmunitionInStock(market);
    // The height follows the number of types: three rows give 50 + 3 * 63.4 = 240.2. With the
    // bar's top at 600 the palette then starts at 353.8, and it never starts above the margin.
    // Sideways it is centred on the socket and held within the screen.
    const float height = AmmoHeaderHeight + AmmoRowHeight * static_cast<float>(types.size());
    const float rightmost = ResponsiveHud::Width() - AmmoWidth - ScreenMargin;
    const Rect palette{Math::Clamp(socket.Center().x - AmmoWidth / 2, ScreenMargin, rightmost),
                       std::max(barTop - height - 6, ScreenMargin), AmmoWidth, height};

    const Rect header = palette.Sub(0, 0, AmmoWidth, AmmoHeaderHeight);
    const Rect closeButton = header.Sub(317, 7, 34, 32);
    const Rect lockButton = header.Sub(277, 7, 34, 32);
    if (!HudDrawing::Icon(header, HudArt::Get().ammoHeaderTexture)) HudDrawing::DrawThemedPanel(header, true);
    HudDrawing::Icon(closeButton, HudArt::Get().ammoCloseTexture);
    // A click on the cross only records the wish to close; the rest is still drawn in this call.
    bool open = !Gui::InvisibleButton(closeButton);
    if (Gui::InvisibleButton(lockButton)) ammoPaletteLocked = !ammoPaletteLocked;
    if (ammoPaletteLocked) Gui::Fill(lockButton, HudStyle::GoldAccent.WithAlpha(0.28f));

    Rect row = palette.Sub(0, AmmoHeaderHeight, AmmoWidth, AmmoRowHeight);
    for (const AmmunitionType type : types) {
        // The palette closes only if the market accepts the choice. The lock does not matter here,
        // as it guards just against presses outside.
        if (DrawAmmunitionRow(row, type, market) && market.SelectAmmunition(type)) open = false;
        row.y += AmmoRowHeight;
    }

    // A press on the socket does not count as outside, so it is left for the socket itself to
    // handle.
    const bool pressedOutside =
        Gui::Event().type == GuiEventType::MouseDown && !Gui::IsOver(palette) && !Gui::IsOver(socket);
    if (pressedOutside && !ammoPaletteLocked) {
        // The press is used up, so closing the palette does not also act on what lies beneath.
        Gui::UseEvent();
        return false;
    }
    return open && !Gui::TakeKey(Key::Escape);
}

void FallbackPalettes::DrawConsumables(MarketSystem& market) const {
    // Subtracted as doubles and narrowed afterwards, which keeps short intervals exact even after
    // a long run. The clamp holds the panel still once the opening is over.
    const float remaining =
        1 - Math::Clamp01(static_cast<float>((Clock::RealTime() - consumablesOpenedAt) / OpeningSeconds));
    // The cube makes the panel arrive quickly and settle gently. Halfway, at 0.13 s, remaining is
    // 0.5 and hidden 0.125: the panel is 87.5% opaque and 2.25 units right of its resting place.
    const float hidden = remaining * remaining * remaining;
    const GuiScope scope;
    // Multiplied into the current tint, so a fade set by the caller still counts.
    Gui::SetTint(Gui::Tint() * Colors::White.WithAlpha(1 - hidden));

    const Rect panel{ResponsiveHud::Width() - 258 + 18 * hidden, ResponsiveHud::Height() - 240, 240, 218};
    if (!HudDrawing::Art(panel, HudArt::Get().combatPopupV3) && !HudDrawing::Art(panel, HudArt::Get().ammoPanelV2))
        HudDrawing::DrawThemedPanel(panel, true);
    LocalizedGUI::Label(panel.Sub(34, 17, 172, 28), "TÜKETİLEBİLİRLER", HudStyle::Centered);
    LocalizedGUI::Label(panel.Sub(16, 44, 208, 18), "SAVAŞ MALZEMELERİ", HudStyle::Key);

    // The active flags are read before the cards handle clicks, so a flipped switch shows at the
    // next draw.
    const std::pair<Rect, Card> cards[] = {
        {panel.Sub(18, 66, 205, 59), {QuickItem::Powder, "BARUT", "+%10 top hasarı", market.GunpowderActive()}},
        {panel.Sub(18, 134, 205, 59), {QuickItem::Cebe, "CEBE", "%10 hasar absorbe", market.CebeActive()}},
    };
    for (const auto& [rect, card] : cards) DrawCard(rect, card, market);
    // A second loop, so that no card is painted over the tooltip of another.
    for (const auto& [rect, card] : cards)
        if (Gui::IsOver(rect)) DrawCardTooltip(card);
}

}
