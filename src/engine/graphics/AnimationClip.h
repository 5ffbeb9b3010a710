#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace Galeborne {

/// The key frames of one property of one named node.
struct AnimationTrack {
    enum class Property { Position, Rotation, Scale };

    /// Holds the first and last keys beyond the ends. A rotation is (x, y, z, w).
    Vec4 Sample(float time) const;

    std::string Node;
    Property Target = Property::Position;
    bool Stepped = false;
    /// Ascending, in seconds; one value for each.
    std::vector<float> Times;
    std::vector<Vec4> Values;
};

struct AnimationClip {
    std::string Name;
    /// Seconds.
    float Length = 0;
    std::vector<AnimationTrack> Tracks;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}
