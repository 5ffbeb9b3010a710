#include "asset_builder/ocean/OceanLayers.h"

#include "engine/core/Random.h"

#include <stb/stb_image_write.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace Galeborne::AssetBuilder {

namespace {

constexpr int Size = 512;
constexpr float Tau = 2 * Math::Pi;
/// The slope that is stored is the one in this direction.
constexpr Vec2 AwayFromSun{0.45f, 0.9f};

/// Slope, height and grain.
using Tile = std::vector<Vec3>;

struct Layer {
    /// Waves across the tile.
    float Longest, Shortest;
    /// Degrees from east, and the scatter to either side.
    float Heading, Spread;
    /// Bubbles of foam across the tile.
    int Bubbles;
    /// Standard deviations of the stored channels.
    Vec3 Strength;
};

constexpr Layer Layers[] = {
    {3, 56, 62, 44, 34, {0.095f, 0.1f, 0.1f}},
    {8, 96, 108, 50, 84, {0.095f, 0.07f, 0.15f}},
};

Vec2 PlaceOf(size_t texel) {
    return Vec2(texel % Size, texel / Size) / float(Size);
}

void AddWaves(Tile& tile, const Layer& layer, RandomStream& random) {
    constexpr int WaveCount = 120;
    // Slope and height over one wave, whose crest is sharper than its trough.
    std::array<Vec2, Size> profile;
    for (int wave = 0; wave < WaveCount; ++wave) {
        const float frequency = layer.Longest * std::pow(layer.Shortest / layer.Longest, random.Value());
        const float heading = Math::Radians(layer.Heading + random.Float(-layer.Spread, layer.Spread));
        const glm::ivec2 cycles = glm::round(Vec2(std::cos(heading), std::sin(heading)) * frequency);
        const float phase = random.Float(0, Tau);
        for (int step = 0; step < Size; ++step) {
            const float angle = Tau * float(step) / Size + phase;
            const float height = std::exp(std::sin(angle)) / frequency;
            profile[step] = {-glm::dot(Vec2(cycles), AwayFromSun) * height * std::cos(angle), height};
        }
        for (size_t texel = 0; texel < tile.size(); ++texel)
            tile[texel] += Vec3(profile[(texel % Size * cycles.x + texel / Size * cycles.y) % Size], 0);
    }
}

/// Foam is thinnest in the middle of a bubble: the grain is the distance to the nearest one, in that bubble's radii.
void AddGrain(Tile& tile, int across, RandomStream& random) {
    std::vector<Vec3> bubbles(size_t(across) * across);
    for (Vec3& bubble : bubbles) bubble = {random.Value(), random.Value(), random.Float(0.6f, 1.3f)};
    for (size_t texel = 0; texel < tile.size(); ++texel) {
        const Vec2 place = PlaceOf(texel) * float(across);
        tile[texel].z = 1;
        for (int neighbour = 0; neighbour < 9; ++neighbour) {
            const glm::ivec2 cell = glm::ivec2(place) + glm::ivec2(neighbour % 3 - 1, neighbour / 3 - 1);
            const Vec3& bubble = bubbles[(cell.y + across) % across * across + (cell.x + across) % across];
            tile[texel].z = std::min(tile[texel].z, glm::distance(Vec2(cell) + Vec2(bubble), place) / bubble.z);
        }
    }
}

Tile BuildTile(const Layer& layer, RandomStream& random) {
    Tile tile(size_t{Size} * Size);
    AddWaves(tile, layer, random);
    AddGrain(tile, layer.Bubbles, random);

    glm::dvec3 mean, variance;
    for (const glm::dvec3 value : tile) mean += value / double(tile.size());
    for (const glm::dvec3 value : tile) variance += (value - mean) * (value - mean) / double(tile.size());
    for (Vec3& value : tile) value = (value - Vec3(mean)) * layer.Strength / Vec3(glm::sqrt(variance)) + 0.5f;
    return tile;
}

}

void BuildOceanLayers(const std::filesystem::path& resourceFolder) {
    RandomStream random(11);
    std::vector<Tile> tiles;
    for (const Layer& layer : Layers) tiles.push_back(BuildTile(layer, random));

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
