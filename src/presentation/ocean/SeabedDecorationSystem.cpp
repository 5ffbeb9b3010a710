/*
 * Builds a flat mesh of translucent blobs for the current map and shows it through a single decal.
 * Both the start of the component and a map change lead to Rebuild, which takes the mesh from a
 * cache keyed by map id or has SeabedBuilder generate it. The builder seeds its random stream from
 * a hash of the id, so an added, removed or reordered draw moves everything drawn after it.
 */
#include "presentation/ocean/SeabedDecorationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/text/Text.h"
#include "presentation/ocean/Decal.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Presentation {

namespace {

constexpr int DecorationQueue = 2980;

/// Lays out one map's seabed. The order of the draws is the layout: braces keep it, function arguments would not.
class SeabedBuilder {
public:
    explicit SeabedBuilder(const std::string& mapId)
        : mapId(mapId), random(static_cast<uint32_t>(SeabedDecorationSystem::StableSeed(mapId))) {}

    MeshPtr Build() {
        // Sand goes in before the reefs, so its triangles come first in the index list.
        for (int i = 0; i < SeabedDecorationSystem::SandPatchCount; ++i)
            Add({FindOpenPoint(10), Uniform(8, 18), Uniform(5, 11), Uniform(0, 360),
                 Color{0.055f, 0.2f, 0.19f, Uniform(0.035f, 0.065f)}, 24});
        for (int i = 0; i < SeabedDecorationSystem::ReefPatchCount; ++i) AddReef();
        // The vertex data is moved out here, so a builder is good for one call of Build.
        return Mesh::Create("Runtime Seabed " + mapId, std::move(data));
    }

private:
    struct Blob {
        Vec3 Center;
        float RadiusX;
        float RadiusZ;
        float Rotation;
        Color Tint;
        int Segments;
    };

    float Uniform(float low, float high) { return low + (high - low) * static_cast<float>(random.Fraction()); }
    Vec3 PointWithin(float limit) { return Vec3{Uniform(-limit, limit), 0, Uniform(-limit, limit)}; }

    // Tries up to 32 points over the full area. If all of them are blocked, it settles for an
    // untested point at most 90 from the centre on each axis, which keeps the search finite on a
    // crowded map.
    Vec3 FindOpenPoint(float clearance) {
        for (int attempt = 0; attempt < 32; ++attempt) {
            const Vec3 point = PointWithin(SeabedDecorationSystem::PlacementLimit);
            if (!World::IslandWorldSystem::IsBlocked(point, mapId, clearance)) return point;
        }
        return PointWithin(90);
    }

    void AddReef() {
        const Vec3 center = FindOpenPoint(7);
        Add({center, Uniform(3.2f, 8.2f), Uniform(2.2f, 5.5f), Uniform(0, 360),
             Color{0.008f, 0.06f, 0.075f, Uniform(0.045f, 0.075f)}, 18});
        for (int satellites = random.Int(2, 5); satellites > 0; --satellites) {
            const float angle = Uniform(0, 2 * Math::Pi);
            // The square root spreads the satellites evenly over the disc. A draw of 0.25 gives
            // half the radius, 1.6, so a quarter of them fall in the inner circle that holds a
            // quarter of the area.
            const float distance = std::sqrt(Uniform(0, 1)) * 3.2f;
            Add({center + Vec3(std::cos(angle), 0, std::sin(angle)) * distance, Uniform(0.55f, 1.5f),
                 Uniform(0.38f, 0.95f), Uniform(0, 360), Color{0.008f, 0.045f, 0.055f, 0.075f}, 12});
        }
    }

    /// A fan whose triangles each draw their own rim, so that the outline is ragged; it fades out towards the rim.
    void Add(const Blob& blob) {
        const Quat turn = Math::AngleAxis(-blob.Rotation, Axis::Up);
        const auto addCorner = [&](Vec3 position, Color color) {
            // The index is taken before the vertex is added, so it names the vertex that follows.
            // No corner is shared: a sand blob of 24 segments has 72 vertices.
            data.Indices.push_back(static_cast<uint32_t>(data.Vertices.size()));
            data.Vertices.push_back({.Position = position, .Tint = color});
        };
        for (int segment = 0; segment < blob.Segments; ++segment) {
            addCorner(blob.Center, blob.Tint);
            for (const int step : {segment, segment + 1}) {
                const float angle = 2 * Math::Pi * float(step) / float(blob.Segments);
                const Vec3 rim(std::cos(angle) * blob.RadiusX, 0, std::sin(angle) * blob.RadiusZ);
                addCorner(blob.Center + turn * rim * Uniform(0.82f, 1.16f), blob.Tint.WithAlpha(0));
            }
        }
    }

    std::string mapId;
    RandomStream random;
    MeshData data;
};

}

void SeabedDecorationSystem::Install() {
    if (!Engine::IsHeadless()) Scene::EnsureService<SeabedDecorationSystem>("Seabed Decoration System");
}

// The unsigned hash wraps on overflow. The signed result is cast back to unsigned for the seed,
// which restores the same bits.
int32_t SeabedDecorationSystem::StableSeed(std::string_view text) {
    uint32_t hash = 0x811C9DC5;
    const auto mix = [&](uint32_t unit) { hash = (hash ^ unit) * 16777619; };
    for (const char32_t character : Text::Decode(text)) {
        // A character beyond 0xFFFF is mixed as two surrogates: 0x1F600 gives 0xD83D, then 0xDE00.
        if (character > 0xFFFF) mix(0xD800 + ((character - 0x10000) >> 10));
        mix(character > 0xFFFF ? 0xDC00 + (character & 0x3FF) : character);
    }
    return static_cast<int32_t>(hash);
}

void SeabedDecorationSystem::OnEnable() {
    World::MapWorldManager::MapChanged.Subscribe(this, &SeabedDecorationSystem::Rebuild);
}

void SeabedDecorationSystem::OnDisable() {
    World::MapWorldManager::MapChanged.Unsubscribe(this);
}

// The subscription reports later changes only, so the map that is already loaded is built here.
void SeabedDecorationSystem::OnStart() {
    Rebuild(World::MapWorldManager::CurrentMapId());
}

void SeabedDecorationSystem::Rebuild(const std::string& mapId) {
    // A blank id never equals the stored "1/1", so it passes this test and then finds its mesh in
    // the cache.
    if (visual && mapId == builtMap) return;
    builtMap = Text::IsBlank(mapId) ? "1/1" : mapId;
    if (!visual)
        visual = &CreateDecal("Static Seabed Silhouettes", Owner(), Axis::Up * SurfaceHeight,
                              "Runtime Seabed Decoration", DecorationQueue);
    // The lookup inserts an empty pointer for a new map, and the reference lets the next line fill
    // that same entry.
    MeshPtr& mesh = meshCache[builtMap];
    if (!mesh) mesh = SeabedBuilder(builtMap).Build();
    visual->Shape = mesh;
}

}
