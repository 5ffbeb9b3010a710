#pragma once

#include "engine/core/Entity.h"
#include "ui/shell/OverheadLabels.h"

#include <string>
#include <string_view>
#include <vector>

namespace Galeborne {
class BoxCollider;
class Renderer;
}

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::World {

/// One tower of the fleet island as a client sees it: a target that shows the server's health figure.
class FleetTowerTarget : public Component {
public:
    void Initialize(int towerIndex);

    [[nodiscard]] int Index() const { return index; }
    [[nodiscard]] Combat::Damageable* Health() const;
    /// Whether the server's figure for this map has arrived.
    [[nodiscard]] bool Ready() const { return ready; }
    [[nodiscard]] const std::string& MapId() const { return mapId; }
    [[nodiscard]] bool IsVisibleOnRadar(Vec3 observerPosition, std::string_view currentMapId) const;

    /// Hides the tower until the server has told its state on that map.
    void AwaitSnapshot(std::string_view map);
    void Apply(float hp, float damage, bool critical);
    void ApplyHealing(float hp, float amount);
    void SetSightVisible(bool visible);
    void SetRenderVisibility(bool visible);

protected:
    void OnGui() override;

private:
    [[nodiscard]] bool IsPresent() const { return ready && alive && sightVisible; }
    void RefreshPresence();
    /// The tower's top on the screen, where its label hangs; none while no label shows.
    [[nodiscard]] std::optional<Vec2> LabelAnchor() const;
    [[nodiscard]] std::optional<UI::OverheadPlate> Plate() const;
    void DrawLabel(Vec2 anchor) const;

    int index = 0;
    std::string mapId;
    Handle<Combat::Damageable> health;
    Handle<BoxCollider> hitbox;
    std::vector<Handle<Renderer>> renderers;
    /// Height of the tower's top above its foot.
    float top = 0;
    float authoritativeHealth = 0;
    bool ready = false;
    bool alive = false;
    bool sightVisible = false;
    UI::OverheadLabels::Member plate{[this] { return Plate(); }};
};

}
