#pragma once

#include "engine/graphics/Mesh.h"

#include <string>

namespace Galeborne {

class Entity;

/// All one unit across and centred. The quad stands in the x-y plane and faces -z.
enum class Primitive { Cube, Sphere, Quad };

/// Simple shapes for effects and placeholders.
class Primitives {
public:
    static const MeshPtr& MeshOf(Primitive kind);
    /// A new entity with a MeshVisual in a shared white lit material, and no collider.
    static Entity& Create(Primitive kind, std::string name, Entity* parent = nullptr);
};

}
