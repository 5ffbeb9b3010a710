#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/graphics/Texture.h"

#include <memory>

namespace Galeborne {

/// Decodes one film from its start. Its operations throw on damaged data.
class FilmReader {
public:
    virtual ~FilmReader() = default;

    /// The whole sound track, or null.
    virtual SoundClipPtr ReadSound() = 0;
    /// Writes the frame due at `seconds` into `picture`, dropping earlier ones. False once the film is over.
    virtual bool Advance(double seconds, Texture& picture) = 0;
};

/// A film resource.
class Film {
public:
    virtual ~Film() = default;

    virtual std::unique_ptr<FilmReader> Open() const = 0;

    int Width = 0;
    int Height = 0;
    /// Seconds.
    double Length = 0;
    bool HasSound = false;
};

using FilmPtr = std::shared_ptr<const Film>;

}
