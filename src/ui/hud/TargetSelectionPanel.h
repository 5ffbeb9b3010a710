#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture.h"

#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// The portrait, name and health of the captain's target. The portrait is taken once for each target and model.
class TargetSelectionPanel : public Component {
public:
    static constexpr Rect PanelRect{18, 190, 310, 61};

    [[nodiscard]] static std::string TargetName(const Combat::Damageable& target);

    /// Draws in the caller's GUI pass; nothing without a living target.
    void Draw(const Combat::Damageable* target, const Rect& panel = PanelRect) const;

private:
    void OnLateFrame() override;

    TexturePtr portrait;
    Handle<Combat::Damageable> previewTarget;
    Handle<Entity> previewModel;
};

}
