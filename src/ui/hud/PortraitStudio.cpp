/*
 * Takes one orthographic picture of a ship without moving the ship or changing its materials.
 * Photograph copies the model's active meshes under a temporary studio entity, measures the
 * copies, aims a camera at them and renders into the given texture. Copies and camera are children
 * of the studio, so destroying it clears them all away.
 */
#include "ui/hud/PortraitStudio.h"

#include "engine/core/Scene.h"
#include "engine/core/ScopeGuard.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SkinnedVisual.h"

namespace Galeborne::UI {
namespace {

constexpr int StudioLayer = 31;
constexpr Vec3 StudioPosition{10000, 10000, 10000};
constexpr Vec3 CameraOffset{7, 11, -13};
constexpr Color Backdrop{0.16f, 0.5f, 0.58f, 1}; // The sea's, against which black sails show.
constexpr float SmallestHalfSize = 0.1f;
constexpr float Margin = 1.08f;

MaterialPtr UnlitCopy(const MaterialPtr& source) {
    if (!source) return nullptr;
    // The source material may be shared with the ship in the world, so the shading is changed on a
    // copy.
    auto copy = std::make_shared<Material>(*source);
    copy->Shade = Shading::Unlit;
    copy->TwoSided = true;
    return copy;
}

/// Null for lines, sprites, texts and particles, which are no part of a ship's body.
MeshPtr ShapeOf(const Renderer& renderer) {
    if (const auto* rigid = dynamic_cast<const MeshVisual*>(&renderer)) return rigid->Shape;
    const auto* skinned = dynamic_cast<const SkinnedVisual*>(&renderer);
    if (!skinned || !skinned->Shape) return nullptr;
    auto posed = std::make_shared<Mesh>();
    skinned->Bake(*posed);
    return posed;
}

void CopyInto(Entity& studio, const Renderer& source, MeshPtr shape, const Entity& ship) {
    const Entity& part = source.Owner();
    Entity& copy = Scene::Create("Portrait mesh", &studio);
    copy.SetLayer(StudioLayer);
    // The pose is taken relative to the ship and set under a studio that is not turned, which
    // cancels the heading: a part yawed 120 degrees on a ship yawed 90 stands at 30 here.
    copy.SetLocalPosition(ship.ToLocal(part.Position()));
    copy.SetLocalRotation(glm::inverse(ship.Rotation()) * part.Rotation());
    copy.SetLocalScale(part.WorldScale() / ship.WorldScale());

    auto& visual = copy.Add<MeshVisual>();
    visual.Shape = std::move(shape);
    visual.Tint = source.Tint;
    visual.CastsShadows = visual.ReceivesShadows = false;
    for (const MaterialPtr& material : source.Materials) visual.Materials.push_back(UnlitCopy(material));
}

Camera& AimCamera(Entity& studio, const Bounds& subject) {
    Entity& rig = Scene::Create("Portrait camera", &studio);
    rig.SetPose(subject.Center() + CameraOffset, Math::LookRotation(-CameraOffset));
    // Measured along the camera's own axes, as depth has no effect on an orthographic size.
    // Extents of 4 and 2.5 give 4 * 1.08 = 4.32.
    const Vec3 seen = subject.Transformed(glm::inverse(rig.WorldMatrix())).Extents();

    auto& camera = rig.Add<Camera>();
    camera.SetEnabled(false);
    camera.Orthographic = true;
    camera.OrthographicSize = std::max({seen.x, seen.y, SmallestHalfSize}) * Margin;
    camera.Aspect = 1;
    camera.NearPlane = 0.1f;
    camera.FarPlane = 100;
    camera.Background = Backdrop;
    camera.VisibleLayers = LayerBit(StudioLayer);
    camera.PostProcessing = false;
    return camera;
}

}

void PortraitStudio::Photograph(const Entity& ship, const Entity& model, const TexturePtr& picture) {
    Entity& studio = Scene::Create("Target portrait studio");
    // Runs on leaving the function, so after the camera has rendered.
    const ScopeGuard strike([&studio] { studio.DestroyNow(); });
    studio.SetPosition(StudioPosition);

    for (const Renderer* renderer : model.GetAllInChildren<Renderer>())
        if (MeshPtr shape = renderer->IsActive() ? ShapeOf(*renderer) : nullptr)
            CopyInto(studio, *renderer, std::move(shape), ship);

    // Without a mesh the box has no size, and SmallestHalfSize then keeps the camera's size above
    // zero.
    const Bounds subject = CombinedWorldBounds(studio).value_or(Bounds{StudioPosition, StudioPosition});
    AimCamera(studio, subject).RenderInto(picture);
}

}
