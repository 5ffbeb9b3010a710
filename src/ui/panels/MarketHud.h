#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "ui/panels/MarketControls.h"
#include "ui/panels/MarketLauncherMotion.h"
#include "ui/panels/MarketLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Combat {
class CrewSystem;
class MarketSystem;
}

namespace Galeborne::UI {

/// The market and shipyard window. It shows stocks and prices and starts purchases; the ship's components and the
/// backend decide what comes of them.
class MarketHud : public Component {
public:
    enum class Tab { Shipyard, Expansion, Ammunition, Cannons, Weapons, Pirates, Crew, Auction };

    static bool IsOpen() { return open; }
    /// Opens on the shipyard tab.
    static void OpenMarket();
    static void CloseMarket();

private:
    /// The left part of a product's row.
    struct Card {
        std::string_view icon;
        std::string_view substituteIcon{};
        std::string_view name;
        std::string_view description;
        std::string_view stock{};
    };

    using CrewPurchase = Task<bool> (Combat::CrewSystem::*)();

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;

    void Open();
    void Toggle();
    void SelectTab(Tab tab);
    void ResetScroll();
    void UpdateScroll();
    [[nodiscard]] int ProductCount() const;
    [[nodiscard]] Rect Viewport() const;
    [[nodiscard]] Combat::MarketSystem& Market() const;
    [[nodiscard]] Combat::CrewSystem& Crew() const;

    void DrawLaunchers();
    void DrawWindow();
    void DrawHeader();
    void DrawTabs();
    void DrawProducts();
    void DrawRow(Rect row, int index);
    void DrawScrollbar() const;

    static void DrawSupplyCard(Rect row, const Card& card);
    static void DrawShipCard(Rect row, const Card& card);
    static void DrawPrice(Rect row, int64_t price, bool pearls);
    static void DrawPriceNote(Rect row, std::string_view note);
    /// In place of the price; on a phone, where that is too narrow for it, on one line in the band below.
    static void DrawRefundNote(Rect row);
    /// The bar ends at `barRight`, or where the layout ends it.
    static void DrawCapacity(std::string_view icon, std::string_view substituteIcon, std::optional<int> used,
                             int capacity, std::string_view tooltip,
                             float barRight = MarketLayout::CannonCapacityBar.Right());
    int Quantity(Rect row, const std::string& key);

    void DrawAmmunitionRow(Rect row, int index);
    void DrawWeaponRow(Rect row, int index);
    void DrawPirateRow(Rect row, int index);
    void DrawCrewRow(Rect row, int index);
    void DrawCrewCapacity() const;
    static void DrawAuctionNotice(Rect area);
    Task<> BuyUnits(CrewPurchase purchase, int units);

    void DrawDesignRow(Rect row, int index);
    void DrawExpansionRow(Rect row, int index);
    void DrawDevelopmentStatus() const;
    void DrawCannonRow(Rect row, int index);
    void DrawCannonCapacity();
    void DrawDiscardConfirmation();

    static inline bool open = false;
    Tab selectedTab = Tab::Shipyard;
    MarketControls controls;

    /// The offset shown eases toward the target.
    float pixelScroll = 0;
    float targetPixelScroll = 0;
    /// While the thumb is dragged: how far below its top it is held.
    std::optional<float> scrollGrab;

    bool cannonDiscardMode = false;
    /// Set while the captain is asked whether these cannons are to go overboard.
    std::optional<Combat::CannonType> discardConfirmType;
    int discardConfirmAmount = 0;
    std::string_view discardConfirmName;

    MarketLauncherMotion launcherMotion{"UI/MarketButtonV2", "MARKET [B]"};
    MarketLauncherMotion questLauncherMotion{"UI/QuestButtonV1", "GÖREVLER"};
};

}
