#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

#include <map>
#include <string>
#include <string_view>

namespace Galeborne {
class MeshVisual;
}

namespace Galeborne::Presentation {

/// Faint shadows of sand and reefs under the water. Their layout follows from the map id alone.
class SeabedDecorationSystem final : public Component {
public:
    static constexpr int SandPatchCount = 8;
    static constexpr int ReefPatchCount = 12;
    static constexpr float SurfaceHeight = -0.532f;
    static constexpr float PlacementLimit = 136;

    /// Start-up hook.
    static void Install();
    /// FNV-1a over the text's UTF-16 units.
    static int32_t StableSeed(std::string_view text);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void Rebuild(const std::string& mapId);

    Handle<MeshVisual> visual;
    std::map<std::string, MeshPtr> meshCache;
    std::string builtMap;
};

}
