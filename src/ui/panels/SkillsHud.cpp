/*
 * Shows three skills with their levels and lets the player raise one at a time, in two steps: a
 * row's button stores the skill in `selected`, and the confirmation drawn over the rows calls
 * Spend. Levels, free points, progress and messages are read from PlayerSkillPoints in every pass,
 * so no copy is kept here. Open asks for fresh figures; until there are any, the window shows
 * placeholders and its spending buttons stay disabled.
 */
#include "ui/panels/SkillsHud.h"

#include "combat/CrewSystem.h"
#include "combat/PlayerSkillPoints.h"
#include "combat/ShipUpgradeSystem.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "ui/panels/PanelArt.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using namespace Combat;

namespace {

struct Skill {
    std::string_view name;
    std::string_view benefit;
    std::string_view icon;
    /// The upgrade whose figure the skill raises; none for the crew's capacity.
    std::optional<ShipUpgradeType> upgrade;
};

// The index is the skill number passed to PlayerSkillPoints, so the order here is part of its
// meaning.
constexpr Skill Skills[] = {
    {"TOPÇULUK", "Her hak top kapasitesini +1 artırır.", "UI/SkillsV1/topculuk", ShipUpgradeType::Gunnery},
    {"DÜMENCİ", "Her hak gemi hızını +1 artırır.", "UI/SkillsV1/dumenci", ShipUpgradeType::RepairCrew},
    {"DÖVÜŞÇÜ", "Her hak korsan kapasitesini +5 artırır.", "UI/SkillsV1/dovuscu", std::nullopt}};

constexpr Rect Window{0, 0, 960, 640};
constexpr int MaximumSkillLevel = SkillRules::MaximumPoints;

constexpr Color Gold{0.9f, 0.69f, 0.33f, 1};
constexpr Color Paper{0.9f, 0.89f, 0.82f, 1};
constexpr Color Muted{0.61f, 0.67f, 0.68f, 1};
constexpr Color Ink{0.018f, 0.035f, 0.042f, 1};
constexpr Color Well{0.028f, 0.044f, 0.051f, 1};
constexpr Color OnGold{0.14f, 0.09f, 0.025f, 1};

bool GoldButton(Rect rect, std::string_view caption, int size, bool usable = true) {
    {
        // The scope confines the tint to the picture; the caption is drawn after it ends.
        const GuiScope scope;
        if (!usable)
            Gui::SetTint({0.58f, 0.58f, 0.58f, 1});
        else if (Gui::IsOver(rect))
            Gui::SetTint({1, 1, 0.85f, 1});
        PanelArt::Surface(rect, PanelArt::Button, Gold, Gold);
    }
    Theme::Text(rect.Inset(8, 0), caption, size, true, OnGold, Align::Center);
    // An unusable button is still drawn, but has no clickable area.
    return usable && Gui::InvisibleButton(rect);
}

void DrawSlots(Rect row, int level) {
    for (int k = 0; k < MaximumSkillLevel; ++k) {
        // Slots are 38 wide with a gap of 8. At level 2, the slots that read 1 and 2 are gold and
        // the rest dark.
        const Rect slot = row.Sub(120 + 46 * float(k), 87, 38, 20);
        const bool filled = k < level;
        PanelArt::Surface(slot, filled ? PanelArt::Button : PanelArt::Slot, Gold, filled ? Gold : Well);
        Theme::Text(slot, std::to_string(k + 1), 11, true, filled ? OnGold : Muted, Align::Center, true);
    }
}

}

void SkillsHud::OnCreate() {
    Owner().Ensure<PlayerSkillPoints>();
}

PlayerSkillPoints& SkillsHud::Points() const {
    return Owner().Ensure<PlayerSkillPoints>();
}

void SkillsHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    selected = -1;
    open = true;
    Points().Refresh();
}

void SkillsHud::Close() {
    selected = -1;
    open = false;
}

