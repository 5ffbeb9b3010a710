#pragma once

#include "engine/audio/Sound.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace Galeborne {

/// Plays clips without a place in the world, in real time. It starts silent.
class SoundSource final : public Component {
public:
    /// Plays Clip from its start, or resumes it after Pause.
    void Play();
    /// Plays a clip over whatever is sounding, at `scale` times the volume.
    void PlayOverlapping(SoundClipPtr clip, float scale);
    void Pause();
    /// Ends the overlapping sounds too.
    void Stop();
    bool IsPlaying() const;

    float Volume() const { return volume; }
    /// Clamped to 0..1.
    void SetVolume(float value);

    void OnDisable() override { Stop(); }

    SoundClipPtr Clip;
    bool Loops = false;

private:
    struct Playback {
        std::shared_ptr<Voice> Output;
        float Scale = 1;
        double EndsAt = 0;
    };

    Playback Begin(SoundClipPtr clip, float scale, bool loops) const;

    std::optional<Playback> main;
    std::vector<Playback> overlapping;
    std::optional<double> pausedAt;
    float volume = 1;
};

}
