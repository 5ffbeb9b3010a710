/*
 * Converts between world and screen points and builds the matrices for drawing. Projection goes
 * through the view and projection matrices, while RayThrough works backwards from the entity's
 * pose and the view's size.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Scene.h"
#include "engine/graphics/RenderPass.h"
#include "engine/graphics/Screen.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Galeborne {

Camera* Camera::Main() {
    for (Camera* camera : Scene::All<Camera>())
        if (camera->IsEnabled()) return camera;
    return nullptr;
}

Vec3 Camera::ProjectToScreen(const Vec3& worldPoint) const {
    return ProjectToViewport(worldPoint) * Vec3(Screen::Size(), 1);
}

Vec3 Camera::ProjectToViewport(const Vec3& worldPoint) const {
    const Vec4 seen = ViewMatrix() * Vec4(worldPoint, 1);
    const Vec4 clip = ProjectionMatrix() * seen;
    // In perspective, a point level with the camera has no place on the screen, and the division
    // below would fail.
    if (clip.w == 0) return Vec3(0);
    return {Vec2(clip) / clip.w * 0.5f + 0.5f, seen.z};
}

Ray Camera::RayThrough(Vec2 screenPoint) const {
    // Runs from -1 to 1 vertically and is widened by the aspect: the top right corner of 1280 by
    // 720 gives about (1.78, 1).
    const Vec2 offCenter = (screenPoint / Screen::Size() * 2.0f - 1.0f) * Vec2(ActiveAspect(), 1);
    const Vec3 position = Owner().Position();
    const Quat rotation = Owner().Rotation();
    if (Orthographic) return {position + rotation * Vec3(offCenter * OrthographicSize, 0), Owner().Forward()};
    // At one unit ahead, half the view's height is the tangent of half the angle, about 0.577 for
    // 60 degrees.
    return {position, glm::normalize(rotation * Vec3(offCenter * std::tan(Math::Radians(FieldOfView) / 2), 1))};
}

void Camera::RenderInto(const TexturePtr& target) {
    if (Rendering::Device && target && target->IsTarget()) Rendering::Device->RenderInto(*this, target);
}

Mat4 Camera::ViewMatrix() const {
    // Moves the camera to the origin, then undoes its rotation. The entity's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    if (!Orthographic) return glm::perspectiveLH_NO(Math::Radians(FieldOfView), ActiveAspect(), NearPlane, FarPlane);
    const float halfWidth = OrthographicSize * ActiveAspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, NearPlane, FarPlane);
}

float Camera::ActiveAspect() const {
    return Aspect.value_or(Screen::Size().x / Screen::Size().y);
}

}
