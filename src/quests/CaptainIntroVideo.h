#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Galeborne::Quests {

/// The opening film. It covers every other interface and takes all input until it ends or is skipped.
class CaptainIntroVideo : public Component {
public:
    /// Called once, unless the film is cancelled: true when it was watched or skipped, false when it failed.
    using Completion = std::function<void(bool acknowledged)>;

    /// False when a film is already playing or none is installed.
    static bool TryPlay(Completion onCompleted);
    static bool IsPlaying();
    /// Also holds for a frame after the film, so that the press that ended it does not act on the world.
    static bool BlocksInput();
    static void Skip();
    static void Cancel();
    static void ResetState();
};

}
