/*
 * Holds the camera at a fixed offset from a focus, which is the target ship or, while
 * freeCameraActive is set, a free point. Each late frame reads the keys first, so that a pan shows
 * at once, then sets the pose and the zoom; without a target nothing moves. SetFreeFocus enters
 * the free mode and RecenterOnTarget leaves it.
 */
#include "world/IsometricCameraController.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "social/ChatController.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::World {

namespace {

bool EitherHeld(Key letter, Key arrow) {
    return Input::Held(letter) || Input::Held(arrow);
}

}

IsometricCameraController* IsometricCameraController::OnMainCamera() {
    const Camera* camera = Camera::Main();
    return camera ? camera->Owner().Get<IsometricCameraController>() : nullptr;
}

float IsometricCameraController::NormalizedZoom() const {
    const Camera* camera = Owner().Get<Camera>();
    // The limits are passed in reverse because a narrow field of view is a close one. With limits
    // of 24 and 65, a field of 44.5 gives 0.5, which is also the answer without a camera.
    return camera ? Math::InverseLerp(maximumFieldOfView, minimumFieldOfView, camera->FieldOfView) : 0.5f;
}

void IsometricCameraController::SetNormalizedZoom(float value) {
    if (auto* camera = Owner().Get<Camera>())
        camera->FieldOfView = Math::Lerp(maximumFieldOfView, minimumFieldOfView, value);
}

void IsometricCameraController::RecenterOnTarget(bool immediate) {
    if (!target) return;
    freeCameraActive = false;
    freeFocusPoint = target->Position();
    // Otherwise only the mode changes, and the following frames glide back to the ship.
    if (immediate) ApplyPose(freeFocusPoint, false);
}

void IsometricCameraController::PanToWorldPoint(Vec3 worldPoint) {
    if (!target) return;
    SetFreeFocus(worldPoint);
    ApplyPose(freeFocusPoint, false);
}

Vec2 IsometricCameraController::KeyboardPanDirection(bool left, bool right, bool down, bool up) {
    // Opposite keys cancel out: left and right together give 0.
    return {int{right} - int{left}, int{up} - int{down}};
}

void IsometricCameraController::OnLateFrame() {
    if (!target) return;

    ReadFreeCameraKeys();
    ApplyPose(freeCameraActive ? freeFocusPoint : target->Position(), !freeCameraActive);
    if (auto* camera = Owner().Get<Camera>()) {
        camera->FieldOfView =
            Math::Clamp(camera->FieldOfView - Input::Wheel() * zoomSensitivity, minimumFieldOfView, maximumFieldOfView);
    }
}

void IsometricCameraController::ReadFreeCameraKeys() {
    if (!Scene::HasFocus() || !UI::Shortcuts::Allowed() || Social::ChatController::IsTyping() ||
        UI::SettingsHud::BlocksGameplay())
        return;
    if (UI::Shortcuts::Pressed(UI::GameAction::Recenter)) {
        RecenterOnTarget(false);
        return;
    }

    const Vec2 pan = KeyboardPanDirection(EitherHeld(Key::A, Key::Left), EitherHeld(Key::D, Key::Right),
                                          EitherHeld(Key::S, Key::Down), EitherHeld(Key::W, Key::Up));
    // Going on without a key held would switch to the free mode through SetFreeFocus.
    if (pan == Vec2(0)) return;

    // Flattened, so that the camera's downward tilt neither slows the pan nor gives it height.
    const Vec3 right = Math::Normalized(Math::Flat(Owner().Right()));
    const Vec3 forward = Math::Normalized(Math::Flat(Owner().Forward()));
    const float speed = freeCameraSpeed * (Input::ShiftHeld() ? fastMoveMultiplier : 1.0f);
    // A new pan starts at the ship and not at the point where an earlier one ended.
    const Vec3 from = freeCameraActive ? freeFocusPoint : target->Position();
    // Normalizing keeps diagonal pans from being faster. Unscaled time keeps the speed the same
    // when game time is slowed.
    SetFreeFocus(from + Math::Normalized(right * pan.x + forward * pan.y) * speed * Clock::UnscaledDeltaTime());
}

void IsometricCameraController::SetFreeFocus(Vec3 point) {
    freeCameraActive = true;
    freeFocusPoint = MapExtent::ClampHorizontal({point.x, target->Position().y, point.z}, MapExtent::HalfSize);
}

void IsometricCameraController::ApplyPose(Vec3 focus, bool smooth) {
    const Vec3 wanted = focus + offset;
    // The share of the remaining way covered in this frame, which makes the glide independent of
    // the frame rate: sharpness 7 over 0.1 seconds covers about half.
    const float fraction = 1 - std::exp(-followSharpness * Clock::DeltaTime());
    // The direction comes from the offset and not from the focus, so the angle holds while the
    // position lags behind.
    Owner().SetPose(smooth ? Math::Lerp(Owner().Position(), wanted, fraction) : wanted, Math::LookRotation(-offset));
}

}
