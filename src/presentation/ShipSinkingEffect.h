#pragma once

#include "engine/graphics/Mesh.h"
#include "presentation/SinkingSlots.h"

#include <string_view>
#include <vector>

namespace Galeborne {
class MeshVisual;
class Renderer;
}

namespace Galeborne::Presentation {

/// Lets a copy of a ship go down, so that the ship itself can be hidden or reused at once.
class ShipSinkingEffect final : public Component {
public:
    /// Slot 0 is kept for the local ship.
    static constexpr size_t Capacity = 8;
    static constexpr size_t MaxParts = 32;
    static constexpr float Duration = 2.6f;

    /// Starts the copy and the burst when the ship is on the current map, on screen and near the observer.
    static bool TryPlay(const std::vector<Renderer*>& sources, Entity* owner, std::string_view map, Entity* observer,
                        bool local);
    static bool TryPlay(const std::vector<Handle<Renderer>>& sources, Entity* owner, std::string_view map,
                        Entity* observer, bool local);

    void OnLateFrame() override;

private:
    struct Part {
        Handle<MeshVisual> Visual;
        MeshPtr Baked;
    };

    struct Slot {
        Handle<Entity> Root;
        std::vector<Part> Parts;
        bool Active = false;
        Sinking Wreck;
        Quat Rotation;
        float Depth = 0;
    };

    bool Snapshot(const std::vector<Renderer*>& sources, const Sinking& wreck, Quat rotation, bool local);
    static void CopyInto(Part& part, Entity& root, const Renderer& source);

    SinkingSlots<Slot> slots{Capacity};
};

}
