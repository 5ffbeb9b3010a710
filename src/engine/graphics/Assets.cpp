/*
 * Finds resource files by path, has them decoded and keeps the results in one cache for each kind,
 * all in a single shared library object. The Load functions differ only in their cache, extensions
 * and decode step; Load does the lookup and TryDecode turns exceptions into a log line and null.
 * Provide writes straight into the same caches.
 */
#include "engine/graphics/Assets.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

#include <map>

namespace Galeborne {

namespace {

// std::less<> lets find take a string_view without building a string.
template <class Pointer>
using Cache = std::map<std::string, Pointer, std::less<>>;

struct Library {
    std::unique_ptr<AssetDecoder> Decoder;
    Cache<TexturePtr> Textures;
    Cache<ModelPtr> Models;
    Cache<SoundClipPtr> Sounds;
    Cache<FilmPtr> Films;
    Cache<ShaderPtr> Shaders;
} library;

template <class Decode>
auto TryDecode(const Files::Path& file, Decode decode) -> decltype(std::invoke(decode, *library.Decoder, file)) {
    try {
        if (library.Decoder) return std::invoke(decode, *library.Decoder, file);
    } catch (const std::exception& error) {
        Log::Error("{} is damaged: {}", file.string(), error.what());
    }
    return nullptr;
}

template <class Pointer, class Decode>
Pointer Load(Cache<Pointer>& cache, std::string_view path, std::initializer_list<std::string_view> extensions,
             Decode decode) {
    // A provided resource is found here even when there is no decoder. A null entry is a
    // remembered miss and is returned as it is.
    if (const auto known = cache.find(path); known != cache.end()) return known->second;
    if (!library.Decoder) return nullptr;
    // This creates a null entry before the search, so a path without a file is not searched for
    // again.
    Pointer& resource = cache[std::string(path)];
    // The first extension that has a file decides: if the .png is damaged the result is null, and
    // a .jpg beside it is not tried.
    for (const std::string_view extension : extensions)
        if (const auto file = Files::FindResource(path, extension)) return resource = TryDecode(*file, decode);
    return nullptr;
}

// Shaders need no decoding, but the unused parameter lets TryDecode invoke this just like a member
// function of AssetDecoder.
ShaderPtr ReadShader(AssetDecoder&, const Files::Path& file) {
    std::optional<std::string> source = Files::Read(file);
    if (!source) throw std::runtime_error("it cannot be read");
    return std::make_shared<Shader>(file.stem().string(), std::move(*source));
}

}

TexturePtr Assets::LoadTexture(std::string_view path) {
    return Load(library.Textures, path, {".png", ".jpg"}, &AssetDecoder::DecodeTexture);
}

ModelPtr Assets::LoadModel(std::string_view path) {
    return Load(library.Models, path, {".glb", ".gltf"}, &AssetDecoder::DecodeModel);
}

SoundClipPtr Assets::LoadSound(std::string_view path) {
    return Load(library.Sounds, path, {".ogg", ".mp3", ".wav"}, &AssetDecoder::DecodeSound);
}

FilmPtr Assets::LoadFilm(std::string_view path) {
    return Load(library.Films, path, {".ogv"}, &AssetDecoder::DecodeFilm);
}

ShaderPtr Assets::LoadShader(std::string_view path) {
    return Load(library.Shaders, path, {".glsl"}, &ReadShader);
}

SoundClipPtr Assets::LoadSoundFile(const std::filesystem::path& file) {
    return Files::Exists(file) ? TryDecode(file, &AssetDecoder::DecodeSound) : nullptr;
}

void Assets::Provide(std::string_view path, TexturePtr texture) {
    library.Textures[std::string(path)] = std::move(texture);
}

void Assets::Provide(std::string_view path, ModelPtr model) {
    library.Models[std::string(path)] = std::move(model);
}

void Assets::Provide(std::string_view path, SoundClipPtr sound) {
    library.Sounds[std::string(path)] = std::move(sound);
}

void Assets::Provide(std::string_view path, FilmPtr film) {
    library.Films[std::string(path)] = std::move(film);
}

void Assets::SetDecoder(std::unique_ptr<AssetDecoder> decoder) {
    // Drops the old decoder and the cached misses too, so that paths are searched afresh with the
    // new one. Resources still held elsewhere live on through their shared pointers.
    library = {};
    library.Decoder = std::move(decoder);
}

}
