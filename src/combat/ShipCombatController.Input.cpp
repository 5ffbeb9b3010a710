/*
 * Turns mouse, touch and keyboard into a choice of target and orders to fire or cease. OnFrame
 * calls ReadTargetInput before ReadCombatInput, so a key pressed in the same frame acts on the
 * newly chosen target. Click and tap both end in SelectAt, where a second quick selection of the
 * same hostile target becomes an attack. The unfinished gesture lives in `pointer`, which
 * ForgetPointer resets as a whole.
 */
#include "combat/ShipCombatController.h"
#include "combat/BoardingController.h"
#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "presentation/DeveloperTestHud.h"
#include "ui/hud/BattleHud.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"

namespace Galeborne::Combat {
namespace {

using namespace UI;

constexpr float PickDistance = 1000;

bool GameplayBlocked() {
    return SettingsHud::BlocksGameplay() || Presentation::DeveloperTestHud::IsOpen();
}

/// How far a finger may slide, in pixels, and still tap.
float TapTolerance() {
    // A height of 1080 gives 19.44; below about 667 the floor of 12 holds, above 2000 the ceiling
    // of 36.
    return std::clamp(0.018f * Screen::SafeArea().height, 12.f, 36.f);
}

}

void ShipCombatController::ReadTargetInput() {
    if (GameplayBlocked() || !Scene::HasFocus() || !inputCamera) return ForgetPointer();
    if (Engine::IsMobile()) return ReadTapInput();
    if (!Input::Pressed(MouseButton::Left)) return;
    if (BattleHud::BlocksTargeting())
        ForgetPointer();
    else
        SelectAt(Input::Pointer());
}

void ShipCombatController::ReadTapInput() {
    const auto touches = Input::Touches();
    if (touches.empty()) {
        // Only the finger is dropped: no finger is down between two taps, and a full reset would
        // lose the first half of a double selection.
        pointer.targetTouchFinger = -1;
        return;
    }
    if (touches.size() > 1 || BattleHud::BlocksWorldInput()) return ForgetPointer();

    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::Began) {
        pointer.targetTouchFinger = touch.finger;
        pointer.targetTouchStart = touch.position;
        pointer.targetTouchStartTime = Clock::UnscaledTime();
    }
    // After a reset the finger is -1, so the rest of that touch is ignored until a new one begins.
    if (touch.finger != pointer.targetTouchFinger) return;

    const bool stillATap = touch.phase != TouchPhase::Cancelled &&
                           glm::distance(touch.position, pointer.targetTouchStart) <= TapTolerance() &&
                           Clock::UnscaledTime() - pointer.targetTouchStartTime <= MaximumTapDuration;
    if (!stillATap) return ForgetPointer();
    if (touch.phase != TouchPhase::Ended) return;
    pointer.targetTouchFinger = -1;
    SelectAt(touch.position);
}

void ShipCombatController::ForgetPointer() {
    pointer = {};
}

Damageable* ShipCombatController::PickTarget(Vec2 screenPoint) const {
    for (const RayHit& hit : Physics::RaycastAll(inputCamera->RayThrough(screenPoint), PickDistance)) {
        auto* target = hit.collider->Owner().GetInParents<Damageable>();
        // Availability must be checked first, as it also turns away the null of a hit without a
        // Damageable. Hits that fail are passed over and do not shield a target later in the list.
        if (IsTargetAvailableOnCurrentMap(target) && &target->Owner() != &Owner() && CanTarget(*target)) return target;
    }
    return nullptr;
}

void ShipCombatController::SelectAt(Vec2 screenPoint) {
    Damageable* target = PickTarget(screenPoint);
    if (!target) return ForgetPointer();

    const float now = Clock::UnscaledTime();
    // Selections at 10.0 and 10.3 s attack; with the second at 10.4 the window of 0.35 has passed
    // and it only selects.
    const bool doubleSelection = target == CurrentTarget() && target == pointer.lastPointerTarget.Get() &&
                                 now - pointer.lastPointerSelectionTime <= DoubleSelectionWindow;
    pointer.lastPointerSelectionTime = now;
    // Forgetting the target after a pair makes a third quick click the start of a new one.
    pointer.lastPointerTarget = doubleSelection ? nullptr : target;
    if (!doubleSelection)
        SetTarget(target);
    else if (IsHostileTarget(*target))
        StartAttack();
}

void ShipCombatController::ReadCombatInput() {
    if (!Input::AnyKeyPressed()) return;
    if (GameplayBlocked() || ModalPanelCoordinator::HasOtherOpen(Owner()) || BattleHud::BlocksCombatKeyboard()) return;

    if (Shortcuts::Pressed(GameAction::Attack) || Shortcuts::Pressed(Key::Space))
        StartAttack();
    else if (Shortcuts::Pressed(GameAction::Stop))
        StopAttack();
    if (Shortcuts::Pressed(GameAction::Board)) Owner().Ensure<BoardingController>().TryStartBoarding();
    // Escape is asked for only while there is a target to clear.
    if (currentTarget && Shortcuts::TakeEscape()) ClearTarget();
}

}
