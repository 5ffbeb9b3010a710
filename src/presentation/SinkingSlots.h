#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"

#include <string>
#include <vector>

namespace Galeborne::Presentation {

/// Where and when a ship went down, and who watches it.
struct Sinking {
    static constexpr float NearDistance = 35;

    /// On the current map, and near an observer that still exists.
    bool IsWatched() const;
    float Elapsed() const { return static_cast<float>(Clock::PreciseUnscaledTime() - Started); }

    Vec3 Origin;
    std::string Map;
    Handle<Entity> Observer;
    double Started = Clock::PreciseUnscaledTime();
};

/// A fixed number of slots, each with a member `Active`. Slot 0 is kept for the local ship, and only so many others
/// start in one frame, so that a mass sinking cannot stall it.
template <class Slot>
class SinkingSlots {
public:
    static constexpr int MaxRemoteStartsPerFrame = 2;

    explicit SinkingSlots(size_t count) : All(count) {}

    /// Marks a slot active and gives it; null when the start is refused. The local slot restarts.
    Slot* Claim(bool local) {
        if (std::exchange(startFrame, Clock::FrameCount()) != Clock::FrameCount()) remoteStarts = 0;
        const auto slot =
            local ? All.begin() : std::find_if(All.begin() + 1, All.end(), [](const Slot& s) { return !s.Active; });
        if (slot == All.end() || (!local && ++remoteStarts > MaxRemoteStartsPerFrame)) return nullptr;
        slot->Active = true;
        return &*slot;
    }

    std::vector<Slot> All;

private:
    int64_t startFrame = -1;
    int remoteStarts = 0;
};

}
