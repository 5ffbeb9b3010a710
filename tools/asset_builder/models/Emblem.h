#pragma once

#include "asset_builder/models/Sculpt.h"

namespace Galeborne::Models {

enum class Emblem { None, Skull, Compass, Crown, Anchor, Crescent, Bolt, Sun, Trident, Claws, Swords, Coin, Eye };

/// Paints an emblem on both sides of a cloth. `place` maps the emblem's square, -1 to 1, onto the cloth.
void PaintEmblem(Sculpt& sculpt, Emblem emblem, const std::function<Vec3(Vec2)>& place, Color ink, Color cloth);

}
