#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Galeborne::Social {

/// Owns the local captain's fleet record, carries out every fleet action and draws the fleet window.
class FleetController : public Component {
public:
    /// A text field of the fleet window has the keyboard.
    [[nodiscard]] static bool IsEditingText() { return editingText; }

    [[nodiscard]] bool IsPanelOpen() const { return open; }
    void OpenPanel();
    void ClosePanel();

private:
    static inline bool editingText = false;

    bool open = false;
};

}
