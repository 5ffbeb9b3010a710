#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/AnimationClip.h"

#include <vector>

namespace Galeborne {

/// Moves the named entities under its own by an animation clip, in game time, on screen or not.
class ClipPlayer final : public Component {
public:
    /// Starts the clip from its beginning; nothing without one.
    void Play();
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    void OnFrame() override;
    void OnDisable() override { Stop(); }

    AnimationClipPtr Clip;
    bool Loops = false;

private:
    void Pose();

    AnimationClipPtr playedClip;
    /// One for each track of the played clip.
    std::vector<Handle<Entity>> nodes;
    float time = 0;
    bool playing = false;
};

}
