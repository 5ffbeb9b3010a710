/*
 * Shows the current map's island models, except in headless runs, and draws the disc for the
 * minimap. OnFrame compares the current map with visualMap and calls RebuildVisuals on a change,
 * which hides the old map's models and then builds or reuses the new map's. Models of visited maps
 * stay in visualCache, switched off, so a return builds nothing.
 */
#include "world/IslandWorldSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Renderer.h"
#include "world/MapWorldManager.h"

namespace Galeborne::World {

namespace {

constexpr float IslandBaseHeight = -0.6f;
constexpr int SilhouetteSize = 64;

TexturePtr MakeSilhouette() {
    constexpr float Middle = SilhouetteSize / 2.0f;
    TexturePtr texture = Texture::Create(SilhouetteSize, SilhouetteSize);
    texture->Name = "Island navigation silhouette";
    for (int y = 0; y < SilhouetteSize; ++y) {
        for (int x = 0; x < SilhouetteSize; ++x) {
            // Measured at the pixel's centre. Radius 1 lies 31 pixels from the middle, and alpha
            // is full from about 30.5 pixels inwards, which leaves a soft edge half a pixel wide.
            const float radius = glm::length(Vec2(x, y) + 0.5f - Middle) / (Middle - 1);
            texture->SetPixel(x, y, Colors::White.WithAlpha(Math::Clamp01((1 - radius) * SilhouetteSize)));
        }
    }
    return texture;
}

/// Scales the model to the island's size, centred on its parent and resting on it.
void Fit(Entity& model, const Bounds& bounds, const IslandDefinition& island) {
    // The lower limit keeps a model without width or depth from causing a division by zero.
    const Vec3 size = glm::max(bounds.Size(), 0.001f);
    // The smaller ratio keeps the proportions and fits both sides: a 10 by 20 model on a 40 by 60
    // island grows by 3, to 30 by 60.
    const float factor = std::min(island.Width / size.x, island.Depth / size.z);
    const Vec3 foot(bounds.Center().x, bounds.min.y, bounds.Center().z);
    model.SetLocalScale(model.LocalScale() * factor);
    model.SetLocalPosition(model.LocalPosition() - foot * factor);
}

}

void IslandWorldSystem::Create() {
    Scene::EnsureService<IslandWorldSystem>("Island World System");
}

const TexturePtr& IslandWorldSystem::MinimapSilhouette() {
    static const TexturePtr navigationSilhouette = MakeSilhouette();
    return navigationSilhouette;
}

void IslandWorldSystem::OnFrame() {
    if (Engine::IsHeadless()) return;
    if (const std::string mapId = MapWorldManager::CurrentMapId(); mapId != visualMap) RebuildVisuals(mapId);
}

void IslandWorldSystem::RebuildVisuals(const std::string& mapId) {
    // A map without an entry gets an empty list here, so the first call hides nothing.
    for (const Handle<Entity>& visual : visualCache[visualMap]) visual->SetActive(false);
    visualMap = mapId;

    // The entry stays even when no model could be built, so a failed load is not tried again on
    // the next visit.
    const auto [entry, firstVisit] = visualCache.try_emplace(mapId);
    std::vector<Handle<Entity>>& visuals = entry->second;
    if (firstVisit) {
        for (const IslandDefinition& island : ForMap(mapId))
            if (Entity* visual = BuildVisual(island)) visuals.emplace_back(visual);
    }
    for (const Handle<Entity>& visual : visuals) visual->SetActive(true);
}

// Returns null after logging when the model or its renderers are missing; the caller then skips
// that island and goes on with the rest.
Entity* IslandWorldSystem::BuildVisual(const IslandDefinition& island) {
    const ModelPtr source = Assets::LoadModel(island.Resource);
    if (!source) {
        Log::Error("Island model missing: {}", island.Resource);
        return nullptr;
    }

    Entity& visual = Scene::Create(island.Name, &Owner());
    Entity& model = source->Instantiate(&visual);
    model.SetName("Island 3D Model");
    const std::optional<Bounds> bounds = CombinedWorldBounds(model);
    if (!bounds) {
        Log::Error("Island model has no renderer: {}", island.Resource);
        visual.Destroy();
        return nullptr;
    }

    // Has to come before SetPose: it takes world bounds off a local position, which would not
    // match once the parent is moved and turned.
    Fit(model, *bounds, island);
    for (Entity* part : visual.Descendants()) part->SetLayer(SceneryLayer);
    visual.SetPose({island.Position.x, IslandBaseHeight, island.Position.y}, Math::Euler(0, island.Rotation, 0));
    return &visual;
}

}
