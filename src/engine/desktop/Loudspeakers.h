#pragma once

#include "engine/audio/Sound.h"

namespace Galeborne {

/// The system's default sound output; null when there is none.
std::unique_ptr<SoundDevice> OpenLoudspeakers();

}
