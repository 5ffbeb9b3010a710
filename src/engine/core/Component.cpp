/*
 * Turns the enabled flag, the entity's state and the end of life into callbacks. `RefreshActive`
 * compares what should hold with `active` and raises `OnEnable` or `OnDisable` just on a change.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Galeborne {

void Component::SetEnabled(bool value) {
    enabled = value;
    RefreshActive();
}

void Component::Destroy() {
    Scene::DestroyAtFrameEnd(*this);
}

Routine Component::CallAfter(double gameSeconds, std::function<void()> action) {
    co_await Delay::GameSeconds(gameSeconds);
    action();
}

void Component::RefreshActive() {
    const bool shouldBeActive = enabled && !ending && owner && owner->IsActive();
    if (active == shouldBeActive) return;
    active = shouldBeActive;
    Log::Guard([this] { active ? OnEnable() : OnDisable(); });
}

void Component::DestroyNow() {
    if (std::exchange(ending, true)) return;
    // With `ending` set this can only switch off, so `OnDisable` comes before `OnDestroy`.
    RefreshActive();
    Log::Guard([this] { OnDestroy(); });
    EndLife();
    std::erase_if(owner->components, [this](const auto& component) { return component.get() == this; });
    Scene::NoteDestroyed();
}

}
