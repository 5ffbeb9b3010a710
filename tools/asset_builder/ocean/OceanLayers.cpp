#include "asset_builder/ocean/OceanLayers.h"

#include "engine/core/Random.h"

#include <stb/stb_image_write.h>

#include <stdexcept>
#include <vector>

namespace Galeborne::AssetBuilder {

namespace {

constexpr int Size = 256;
constexpr float Tau = 2 * Math::Pi;

using Tile = std::vector<Vec3>;

struct Spectrum {
    /// Waves across the tile.
    float Longest, Shortest;
    /// Degrees from east, and the scatter to either side.
    float Heading, Spread;
    /// Standard deviations of the stored channels.
    float Slope, Height;
};

constexpr Spectrum Spectra[] = {
    {3, 12, 35, 40, 0.075f, 0.14f},
    {8, 30, 115, 45, 0.095f, 0.085f},
    {10, 36, 75, 55, 0.075f, 0.03f},
};

Vec2 PlaceOf(size_t texel) {
    return Vec2(texel % Size, texel / Size) / float(Size);
}

Tile BuildWaves(const Spectrum& spectrum, RandomStream& random) {
    constexpr int WaveCount = 70;
    Tile tile(size_t{Size} * Size);
    for (int wave = 0; wave < WaveCount; ++wave) {
        const float frequency = spectrum.Longest * std::pow(spectrum.Shortest / spectrum.Longest, random.Value());
        const float heading = Math::Radians(spectrum.Heading + random.Float(-spectrum.Spread, spectrum.Spread));
        const Vec2 cycles = glm::round(Vec2(std::cos(heading), std::sin(heading)) * frequency);
        const float phase = random.Float(0, Tau);
        for (size_t texel = 0; texel < tile.size(); ++texel) {
            // Crests are sharper than troughs.
            const float angle = Tau * glm::dot(cycles, PlaceOf(texel)) + phase;
            const float height = std::exp(std::sin(angle)) / frequency;
            tile[texel] += Vec3(cycles * (height * std::cos(angle)), height);
        }
    }

    Vec3 mean, variance;
    for (const Vec3& value : tile) mean += value / float(tile.size());
    for (const Vec3& value : tile) variance += (value - mean) * (value - mean) / float(tile.size());
    const float slopeGain = spectrum.Slope / std::sqrt((variance.x + variance.y) / 2);
    const Vec3 gain(slopeGain, slopeGain, spectrum.Height / std::sqrt(variance.z));
    for (Vec3& value : tile) value = (value - mean) * gain + 0.5f;
    return tile;
}

/// Bright along the borders between cells, as foam is. The waves bend the borders and tear gaps in them.
Tile BuildLace(const Tile& bending, const Tile& tearing, RandomStream& random) {
    constexpr int CellCount = 620;
    std::vector<Vec2> cells(CellCount);
    for (Vec2& cell : cells) cell = {random.Value(), random.Value()};
    Tile tile(size_t{Size} * Size);
    for (size_t texel = 0; texel < tile.size(); ++texel) {
        const Vec2 place = PlaceOf(texel) + Vec2(bending[texel].x, tearing[texel].z) * 0.045f;
        float nearest = 1, second = 1;
        for (const Vec2& cell : cells) {
            const float distance = Math::SquaredLength(glm::fract(cell - place + 0.5f) - 0.5f);
            second = std::min(second, std::max(nearest, distance));
            nearest = std::min(nearest, distance);
        }
        const float border = nearest / second, roundness = Math::Clamp01(nearest * CellCount * 1.6f);
        tile[texel] = Vec3(0.5f * border + 0.4f * roundness + 1.1f * (tearing[texel].y - 0.5f));
    }
    return tile;
}

}

void BuildOceanLayers(const std::filesystem::path& resourceFolder) {
    RandomStream random(11);
    std::vector<Tile> tiles;
    for (const Spectrum& spectrum : Spectra) tiles.push_back(BuildWaves(spectrum, random));
    tiles.push_back(BuildLace(tiles[2], tiles[1], random));

    std::vector<glm::u8vec3> pixels;
    for (const Tile& tile : tiles)
        for (const Vec3& value : tile) pixels.emplace_back(glm::round(glm::clamp(value, 0.0f, 1.0f) * 255.0f));

    const std::filesystem::path file = resourceFolder / "Pelagor/layers.png";
    std::filesystem::create_directories(file.parent_path());
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.c_str(), Size, Size * int(tiles.size()), 3, pixels.data(), 0))
        throw std::runtime_error("cannot write " + file.string());
}

}
