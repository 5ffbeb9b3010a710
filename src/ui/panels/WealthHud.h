#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::UI {

/// The captain's wealth window, and the client's face of the bonus maps: entry, countdown and the running waves.
class WealthHud : public Component {
public:
    enum class Category { All = 0, Ammunition = 1, Materials = 2, BonusMaps = 3 };

    static bool IsOpen() { return open; }
    void Open();
    void OpenBonusMaps();
    void Close();
    [[nodiscard]] bool IsBonusFilter() const { return filter == Category::BonusMaps; }

    /// Asks the server to start or continue a run of that colour.
    void UseBonusMap(std::string_view color);
    void SetBonusState(std::string_view color, int wave, bool active);
    void SetBonusWaveShips(int remaining, int total);
    void SetBonusCountdown(std::string_view color, float seconds, bool active, std::string_view message);
    [[nodiscard]] bool IsCountdownShown() const;
    /// Whether a point in HUD units lies on the box of a running bonus map.
    [[nodiscard]] bool RunBoxContains(Vec2 point) const;
    /// The lower edge of that box; 0 while it is not shown.
    [[nodiscard]] float RunBoxBottom() const;

    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

private:
    void SetFilter(Category category);
    [[nodiscard]] int Amount(int item) const;
    [[nodiscard]] int FragmentTotal() const;
    [[nodiscard]] std::vector<int> ShownItems() const;
    [[nodiscard]] bool IsRunning(std::string_view color) const;
    [[nodiscard]] bool CanUse(std::string_view color) const;
    [[nodiscard]] bool IsRunBoxShown() const;

    void DrawWindow();
    void DrawSummary() const;
    void DrawFilters();
    void DrawGrid();
    void DrawCard(Rect card, int item);
    void DrawFooter();
    void DrawMapAction(std::string_view color);
    void DrawRunBox() const;
    void DrawCountdown() const;

    static inline bool open = false;
    Category filter = Category::All;
    int selected = -1;
    Vec2 scroll{};

    bool bonusActive = false;
    std::string bonusColor;
    int bonusWave = 0;
    int bonusShipsRemaining = 0;
    int bonusShipsTotal = 0;

    bool countdownActive = false;
    std::string countdownColor;
    std::string countdownMessage;
    double countdownEndsAt = 0;
    double countdownMessageEndsAt = 0;
};

}
