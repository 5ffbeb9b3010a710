#pragma once

#include "engine/core/Handle.h"
#include "online/avatar/NetworkHealthDisplay.h"
#include "ui/shell/OverheadLabels.h"

namespace Galeborne {
class Collider;
class Entity;
class Renderer;
}

namespace Galeborne::Presentation {
class ShipWakeEffect;
}

namespace Galeborne::Online {

/// Another captain's ship on a client: its model, wake, sinking, repair sparks and nameplate.
class RemoteShipView {
public:
    /// Both belong to the avatar, which outlives its view.
    RemoteShipView(Entity& ship, const AvatarState& state);

    void Update();
    void RebuildModel();
    void DrawNameplate();

private:
    [[nodiscard]] Entity* CreateModel() const;
    [[nodiscard]] bool IsInSight() const;
    void SetVisible(bool value);
    /// Where the nameplate hangs on the screen; none while it is not drawn.
    [[nodiscard]] std::optional<Vec2> NameplateAnchor() const;
    std::optional<UI::OverheadPlate> Plate();
    void MeasureName();
    void DrawName(Vec2 anchor);

    /// The name line's pieces, measured when they change.
    struct NameLine {
        std::string tag;
        std::string name;
        float tagWidth = 0;
        float nameWidth = 0;
    };

    Entity& ship;
    const AvatarState& state;
    std::vector<Handle<Renderer>> remotePlaceholderRenderers;
    Handle<Collider> remoteSelectionCollider;
    Handle<Entity> remoteShipVisual;
    std::vector<Handle<Renderer>> remoteVisualRenderers;
    Handle<Presentation::ShipWakeEffect> remoteWakeEffect;
    /// None until one has been applied to the present model.
    std::optional<bool> lastRemoteVisibility;
    bool observedRemoteAliveForSinking = false;
    NetworkHealthDisplay healthDisplay;
    NameLine nameLine;
    UI::OverheadLabels::Member plate{[this] { return Plate(); }};
};

}
