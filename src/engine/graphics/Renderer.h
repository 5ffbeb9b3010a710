#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <optional>
#include <vector>

namespace Galeborne {

class Camera;

/// Anything that cameras draw. It shows while it is enabled, its entity is active and it is not forced off.
class Renderer : public Component {
public:
    /// The triangles to draw for this camera, or null for nothing.
    virtual const Mesh* Geometry(const Camera& camera) = 0;
    /// Carries the geometry into the world.
    virtual Mat4 GeometryToWorld() const { return Owner().WorldMatrix(); }
    /// In the space of the geometry.
    virtual Bounds LocalBounds() const = 0;
    Bounds WorldBounds() const { return LocalBounds().Transformed(GeometryToWorld()); }

    /// The first material, or null.
    MaterialPtr MainMaterial() const { return Materials.empty() ? nullptr : Materials.front(); }
    void SetMaterial(MaterialPtr material) { Materials = {std::move(material)}; }

    /// One for each section of the geometry; a section without one is not drawn.
    std::vector<MaterialPtr> Materials;
    /// Multiplies the colour of every material for this renderer alone.
    Color Tint{1, 1, 1, 1};
    /// Among transparent things, a higher order is drawn later.
    int SortingOrder = 0;
    bool CastsShadows = true;
    bool ReceivesShadows = true;
    /// Hides the renderer without touching its enabled flag.
    bool ForcedOff = false;
};

/// The world bounds of all renderers on and under `root`, inactive ones included; none without a renderer.
std::optional<Bounds> CombinedWorldBounds(Entity& root);

}
