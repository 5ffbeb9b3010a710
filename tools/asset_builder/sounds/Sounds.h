/*
 * Declares the builders of the finished tracks, which callers save themselves.
 */
#pragma once

#include "asset_builder/sounds/Synth.h"

namespace Galeborne::AssetBuilder {

Track CannonFire();
Track DamageTaken();
Track RepairLoop();
Track OceanLoop();
Track LoginMusic();

}
