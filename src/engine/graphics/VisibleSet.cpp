/*
 * Gathers what a camera draws in one walk over the scene's renderers. Those that pass the switches
 * and the layer mask are tested against the view and the sun's volume, then split into an item for
 * each drawable section.
 */
#include "engine/graphics/VisibleSet.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"

#include <tuple>

namespace Galeborne {

namespace {

template <class Key>
void SortBy(std::vector<DrawItem>& items, Key key) {
    // Stable, so items with equal keys keep the order they were collected in.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
}

}

VisibleSet VisibleSet::Collect(const Camera& camera, const std::optional<Mat4>& shadowVolume) {
    const Frustum view(camera.ProjectionMatrix() * camera.ViewMatrix());
    // The identity matrix is a mere filler: `casts` checks shadowVolume before it looks at this
    // frustum.
    const Frustum sunlit(shadowVolume.value_or(Mat4(1)));
    const Vec3 eye = camera.Owner().Position();

    VisibleSet set;
    for (Renderer* renderer : Scene::All<Renderer>()) {
        if (!renderer->IsEnabled() || renderer->ForcedOff) continue;
        if ((camera.VisibleLayers & LayerBit(renderer->Owner().Layer())) == 0) continue;
        const Bounds bounds = renderer->WorldBounds();
        const bool seen = view.Touches(bounds);
        const bool casts = shadowVolume && renderer->CastsShadows && sunlit.Touches(bounds);
        // A caster outside the view still needs its geometry, as its shadow may fall inside.
        const Mesh* mesh = seen || casts ? renderer->Geometry(camera) : nullptr;
        if (!mesh) continue;

        const Mat4 world = renderer->GeometryToWorld();
        // Section i takes material i, and a surplus of either is skipped.
        for (size_t i = 0; i < std::min(mesh->SectionCount(), renderer->Materials.size()); ++i) {
            const Material* material = renderer->Materials[i].get();
            if (!material || mesh->Section(i).IndexCount == 0) continue;
            const DrawItem item{renderer, mesh, mesh->Section(i), material, world, glm::distance(eye, bounds.Center())};
            if (seen) (material->Queue < DrawQueue::FirstTransparent ? set.Opaque : set.Transparent).push_back(item);
            if (casts && material->Blend == Blending::Opaque) set.ShadowCasters.push_back(item);
        }
    }
    SortBy(set.Opaque, [](const DrawItem& item) { return std::tuple(item.Surface->Queue, item.Distance); });
    // The negated distance puts far items first, so nearer ones blend over them: distances 10 and
    // 4 sort as -10, -4.
    SortBy(set.Transparent, [](const DrawItem& item) {
        return std::tuple(item.Source->SortingOrder, item.Surface->Queue, -item.Distance);
    });
    return set;
}

}
