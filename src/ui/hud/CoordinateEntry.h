#pragma once

#include "engine/core/Math.h"
#include "engine/input/ScreenKeyboard.h"
#include "ui/hud/HudStyle.h"

#include <memory>
#include <string>

namespace Galeborne {
class Entity;
}

namespace Galeborne::UI {

/// The two fields under the minimap that set the ship's course to a grid cell.
class CoordinateEntry {
public:
    static constexpr GuiStyle CaptionStyle = HudStyle::Centered.Sized(12).Clipped().Colored({1, 0.75f, 0.26f, 1});

    [[nodiscard]] bool IsOpen() const { return open; }
    /// Empty unless the last cell entered was refused.
    [[nodiscard]] const std::string& Error() const { return minimapError; }

    /// Opens with the ship's own cell filled in.
    void Toggle(Vec3 shipPosition);
    void Close();

    /// In the space of the minimap's frame.
    void Draw(Entity& ship, bool mobile);

private:
    /// Both give true when the submit button was pressed.
    bool DrawDesktopFields();
    bool DrawMobileFields();
    void Submit(Entity& ship);

    bool open = false;
    std::string minimapX = "1";
    std::string minimapY = "A";
    std::string minimapError;
    std::shared_ptr<ScreenKeyboard> mobileCoordinateKeyboard;
    bool editingMinimapX = false;
};

}
