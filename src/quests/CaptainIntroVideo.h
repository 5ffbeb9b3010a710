#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Galeborne {
class FilmPlayer;
class SoundSource;
}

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

private:
    enum class Transition { Playing = 0, ToBlack = 1, RevealWorld = 2 };

    void OnFrame() override;
    void OnGui() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override { Release(); }

    void Begin();
    void Prepared();
    void Failed(const std::string& error);
    void BeginFade();
    void UpdateFade();
    [[nodiscard]] float Faded() const;
    void Finish(bool acknowledged);
    void Release();

    Completion completed;
    Handle<FilmPlayer> player;
    Handle<SoundSource> audioSource;
    Transition transition = Transition::Playing;
    float transitionElapsed = 0;
    /// Seconds of play time while the window had the focus.
    float elapsed = 0;
    /// Playback waits for the focus.
    bool paused = false;
};

}
