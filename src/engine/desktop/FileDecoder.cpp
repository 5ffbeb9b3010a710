/*
 * Reads picture files into textures and sound files into clips of 16-bit samples, and throws
 * std::runtime_error when a file cannot be opened or yields nothing. stb_image hands over pictures
 * whole, while libsndfile is read block by block until it has no more.
 */
#include "engine/desktop/FileDecoder.h"

#include <sndfile.h>
#include <stb/stb_image.h>

#include <stdexcept>

namespace Galeborne {

TexturePtr FileDecoder::DecodeTexture(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The file's own channel count does not matter, as STBI_rgb_alpha makes every pixel four
    // bytes.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(file.c_str(), &width, &height, &channels, STBI_rgb_alpha), stbi_image_free);
    if (!pixels) throw std::runtime_error("it is no readable picture");
    TexturePtr texture = TextureFromRows(pixels.get(), width, height);
    texture->Name = file.stem().string();
    return texture;
}

TexturePtr FileDecoder::TextureFromRows(const uint8_t* rgba, int width, int height) {
    TexturePtr texture = Texture::Create({.Width = width, .Height = height, .Mipmaps = true});
    const std::span<uint8_t> bytes = texture->EditBytes();
    const size_t rowSize = size_t{4} * width;
    // Turns the picture upside down: of 4 rows, row 0 lands in row 3.
    for (int row = 0; row < height; ++row)
        std::copy_n(rgba + row * rowSize, rowSize, &bytes[(height - 1 - row) * rowSize]);
    return texture;
}

SoundClipPtr FileDecoder::DecodeSound(const std::filesystem::path& file) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open(file.c_str(), SFM_READ, &info), sf_close);
    if (!sound) throw std::runtime_error(sf_strerror(nullptr));
    if (info.channels > 2) throw std::runtime_error("only mono and stereo sounds can be played");

    // Read as floats, and to the end: lossy formats overshoot full scale, and may only estimate their length.
    std::vector<int16_t> samples;
    std::array<float, 8192> block{};
    // The count is of single values, not frames; 8192 divides by two, so no stereo pair is split.
    // A negative count would pass as true, hence the floor of 0, which ends the loop.
    while (const sf_count_t count = std::max<sf_count_t>(sf_read_float(sound.get(), block.data(), block.size()), 0))
        for (const float sample : std::span(block.data(), count))
            samples.push_back(static_cast<int16_t>(Math::Clamp(sample, -1, 1) * 32767));
    if (samples.empty()) throw std::runtime_error("it holds no sound");
    samples.shrink_to_fit();
    return std::make_shared<SoundClip>(std::move(samples), info.channels, info.samplerate);
}

}
