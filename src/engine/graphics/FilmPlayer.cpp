/*
 * Prepare only sets a flag; the next OnFrame loads the film, and later ones advance it while it
 * plays. Exceptions from loading or decoding end in Stop and Failed.
 */
#include "engine/graphics/FilmPlayer.h"

#include "engine/core/Clock.h"

#include <stdexcept>

namespace Galeborne {

void FilmPlayer::Prepare() {
    preparing = !IsPrepared();
}

void FilmPlayer::Play() {
    if (!IsPrepared() || playing) return;
    playing = true;
    if (SoundOutput) SoundOutput->Play();
}

void FilmPlayer::Pause() {
    playing = false;
    if (SoundOutput) SoundOutput->Pause();
}

void FilmPlayer::Stop() {
    playing = preparing = false;
    position = 0;
    reader = nullptr;
    picture = nullptr;
    if (SoundOutput) SoundOutput->Stop();
}

void FilmPlayer::OnFrame() {
    try {
        // The flag is cleared before loading, so one Prepare leads to one attempt.
        if (std::exchange(preparing, false)) {
            Load();
            Prepared.Raise();
        } else if (playing) {
            position += Clock::UnscaledDeltaTime();
            playing = reader->Advance(position, *picture);
            if (!playing) Finished.Raise();
        }
    } catch (const std::exception& error) {
        // Stopping first means that handlers of Failed find the player unprepared and can call
        // Prepare again.
        Stop();
        Failed.Raise(error.what());
    }
}

void FilmPlayer::Load() {
    if (!Clip) throw std::runtime_error("there is no film to play");
    reader = Clip->Open();
    picture = Texture::Create(Clip->Width, Clip->Height);
    if (SoundOutput) SoundOutput->Clip = reader->ReadSound();
    // Decodes the first frame, so that Picture has something to show before Play.
    reader->Advance(0, *picture);
}

}
