#pragma once

#include "engine/graphics/Texture.h"

namespace Galeborne {
class Entity;
}

namespace Galeborne::UI {

/// Photographs a ship by copying its meshes to a place far from the world for the length of one picture.
class PortraitStudio {
public:
    /// `model` is the ship, or the part of it to show. The picture is the same whatever the ship's heading.
    static void Photograph(const Entity& ship, const Entity& model, const TexturePtr& picture);
};

}
