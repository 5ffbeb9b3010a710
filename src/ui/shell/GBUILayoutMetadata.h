#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Galeborne::UI {

enum class GBUIElementRole : int32_t {
    ScalableFrame = 0,
    FixedAspect = 1,
    DecorativeCap = 2,
    FixedSizeControl = 3,
    ScrollContent = 4,
};

/// Describes the layout role of a retained interface element, for scene data and tools.
class GBUILayoutMetadata : public Component {
public:
    GBUIElementRole role = GBUIElementRole::ScalableFrame;
    float preferredWidth = 0;
    float preferredHeight = 0;
    bool requiresLayoutElement = false;
    bool requiresSlicedImage = false;
};

}
