/*
 * Plays sinking explosions from a pool that is filled once, so that no entities are created when a
 * ship goes down. OnCreate instantiates the template for each slot and hides it; Play claims a
 * slot, moves it to the wreck and starts its emitters. OnLateFrame hides a slot and frees it for
 * the next claim when its time is up or nobody watches any more.
 */
#include "presentation/ShipSinkingBurst.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ParticleEmitter.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Presentation {

namespace {

constexpr double MobileShare = 0.6;

void ThinOut(ParticleSettings& settings) {
    // Rounds up so that small bursts survive: 18 becomes 11, and the single flash particle stays
    // 1.
    const auto reduced = [](int count) { return std::max(1, Math::CeilToInt(count * MobileShare)); };
    settings.MaxParticles = reduced(settings.MaxParticles);
    settings.RatePerSecond *= static_cast<float>(MobileShare);
    for (ParticleBurst& burst : settings.Bursts) burst.Count = reduced(burst.Count);
}

}

void ShipSinkingBurst::Install() {
    if (!Engine::IsHeadless() && Scene::HasTemplate(ResourcePath))
        Scene::EnsureService<ShipSinkingBurst>("Pooled ship sinking bursts");
}

void ShipSinkingBurst::Play(const Vec3& position, std::string_view map, Entity* observer, bool local) {
    ShipSinkingBurst* instance = Scene::First<ShipSinkingBurst>();
    if (!instance || !observer || map != World::MapWorldManager::CurrentMapId()) return;
    Slot* slot = instance->slots.Claim(local);
    if (!slot) return;
    // The local slot may still be playing an earlier burst, whose particles would otherwise jump
    // to the new place.
    Hide(*slot);
    // A new Sinking also takes the current time as its start, which restarts the slot's clock.
    slot->Wreck = {position, std::string(map), observer};
    slot->Root->SetPose(position + Axis::Up * VerticalOffset, Quat());
    slot->Root->SetActive(true);
    for (ParticleEmitter* system : slot->Systems) system->Play();
}

ShipSinkingBurst::ShipSinkingBurst() : slots(Engine::IsMobile() ? MobileCapacity : DesktopCapacity) {}

void ShipSinkingBurst::OnCreate() {
    for (int index = 0; Slot & slot : slots.All) {
        slot.Root = Scene::Instantiate(ResourcePath);
        slot.Root->SetParent(&Owner());
        slot.Root->SetName(fmt::format("Sinking burst slot {}", index++));
        for (ParticleEmitter* system : slot.Root->GetAllInChildren<ParticleEmitter>(Inactive::Include)) {
            // Done once for each instance, because the reduction adds up: a second pass would take
            // 40 particles to 24 and then to 15.
            if (Engine::IsMobile()) ThinOut(system->Settings);
            slot.Systems.emplace_back(system);
        }
        Hide(slot);
    }
}

void ShipSinkingBurst::OnLateFrame() {
    for (Slot& slot : slots.All) {
        if (!slot.Active || (slot.Wreck.Elapsed() < Lifetime && slot.Wreck.IsWatched())) continue;
        Hide(slot);
        slot.Active = false;
        slot.Wreck.Observer = nullptr;
    }
}

void ShipSinkingBurst::Hide(Slot& slot) {
    for (ParticleEmitter* system : slot.Systems) system->StopAndClear();
    slot.Root->SetActive(false);
}

}
