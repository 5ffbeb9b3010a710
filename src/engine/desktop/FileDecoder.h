#pragma once

#include "engine/graphics/Assets.h"

namespace Galeborne {

/// Reads PNG and JPEG pictures, glTF models, WAV, Ogg and MP3 sounds, and Ogg Theora films.
class FileDecoder final : public AssetDecoder {
public:
    TexturePtr DecodeTexture(const std::filesystem::path& file) override;
    ModelPtr DecodeModel(const std::filesystem::path& file) override;
    SoundClipPtr DecodeSound(const std::filesystem::path& file) override;
    FilmPtr DecodeFilm(const std::filesystem::path& file) override;

private:
    /// From RGBA rows that start at the top, as files have them.
    static TexturePtr TextureFromRows(const uint8_t* rgba, int width, int height);

    class GltfImport;
};

}
