#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "ui/hud/CompactMinimap.h"
#include "ui/hud/FallbackPalettes.h"
#include "ui/hud/MobileHudLayout.h"
#include "ui/hud/NumberedQuickSlots.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Combat {
class PlayerProgression;
}

namespace Galeborne::UI {

class SelectionPanel;
struct MobileCombatFace;

/// The heads-up display of the sailing view, and the judge of whether a click or a key belongs to the interface.
/// It lives on the player's ship and shows that ship's components. Without a session it neither draws nor acts.
class BattleHud : public Component {
public:
    enum class MobilePage { None, Menu, Ammunition };

    [[nodiscard]] static bool BlocksWorldInput();
    /// The same, but for the middle of the top: a ship within gunshot to the north lies just there.
    [[nodiscard]] static bool BlocksTargeting();
    [[nodiscard]] static bool BlocksCombatKeyboard();
    [[nodiscard]] static bool MobileOverlayOpen();
    /// Either palette: ammunition or consumables.
    [[nodiscard]] static bool IsAmmoPaletteOpen();
    [[nodiscard]] static bool CoordinateEntryOpen();
    /// In HUD units, the minimap of the desktop layout in use, with its buttons and caption; none on a phone and while
    /// the HUD is hidden.
    [[nodiscard]] static std::optional<Rect> MinimapArea();

    /// Closes the coordinate entry, the palettes and the mobile page; true when one of them was open.
    static bool CloseTransientPanels();

    /// Puts an item into the numbered quick slot under a point in screen pixels.
    static bool TryAssignDraggedItem(std::string_view itemId, Vec2 screenPosition);

    [[nodiscard]] static float DisplayedXpProgress(const Combat::PlayerProgression& progression);
    [[nodiscard]] static std::string ExperienceBarText(const Combat::PlayerProgression& progression);

    /// False gives the classic desktop layout.
    void SetUseSailingLayout(bool value) { useSailingLayout = value; }

    [[nodiscard]] const NumberedQuickSlots& QuickSlots() const { return numberedQuickSlots; }

    /// Opening one palette closes the other.
    void SetAmmoPalette(bool open) { SetPalette(Palette::Ammunition, open); }
    void SetConsumablesPalette(bool open) { SetPalette(Palette::Consumables, open); }
    void RequestNormalRepair();
    /// 0 fires, 1 ceases fire, 2 boards, 3 and 4 toggle the palettes.
    void UseNavalActionSlot(int index);

private:
    enum class Palette { None, Ammunition, Consumables };

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    void ReadShortcuts();
    void UpdateMinimapDrag();
    void EaseBars();
    void StartBoarding();
    bool CloseOwnPanels();
    void SetPalette(Palette palette, bool open);
    void TogglePalette(Palette palette);
    SelectionPanel& EnsurePicker(Palette palette);
    void OnPickerClosed(Palette palette);
    [[nodiscard]] static std::string HealthFigures(const Combat::Damageable& health);

    // BattleHud.Classic.cpp
    [[nodiscard]] static Rect ClassicChart();

    // BattleHud.Pointer.cpp
    [[nodiscard]] static Rect PinnedQuestCard() { return {18, 94, 360, 90}; }
    [[nodiscard]] static Rect ZoomPanel();
    [[nodiscard]] static Rect CompactGroupRect();
    [[nodiscard]] Rect TargetPanel() const;
    [[nodiscard]] static bool DesktopWidgetsHold(Vec2 pointer);
    [[nodiscard]] bool ShipPanelsHold(Vec2 pointer) const;
    [[nodiscard]] bool BlocksMobilePointer() const;

    // BattleHud.Sailing.cpp
    void DrawSailingLayout();
    void DrawTargetPortrait() const;
    void DrawBannersOverQuickUseBar() const;
    void DrawQuickUseBar(Combat::MarketSystem& market);
    void DrawResourceBars(const Rect& frame) const;
    void DrawSocketIcons(const Rect& frame) const;
    void DrawFallbackPalette(Combat::MarketSystem& market);

    // BattleHud.Classic.cpp
    void DrawClassicLayout() const;
    void AnswerQuestPrompt();

    // BattleHud.Mobile.cpp
    void DrawMobileHud();
    void DrawMobileStatus(const MobileHudLayout& layout) const;
    void DrawMobileMinimap(const MobileHudLayout& layout);
    void DrawMobileSupplyButtons(const MobileHudLayout& layout, const Combat::MarketSystem& market);
    void DrawMobileShipButtons(const MobileHudLayout& layout);
    bool DrawMobileCombatButton(const MobileHudLayout& layout, MobileHudLayout::Button button,
                                const MobileCombatFace& look);
    void ReleaseMobileCombatButton();

    // BattleHud.MobilePages.cpp
    bool DrawMobileMenuButton();
    void DrawMobileMenu(const MobileHudLayout& layout);
    void DrawMobileCaptainTab(const Rect& panel);
    void DrawMobileSailingTab(const Rect& panel);
    void DrawMobileAmmo(const MobileHudLayout& layout, Combat::MarketSystem& market);

    /// The HUD that the static operations work on: the one created last.
    static inline Handle<BattleHud> quickSlotOwner;

    bool useSailingLayout = true;
    float displayedHealth = 1;
    float displayedExperience = 0;
    NumberedQuickSlots numberedQuickSlots;
    CompactMinimap minimap;

    MobilePage mobilePage = MobilePage::None;
    bool mobileCaptainTab = false;
    /// How far each button has sunk under a finger, 0..1.
    std::array<float, MobileHudLayout::Buttons.size()> mobileControlPress{};
    float mobileMenuPress = 0;
    ControlId mobileCombatHotControl = 0;

    Palette openPalette = Palette::None;
    Palette dismissedByPress = Palette::None; ///< Closed by the press that is still held, or was just released.
    Handle<SelectionPanel> ammoSelectionPanel;
    Handle<SelectionPanel> consumableSelectionPanel;
    FallbackPalettes fallbackPalettes;
};

}
