#pragma once

#include "engine/graphics/ParticleEmitter.h"

#include <functional>
#include <string>

/// What the game's particle effects share.
namespace Galeborne::Presentation::ParticleLook {

inline constexpr Between<float> AnyRotation{0, 2 * Math::Pi};

/// A white 32 x 32 dot whose alpha is (1 - radius)^falloff, times the grain of each pixel when there is one.
TexturePtr SoftDot(std::string name, float falloff, const std::function<float(int x, int y)>& grain = {});
/// A white cloud with a ragged edge.
TexturePtr Billow(std::string name);
MaterialPtr MaterialOf(std::string name, TexturePtr dot, Blending blending);

/// The child of that name; a new one when there is none.
Entity& EnsureChild(Entity& parent, const std::string& name);
/// A stopped, empty emitter on the child of that name.
ParticleEmitter& EnsureEmitter(Entity& parent, const std::string& name, ParticleSettings settings, MaterialPtr material,
                               int sortingOrder);

}
