#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Galeborne {

/// The one light of a scene. It shines along its entity's forward axis.
class Sun final : public Component {
public:
    Color Light{1, 1, 1, 1};
    /// What surfaces facing up, and facing down, receive without the sun.
    Color SkyAmbient{0.5f, 0.5f, 0.5f, 1};
    Color GroundAmbient{0.3f, 0.3f, 0.3f, 1};
};

}
