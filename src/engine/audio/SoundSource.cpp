/*
 * Plays one main clip plus any number of overlapping ones, tracking each by its end on the
 * real-time clock. IsPlaying therefore works even when there is no device or it has no free voice.
 * Pause and resume affect the main clip alone.
 */
#include "engine/audio/SoundSource.h"

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

namespace Galeborne {

void SoundSource::Play() {
    if (main && pausedAt) {
        // Moves the end by the length of the pause: a clip due to end at 10, paused at 4 and
        // resumed at 9, now ends at 15.
        main->EndsAt += Clock::RealTime() - *pausedAt;
        if (main->Output) main->Output->SetPaused(false);
    } else {
        main.reset();
        if (Clip) main = Begin(Clip, 1, Loops);
    }
    pausedAt.reset();
}

void SoundSource::PlayOverlapping(SoundClipPtr clip, float scale) {
    // Finished sounds are dropped here, so the list does not grow with every call.
    std::erase_if(overlapping, [now = Clock::RealTime()](const Playback& old) { return old.EndsAt <= now; });
    if (clip) overlapping.push_back(Begin(std::move(clip), scale, false));
}

void SoundSource::Pause() {
    if (!main || pausedAt) return;
    pausedAt = Clock::RealTime();
    if (main->Output) main->Output->SetPaused(true);
}

void SoundSource::Stop() {
    main.reset();
    overlapping.clear();
    pausedAt.reset();
}

bool SoundSource::IsPlaying() const {
    const auto sounds = [now = Clock::RealTime()](const Playback& playback) { return playback.EndsAt > now; };
    return (main && !pausedAt && sounds(*main)) || std::any_of(overlapping.begin(), overlapping.end(), sounds);
}

void SoundSource::SetVolume(float value) {
    if (Math::Clamp01(value) == volume) return;
    volume = Math::Clamp01(value);
    // The main clip needs no scale because Play starts it with 1.
    if (main && main->Output) main->Output->SetGain(volume);
    for (const Playback& playback : overlapping)
        if (playback.Output) playback.Output->SetGain(volume * playback.Scale);
}

SoundSource::Playback SoundSource::Begin(SoundClipPtr clip, float scale, bool loops) const {
    // Length must be read before the clip is moved into Start.
    Playback playback{.Scale = scale, .EndsAt = Clock::RealTime() + (loops ? Math::Infinity : clip->Length())};
    if (SoundDevice* device = Sound::Device()) playback.Output = device->Start(std::move(clip), volume * scale, loops);
    return playback;
}

}
