#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// The portrait, name and health of the captain's target.
class TargetSelectionPanel : public Component {
public:
    static constexpr Rect PanelRect{18, 190, 310, 61};

    [[nodiscard]] static std::string TargetName(const Combat::Damageable& target);

    /// Draws in the caller's GUI pass; nothing without a living target.
    void Draw(const Combat::Damageable* target) const;
};

}
