#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"

#include <array>
#include <string>
#include <string_view>

namespace Galeborne {
class CanvasText;
}

namespace Galeborne::UI {

/// What one row of a picker says. The texts are Turkish.
struct SelectionEntry {
    std::string itemId;
    std::string_view name;
    std::string_view detail;
    std::string_view state;
    std::string amount;
    bool selected = false;
    bool stateLit = false;

    bool operator==(const SelectionEntry&) const = default;
};

/// One row of a picker: an icon, three lines and the stock.
class SelectionRow : public Component {
public:
    static constexpr float RowHeight = 54;

    /// The heights of the name, detail and state lines.
    using LineHeights = std::array<float, 3>;

    [[nodiscard]] const SelectionEntry& Entry() const { return entry; }
    void Show(SelectionEntry value);

    /// True when the row was clicked.
    bool Draw(const Rect& rect, const LineHeights& lineHeights);

private:
    void OnCreate() override;

    SelectionEntry entry;
    std::array<Handle<CanvasText>, 3> lines;
    Handle<CanvasText> amountText;
};

}
