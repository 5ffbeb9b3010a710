#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "ui/shell/OverheadLabels.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// A ship's health bar with its name, rank badge and medal, drawn at a fixed size whatever the zoom.
class WorldHealthBar : public Component {
public:
    static constexpr float HealthBarWidthPixels = 92;
    static constexpr float HealthBarHeightPixels = 6;
    static constexpr Color DefaultFillColor{0.15f, 0.95f, 0.25f, 1};

    /// Without this call the bar shows the health of its own object or of the nearest parent that has one.
    void Configure(Combat::Damageable* healthSource, Color fillColor = DefaultFillColor);

    void SetDisplayName(std::string value) { displayName = std::move(value); }
    void SetRankLevel(int level) { displayedRankLevel = std::max(level, 1); }
    void SetNewCaptain(bool value) { newCaptainOverride = value; }

private:
    void OnStart() override;
    void OnGui() override;

    /// None while the bar is hidden.
    [[nodiscard]] std::optional<Rect> ScreenBar() const;
    [[nodiscard]] std::optional<OverheadPlate> Plate() const;
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] std::string Tag() const;
    [[nodiscard]] Rect NameLine(const Rect& bar) const;
    [[nodiscard]] static Rect BadgeRect(const Rect& bar);
    /// Under the bar, and none unless the ship's captain is new.
    [[nodiscard]] std::optional<Rect> Medal(const Rect& bar) const;
    void DrawName(const Rect& bar) const;
    void DrawBadges(const Rect& bar) const;

    Handle<Combat::Damageable> source;
    Color normalFillColor = DefaultFillColor;
    std::string displayName;
    int displayedRankLevel = 1;
    bool newCaptainOverride = false;
    OverheadLabels::Member plate{[this] { return Plate(); }};
};

}
