/*
 * Finds the keys on either side of a time by binary search and blends between them.
 */
#include "engine/graphics/AnimationClip.h"

namespace Galeborne {

Vec4 AnimationTrack::Sample(float time) const {
    const size_t next = std::upper_bound(Times.begin(), Times.end(), time) - Times.begin();
    if (next == 0) return Values.front();
    const Vec4& from = Values[next - 1];
    if (next == Times.size() || Stepped) return from;

    const float t = Math::InverseLerp(Times[next - 1], Times[next], time);
    if (Target != Property::Rotation) return glm::mix(from, Values[next], t);
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative avoids turning the long way round.
    const Vec4 shortWayTo = glm::dot(from, Values[next]) < 0 ? -Values[next] : Values[next];
    return glm::normalize(glm::mix(from, shortWayTo, t));
}

}
