/*
 * Shows a sinking ship through copies of its meshes, so that the real renderers are not needed
 * afterwards. TryPlay turns down sinkings that nobody would see, lets Snapshot fill a slot, and
 * starts the burst only when that worked. OnLateFrame then moves the slot's root, and the copied
 * parts follow as its children. Roots, parts and baked meshes stay with their slot and are used
 * again by the next ship.
 */
#include "presentation/ShipSinkingEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SkinnedVisual.h"
#include "presentation/ShipSinkingBurst.h"

namespace Galeborne::Presentation {

namespace {

constexpr float ScreenMargin = 0.05f;
constexpr float LeastDepth = 4;
constexpr float HeelSeconds = 1.8f;
constexpr Vec3 FullHeel{8, 0, 32};

bool IsOnScreen(const Camera& camera, Vec3 point) {
    // The viewport runs from 0 to 1, so the margin accepts -0.05 to 1.05 on both axes. The depth
    // test is needed because a point behind the camera can project into that range too.
    const Vec3 seen = camera.ProjectToViewport(point);
    return seen.z > 0 && std::max(std::abs(seen.x - 0.5f), std::abs(seen.y - 0.5f)) <= 0.5f + ScreenMargin;
}

// CopyInto relies on this filter: whatever passes and is not skinned must be a MeshVisual, because
// it is cast without a check there.
bool CanCopy(const Renderer* source) {
    if (!source || !source->IsActive()) return false;
    if (const auto* skin = dynamic_cast<const SkinnedVisual*>(source)) return skin->Shape != nullptr;
    const auto* rigid = dynamic_cast<const MeshVisual*>(source);
    return rigid && rigid->Shape;
}

}

bool ShipSinkingEffect::TryPlay(const std::vector<Renderer*>& sources, Entity* owner, std::string_view map,
                                Entity* observer, bool local) {
    const Camera* camera = Camera::Main();
    if (Engine::IsHeadless() || !owner || !camera) return false;
    const Sinking wreck{owner->Position(), std::string(map), observer};
    if (!wreck.IsWatched() || !IsOnScreen(*camera, wreck.Origin)) return false;

    auto& instance = Scene::EnsureService<ShipSinkingEffect>("Bounded ship sinking visuals");
    if (!instance.Snapshot(sources, wreck, owner->Rotation(), local)) return false;
    // The burst has its own pool and may be refused there; the sinking copy still counts as
    // played.
    ShipSinkingBurst::Play(wreck.Origin, map, observer, local);
    return true;
}

bool ShipSinkingEffect::TryPlay(const std::vector<Handle<Renderer>>& sources, Entity* owner, std::string_view map,
                                Entity* observer, bool local) {
    return TryPlay(std::vector<Renderer*>(sources.begin(), sources.end()), owner, map, observer, local);
}

bool ShipSinkingEffect::Snapshot(const std::vector<Renderer*>& sources, const Sinking& wreck, Quat rotation,
                                 bool local) {
    std::vector<const Renderer*> copied;
    std::copy_if(sources.begin(), sources.end(), std::back_inserter(copied), CanCopy);
    // Tested before Claim, so that a ship without usable parts, or with too many, takes no slot
    // and uses up none of the frame's remote starts.
    if (copied.empty() || copied.size() > MaxParts) return false;
    Slot* slot = slots.Claim(local);
    if (!slot) return false;

    if (!slot->Root)
        slot->Root = &Scene::Create(fmt::format("Sinking mesh slot {}", slot - slots.All.data()), &Owner());
    // The root must stand at the wreck before the parts get their world poses; moved afterwards,
    // it would drag them along.
    slot->Root->SetPose(wreck.Origin, rotation);
    slot->Root->SetActive(true);
    // The list of parts never shrinks. After a ship of five parts, one of three leaves the last
    // two disabled, where they would otherwise show pieces of the old ship.
    for (const Part& part : slot->Parts) part.Visual->SetEnabled(false);
    slot->Parts.resize(std::max(slot->Parts.size(), copied.size()));
    float top = wreck.Origin.y;
    for (size_t i = 0; i < copied.size(); ++i) {
        CopyInto(slot->Parts[i], *slot->Root, *copied[i]);
        top = std::max(top, copied[i]->WorldBounds().max.y);
    }
    slot->Wreck = wreck;
    slot->Rotation = rotation;
    // The highest part ends at least 2 units below the origin: a top 5 above it gives a depth of
    // 7, and one 1.5 above it gets the minimum of 4.
    slot->Depth = std::max(LeastDepth, top - wreck.Origin.y + 2);
    return true;
}

void ShipSinkingEffect::CopyInto(Part& part, Entity& root, const Renderer& source) {
    if (!part.Visual) part.Visual = &Scene::Create("Shared ship mesh", &root).Add<MeshVisual>();
    MeshVisual& copy = *part.Visual;
    if (const auto* skin = dynamic_cast<const SkinnedVisual*>(&source)) {
        if (!part.Baked) part.Baked = Mesh::Create("Reusable sinking pose");
        // Freezes the current pose in a mesh owned by this part, since the source's bones may move
        // on. A rigid mesh has no pose and is shared instead.
        skin->Bake(*part.Baked);
        copy.Shape = part.Baked;
    } else {
        copy.Shape = static_cast<const MeshVisual&>(source).Shape;
    }
    copy.Materials = source.Materials;
    copy.Tint = source.Tint;
    copy.CastsShadows = copy.ReceivesShadows = false;
    copy.SetEnabled(true);

    const Entity& original = source.Owner();
    copy.Owner().SetPose(original.Position(), original.Rotation());
    // World scale can be used as local scale because the slot's root is never scaled here.
    copy.Owner().SetLocalScale(original.WorldScale());
    copy.Owner().SetLayer(original.Layer());
}

void ShipSinkingEffect::OnLateFrame() {
    for (Slot& slot : slots.All) {
        if (!slot.Active) continue;
        const float elapsed = slot.Wreck.Elapsed();
        if (elapsed >= Duration || !slot.Wreck.IsWatched()) {
            slot.Active = false;
            slot.Root->SetActive(false);
            continue;
        }
        const float progress = elapsed / Duration;
        // Both values come from the elapsed time, not from the last frame, so the frame rate does
        // not change the path. The squared progress starts slowly: halfway through, a depth of 7
        // has sunk 1.75. The heel eases in and is complete after 1.8 of the 2.6 seconds.
        slot.Root->SetPose(slot.Wreck.Origin - Axis::Up * (slot.Depth * progress * progress),
                           slot.Rotation * Math::Euler(FullHeel * Math::SmoothStep(0, 1, elapsed / HeelSeconds)));
    }
}

}