int SkillsHud::Level(int skill) const {
    return Points().Points(skill);
}

bool SkillsHud::CanSpend(int skill) const {
    const auto& allocation = Points().State();
    // Unknown figures or a request under way rule out spending, which keeps a second click from
    // spending again before the first is answered.
    return allocation && !Points().Busy() && SkillRules::CanSpend(allocation->available, Level(skill));
}

std::string SkillsHud::Effect(int skill) const {
    // In both branches, a system that the owner lacks falls through to the loading text at the
    // end.
    if (const auto upgrade = Skills[skill].upgrade) {
        if (const auto* upgrades = Owner().Get<ShipUpgradeSystem>()) return upgrades->CurrentEffect(*upgrade);
    } else if (const auto* crew = Owner().Get<CrewSystem>()) {
        return "Korsan kapasitesi: " + Text::Amount(crew->Capacity());
    }
    return "Bilgiler yükleniyor...";
}

Rect SkillsHud::FitSkillsBox(float width, float height) {
    // Leaves 32 units free in each direction. 1920 x 1080 would allow 1.64, so the cap of 1.15
    // applies and the box is 1104 x 736.
    const float scale = Math::Clamp(std::min((width - 32) / Window.width, (height - 32) / Window.height), 0.01f, 1.15f);
    return Rect::Centered({width / 2, height / 2}, Window.width * scale, Window.height * scale);
}

void SkillsHud::OnFrame() {
    // Escape is taken only while the window is open, which leaves it to others otherwise. The
    // first press drops an open confirmation, the next closes the window.
    if (!open || !Shortcuts::TakeWindowEscape()) return;
    if (selected >= 0)
        selected = -1;
    else
        Close();
}

void SkillsHud::OnGui() {
    if (!open || !Online::GameSession::IsAuthenticated()) return;
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::Fill(Screen::Area(), {0.01f, 0.02f, 0.025f, 0.78f});
    const Rect box = FitSkillsBox(float(Screen::Width()), ResponsiveHud::PixelHeight());
    Gui::Enter(DesignSpace(ResponsiveHud::BelowNavigation(box), Window.width));

    PanelArt::Surface(Window, PanelArt::Shell, Gold, Ink);
    DrawHeader();
    // Returns at once, so that nothing more is drawn of a closed window.
    if (PanelArt::CloseButton(Gold)) return Close();
    for (int skill = 0; skill < std::ssize(Skills); ++skill) DrawRow(skill);
    DrawFooter();
    if (selected >= 0) DrawConfirmation();
    NoticeLayer::Cover(Window);
    // Comes last, after the window's own buttons have had the pointer.
    Gui::BlockPointer(Window);
}

void SkillsHud::DrawHeader() const {
    // Until the figures arrive this is empty: the count of free points gives way to a loading
    // text, and a row shows a dash for its level.
    const auto& allocation = Points().State();
    PanelArt::Surface({16, 16, 928, 56}, PanelArt::Header, Gold, Well);
    Theme::Text({38, 25, 260, 38}, "KAPTAN UZMANLIKLARI", 14, true, Paper);
    Theme::Text({350, 24, 260, 40}, "BECERİLER", 23, true, Gold, Align::Center);
    Theme::Text({633, 25, 237, 38}, allocation ? fmt::format("KALAN HAK  {}", allocation->available) : "YÜKLENİYOR...",
                17, true, Gold, Align::Right);
    Theme::Text({30, 87, 570, 23}, "Her seviye 1 ortak hak. Haklarını istediğin beceriye yatır.", 14, false, Paper);
    if (allocation)
        Theme::Text({635, 87, 295, 23},
                    fmt::format("Kullanılan {}  /  Kazanılan {}", allocation->spent, allocation->earned), 13, false,
                    Muted, Align::Right);
    Gui::Fill({30, 121, 900, 1}, {0.36f, 0.25f, 0.12f, 1});
}

