/*
 * Measures a model through its renderers, then sets its local scale, turn and position so that the
 * longer horizontal side is TargetLength and the bottom centre sits at the parent's origin. Align
 * uses the entity's name as the resource path.
 */
#include "world/ShipVisualAlignment.h"

#include "engine/core/Entity.h"
#include "engine/graphics/Renderer.h"
#include "world/rules/ShipModelHeading.h"

namespace Galeborne::World {

namespace {

std::optional<Bounds> BoundsInOwnSpace(Entity& model) {
    const Mat4 worldToModel = glm::inverse(model.WorldMatrix());
    std::optional<Bounds> joined;
    for (const Renderer* renderer : model.GetAllInChildren<Renderer>(Inactive::Include)) {
        const Bounds part = renderer->LocalBounds().Transformed(worldToModel * renderer->GeometryToWorld());
        if (joined)
            joined->Include(part);
        else
            joined = part;
    }
    return joined;
}

}

bool ShipVisualAlignment::AlignForResource(Entity& visual, std::string_view resourcePath) {
    visual.SetLocalPosition({});
    visual.SetLocalRotation(Quat(1, 0, 0, 0));
    visual.SetLocalScale(Vec3(1));

    const std::optional<Bounds> bounds = BoundsInOwnSpace(visual);
    if (!bounds) return false;
    const Vec3 size = bounds->Size();
    const float length = std::max(size.x, size.z);
    if (length <= 0.001f) return false;

    const float scale = TargetLength / length;
    // A model 10 long in x and 4 in z gets scale 0.48066 and yaw -90, or 90 when its path counts
    // as backwards.
    const float yaw = (size.z >= size.x ? 0.0f : -90.0f) + (ShipModelHeading::IsBackwards(resourcePath) ? 180.0f : 0);
    const Quat rotation = Math::Euler(0, yaw, 0);
    const Vec3 keel(bounds->Center().x, bounds->min.y, bounds->Center().z);
    visual.SetLocalScale(Vec3(scale));
    visual.SetLocalRotation(rotation);
    // Scale and rotation act before position, so the keel must be scaled and turned too before it
    // is cancelled.
    visual.SetLocalPosition(-(rotation * keel) * scale);
    return true;
}

bool ShipVisualAlignment::Align(Entity& visual) {
    return AlignForResource(visual, visual.Name());
}

}
