/*
 * Replaces the dragon's live skin with a plain mesh that is baked from it again and again.
 * Initialize does the first bake, builds the surface under the display root, and fits it by size,
 * heading and height. OnLateFrame then refreshes the same mesh at a capped rate. The heading step
 * also finds the head bone that MouthPosition needs, so Initialize has to run first; until then
 * MouthPosition returns its fallback.
 */
#include "presentation/DragonFlightVisual.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SkinnedVisual.h"

namespace Galeborne::Presentation {

namespace {

/// The diagonal of the dragon's bounds, and how high its middle flies.
constexpr float Span = 8.5f;
constexpr float FlightHeight = 2.7f;
constexpr float MouthReach = 0.35f;
constexpr Color Scales{0.72f, 0.17f, 0.10f};

// One vertex with a tint other than white is enough to count the mesh as painted.
bool IsPainted(const Mesh* mesh) {
    return mesh && std::ranges::any_of(mesh->Data().Vertices,
                                       [](const Vertex& vertex) { return vertex.Tint != Colors::White; });
}

/// The model's own colours, whether a texture or its vertices hold them; red for a model without any.
MaterialPtr OpaqueMaterial(const SkinnedVisual& skin) {
    const TexturePtr texture = skin.MainMaterial() ? skin.MainMaterial()->BaseTexture : nullptr;
    MaterialPtr material = Material::Lit(texture || IsPainted(skin.Shape.get()) ? Colors::White : Scales);
    material->Name = "Dragon Opaque Material";
    material->BaseTexture = texture;
    material->TwoSided = true;
    return material;
}

}

void DragonFlightVisual::Initialize(SkinnedVisual& skin, Entity& displayRoot) {
    source = &skin;
    mesh = Mesh::Create("Dragon Flight Mesh");
    mesh->ChangesOften = true;
    skin.ForcedOff = true;
    skin.Bake(*mesh);

    surfaceTransform = &Scene::Create("Dragon Flight Surface", &displayRoot);
    auto& surface = surfaceTransform->Add<MeshVisual>();
    surface.Shape = mesh;
    // Every section shares one material, so the mesh needs a first bake before its sections can be
    // counted.
    surface.Materials.assign(mesh->SectionCount(), OpaqueMaterial(skin));
    surface.CastsShadows = surface.ReceivesShadows = false;

    const Bounds bounds = mesh->LocalBounds();
    // A model whose diagonal is 17 gets scale 0.5. The lower limit of 0.01 keeps an empty mesh
    // from dividing by zero. The bounds come from the first baked pose, so later poses don't
    // change the size.
    const float scale = Span / std::max(0.01f, glm::length(bounds.Size()));
    const Quat rotation =
        FlightHeadingCorrection(skin, displayRoot) * glm::inverse(displayRoot.Rotation()) * skin.Owner().Rotation();
    surfaceTransform->SetLocalRotation(rotation);
    // Subtracting the scaled and turned centre puts the middle of the bounds, rather than the
    // model's origin, at the flight height.
    surfaceTransform->SetLocalPosition(Axis::Up * FlightHeight - rotation * (bounds.Center() * scale));
    surfaceTransform->SetLocalScale(Vec3(scale));
}

Quat DragonFlightVisual::FlightHeadingCorrection(const SkinnedVisual& skin, const Entity& displayRoot) {
    const Entity* tail = nullptr;
    for (Entity* bone : skin.Bones) {
        if (bone && bone->Name().ends_with("Head_2")) mouth = bone;
        if (bone && bone->Name().ends_with("Tail_0")) tail = bone;
    }
    if (!mouth || !tail) return {};
    // Tail to head in the display root's space, flattened below so that only the turn about the
    // vertical axis is corrected.
    const Vec3 heading = displayRoot.ToLocal(mouth->Position()) - displayRoot.ToLocal(tail->Position());
    return Math::AngleAxis(Math::SignedAngle(Math::Flat(heading), Axis::Forward), Axis::Up);
}

Vec3 DragonFlightVisual::MouthPosition(const Vec3& fallback) const {
    if (!mouth || !source || !surfaceTransform) return fallback;
    // The bone moves with the source skin, not with the surface. Its position is therefore taken
    // into the skin's local space and sent out again through the surface's turn, scale and height.
    return surfaceTransform->ToWorld(source->Owner().ToLocal(mouth->Position())) +
           surfaceTransform->Parent()->Forward() * MouthReach;
}

void DragonFlightVisual::OnLateFrame() {
    if (!source || Clock::PreciseUnscaledTime() < nextFrame) return;
    // At most 15 bakes a second on mobile (about 67 ms apart) and 24 elsewhere (about 42 ms).
    nextFrame = Clock::PreciseUnscaledTime() + 1.0 / (Engine::IsMobile() ? 15 : 24);
    source->Bake(*mesh);
}

}
