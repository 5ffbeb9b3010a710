#pragma once

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/graphics/Film.h"

#include <string>

namespace Galeborne {

/// Plays a film once into a texture, in unscaled time, dropping late frames. Events are raised in its frame callback.
class FilmPlayer final : public Component {
public:
    /// Gets the first frame and the sound ready; Prepared or Failed follows.
    void Prepare();
    bool IsPrepared() const { return reader != nullptr; }
    /// Starts or resumes a prepared film.
    void Play();
    void Pause();
    /// Also forgets what was prepared.
    void Stop();
    bool IsPlaying() const { return playing; }
    /// Null until the film is prepared.
    const TexturePtr& Picture() const { return picture; }

    void OnFrame() override;

    FilmPtr Clip;
    /// Where the sound track plays; without one the film is silent.
    Handle<SoundSource> SoundOutput;

    Event<> Prepared;
    Event<> Finished;
    Event<std::string> Failed;

private:
    void Load();

    std::shared_ptr<FilmReader> reader;
    TexturePtr picture;
    double position = 0;
    bool preparing = false;
    bool playing = false;
};

}
