#pragma once

#include "engine/core/Entity.h"
#include "engine/net/Wire.h"
#include "ui/shell/OverheadLabels.h"

#include <optional>
#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Online {

class NetworkNpcAvatar;

/// What a captain sees of a computer-driven ship: its model, health, name, shots and sinking.
class NetworkNpcView : public Component {
public:
    explicit NetworkNpcView(NetworkNpcAvatar& npc) : npc(npc) {}

    /// Catches up with the ship's synchronised state.
    void Refresh();
    void ShowBroadside(Net::NetId victimNetId, int32_t ammunition);
    void ShowDragonFlame(Net::NetId victimNetId, bool heavy);

private:
    void OnFrame() override { Refresh(); }
    void OnGui() override;

    [[nodiscard]] bool IsOnCurrentMap() const;
    [[nodiscard]] bool IsInSight() const;
    void EnsureModelVisual();
    Entity* LoadModel();
    void ConfigureDragonVisual(Entity& container, Entity& animatedModel);
    void PlaySinking();
    void MirrorHealth();
    void ApplyWorldVisibility(bool visible);
    /// The name line under the ship on the screen; none while no label shows.
    std::optional<Rect> LabelLine();
    std::optional<UI::OverheadPlate> Plate();

    /// On the same entity, so it lives as long as this view.
    NetworkNpcAvatar& npc;
    /// The model, or the placeholder when that cannot be loaded.
    Handle<Entity> modelVisual;
    std::optional<float> lastVisualHealth;
    std::optional<bool> lastWorldVisible;
    bool observedAliveForSinking = false;
    std::string measuredName;
    float labelWidth = 0;
    UI::OverheadLabels::Member plate{[this] { return Plate(); }};
};

}
