#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/graphics/Film.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Galeborne {

/// Turns files into resources. Each operation throws when its file is damaged.
class AssetDecoder {
public:
    virtual ~AssetDecoder() = default;

    virtual TexturePtr DecodeTexture(const std::filesystem::path& file) = 0;
    virtual ModelPtr DecodeModel(const std::filesystem::path& file) = 0;
    virtual SoundClipPtr DecodeSound(const std::filesystem::path& file) = 0;
    virtual FilmPtr DecodeFilm(const std::filesystem::path& file) = 0;
};

/// Art and sound by resource path, without an extension: "UI/Cursor/pirate_cursor". Results are cached, misses too.
/// A missing file gives null; a damaged one gives null and one log line. A process without a window loads nothing.
class Assets {
public:
    static TexturePtr LoadTexture(std::string_view path);
    static ModelPtr LoadModel(std::string_view path);
    static SoundClipPtr LoadSound(std::string_view path);
    static FilmPtr LoadFilm(std::string_view path);
    static ShaderPtr LoadShader(std::string_view path);

    /// A WAV, Ogg or MP3 file from anywhere, not cached.
    static SoundClipPtr LoadSoundFile(const std::filesystem::path& file);

    /// Puts a resource made in code under a path.
    static void Provide(std::string_view path, TexturePtr texture);
    static void Provide(std::string_view path, ModelPtr model);
    static void Provide(std::string_view path, SoundClipPtr sound);
    static void Provide(std::string_view path, FilmPtr film);

    /// Also empties the cache.
    static void SetDecoder(std::unique_ptr<AssetDecoder> decoder);
};

}