void SkillsHud::DrawRow(int skill) {
    // Rows start at 138, 276 and 414; the last ends at 540, above the footer's line at 557.
    const Rect row(28, 138 + 138 * skill, 904, 126);
    const auto& allocation = Points().State();
    const int level = Level(skill);
    PanelArt::Surface(row, PanelArt::Row, {0.49f, 0.33f, 0.14f, 1}, Well);
    PanelArt::Surface(row.Sub(18, 20, 86, 86), PanelArt::Slot, Gold, Well);
    PanelArt::Icon(skill == 1 ? row.Sub(23, 25, 76, 76) : row.Sub(21, 29, 80, 67), Skills[skill].icon);

    Theme::Text(row.Sub(120, 10, 410, 28), Skills[skill].name, 19, true, Gold);
    Theme::Text(row.Sub(120, 39, 525, 23), Skills[skill].benefit, 14, false, Paper);
    Theme::Text(row.Sub(120, 62, 525, 22), Effect(skill), 13, false, Muted);
    DrawSlots(row, level);
    Theme::Text(row.Sub(548, 87, 96, 20),
                fmt::format("{} / {}", allocation ? std::to_string(level) : "—", MaximumSkillLevel), 14, true, Gold,
                Align::Right, true);

    // The order of the tests counts: a skill at its maximum says so even when no points are left.
    const std::string_view caption = [&] {
        if (Points().Busy()) return "İŞLENİYOR...";
        if (level >= MaximumSkillLevel) return "TAMAMLANDI";
        return allocation && allocation->available == 0 ? "HAK KALMADI" : "GELİŞTİR · 1 HAK";
    }();
    // An open confirmation disables the rows, so `selected` cannot change beneath it.
    if (GoldButton(row.Sub(684, 39, 198, 46), caption, 14, selected < 0 && CanSpend(skill))) selected = skill;
}

void SkillsHud::DrawFooter() const {
    Gui::Fill({28, 557, 904, 1}, {0.24f, 0.28f, 0.28f, 1});
    LocalizedGUI::Label({30, 572, 692, 48}, Points().Message(), Theme::LabelStyle(13).Wrapped().Colored(Muted));
    // With no figures and no request under way, the window would wait in vain, so it offers
    // another try.
    const bool loadFailed = !Points().State() && !Points().Busy() && selected < 0;
    if (loadFailed && GoldButton({758, 573, 172, 42}, "TEKRAR DENE", 13)) Points().Refresh();
}

void SkillsHud::DrawConfirmation() {
    // Kept in a local, since `selected` is cleared before Spend runs.
    const int skill = selected;
    Gui::Fill(Window, Colors::Black.WithAlpha(0.76f));
    PanelArt::Surface({230, 202, 500, 236}, PanelArt::Shell, Gold, Ink);
    Theme::Text({254, 218, 452, 32}, Skills[skill].name, 23, true, Gold, Align::Center);
    Theme::Text({254, 263, 452, 28},
                fmt::format("{0} / {2}  →  {1} / {2}", Level(skill), Level(skill) + 1, MaximumSkillLevel), 20, false,
                Paper, Align::Center, true);
    // Each sentence is translated alone, and the joined text goes to Gui::Label as it is.
    Gui::Label({254, 299, 452, 43},
               fmt::format("{}\n{}", GameLocalization::Translate("1 ortak geliştirme hakkı harcanacak."),
                           GameLocalization::Translate(Skills[skill].benefit)),
               Theme::LabelStyle(14, false, Align::Center).Wrapped().Colored(Paper));

    // Confirming checks CanSpend anew, as the figures may have changed since the row was clicked.
    if (GoldButton({254, 366, 204, 46}, "VAZGEÇ", 14)) {
        selected = -1;
    } else if (GoldButton({502, 366, 204, 46}, "ONAYLA · 1 HAK", 14, CanSpend(skill))) {
        selected = -1;
        Points().Spend(skill);
    }
}

}
