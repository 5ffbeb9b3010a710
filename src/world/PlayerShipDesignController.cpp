/*
 * Swaps the model under the captain's ship between its default one and an unlocked design, and
 * remembers the runtime model so that the next swap can remove it. Apply goes through CreateVisual
 * for the new model, and ShowDefault undoes the swap. CreateVisual touches none of the remembered
 * state, so it can dress another parent entity too.
 */
#include "world/PlayerShipDesignController.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Log.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "quests/QuestManager.h"
#include "world/PlayerShipVisualMotion.h"
#include "world/ShipRenderDistanceOptimizer.h"
#include "world/ShipVisualAlignment.h"

namespace Galeborne::World {

bool PlayerShipDesignController::Apply(const ShipDesignDefinition& design) {
    const auto* progression = Owner().Get<Combat::PlayerProgression>();
    const auto* quests = Owner().Get<Quests::QuestManager>();
    // A missing component counts as zero, so a ship without them is judged like a captain with no
    // experience and no confirmed quest.
    if (!ShipDesignCatalog::IsUnlocked(design, progression ? progression->TotalExperience() : 0,
                                       quests ? quests->ConfirmedStoryQuestIndex() : 0))
        return false;
    // Asking for the design already worn succeeds without rebuilding it. A blank id changes
    // nothing and reports whether a design is being worn, so it gives false on the default model.
    if (Text::IsBlank(design.Id) || design.Id == currentDesignId) return !currentDesignId.empty();

    // The old model goes only once the new one stands, so that a failure never leaves the ship invisible.
    Entity* visual = CreateVisual(Owner(), design, "PlayerDesign_" + design.Id);
    if (!visual) return false;
    if (runtimeVisual) runtimeVisual->Destroy();
    if (Entity* original = FindDefaultModel()) original->SetActive(false);

    PlayerShipVisualMotion::Attach(*visual);
    runtimeVisual = visual;
    currentDesignId = design.Id;
    Log::Info("Oyuncu gemi tasarımı etkinleştirildi: {}", design.DisplayName);
    return true;
}

void PlayerShipDesignController::ShowDefault() {
    if (runtimeVisual) runtimeVisual->Destroy();
    runtimeVisual = nullptr;
    currentDesignId.clear();
    if (Entity* original = FindDefaultModel()) original->SetActive(true);
}

Entity* PlayerShipDesignController::CreateVisual(Entity& parent, const ShipDesignDefinition& design,
                                                 std::string_view runtimeName) {
    const ModelPtr model = Assets::LoadModel(design.ResourcePath);
    if (!model) {
        Log::Error("Gemi tasarımı yüklenemedi: {}", design.ResourcePath);
        return nullptr;
    }

    Entity& visual = model->Instantiate(&parent);
    visual.SetName(std::string(runtimeName));
    if (!ShipVisualAlignment::AlignForResource(visual, design.ResourcePath)) {
        visual.Destroy();
        Log::Error("Gemi tasarımında görünür mesh bulunamadı: {}", design.Id);
        return nullptr;
    }

    for (Renderer* renderer : visual.GetAllInChildren<Renderer>(Inactive::Include)) renderer->Tint = design.Tint;
    // The model is only for show: its colliders are switched off so that a change of design does
    // not change what the ship collides with.
    for (Collider* collider : visual.GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);
    ShipRenderDistanceOptimizer::Ensure(parent, &visual);
    return &visual;
}

Entity* PlayerShipDesignController::FindDefaultModel() const {
    // Apply names its runtime models with "PlayerDesign_", so this prefix does not pick one of
    // them.
    for (Entity* child : Owner().Children())
        if (Text::StartsWithIgnoreCase(child->Name(), "PlayerModel_")) return child;
    return nullptr;
}

}
