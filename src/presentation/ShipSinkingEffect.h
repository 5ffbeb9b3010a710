#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/Mesh.h"

#include <array>
#include <cstdint>
#include <string>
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
    static constexpr int MaxRemoteStartsPerFrame = 2;
    static constexpr float Duration = 2.6f;
    static constexpr float NearDistance = 35;

    /// Starts the copy and the burst when the ship is on the current map, on screen and near the observer.
    static bool TryPlay(const std::vector<Renderer*>& sources, Entity* owner, std::string_view map, Entity* observer,
                        bool local);
    static bool TryPlay(const std::vector<Handle<Renderer>>& sources, Entity* owner, std::string_view map,
                        Entity* observer, bool local);

    /// Whether a sinking at `origin` is still on the current map and near its observer.
    static bool IsWatched(const Vec3& origin, std::string_view map, const Entity* observer);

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
        double Started = 0;
        float Depth = 0;
        Vec3 Origin{0};
        Quat Rotation{1, 0, 0, 0};
        std::string Map;
        Handle<Entity> Observer;
    };

    bool Snapshot(const std::vector<Renderer*>& sources, Entity& owner, std::string_view map, Entity& observer,
                  bool local);
    Slot* ChooseSlot(bool local);
    static void CopyInto(Slot& slot, size_t partIndex, Renderer& source);

    std::array<Slot, Capacity> slots;
    int64_t startFrame = -1;
    int remoteStarts = 0;
};

}
