#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>

namespace Galeborne {

class Entity;

/// A piece of behaviour on an entity. Override the callbacks that you need, in any access section.
/// `Owner()` is not available in a constructor: set up in `OnCreate`.
class Component : public Object {
public:
    /// Valid memory for as long as this component is, also after both were destroyed.
    Entity& Owner() const { return *owner; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an entity that is active in the hierarchy.
    bool IsActive() const { return active; }

    /// Removes this component alone, at the end of the frame.
    void Destroy();

    /// Calls the action after that much game time, unless the routine is stopped first.
    Routine CallAfter(double gameSeconds, std::function<void()> action);

protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled(other.enabled) {}

private:
    friend class Entity;
    friend class Scene;

    /// Inside the add, also on an inactive entity.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, later than the add and before the first frame callback.
    virtual void OnStart() {}
    // The defaults note that they were not overridden, so that the scene stops calling them.
    virtual void OnFrame() { wantsFrame = false; }
    virtual void OnLateFrame() { wantsLateFrame = false; }
    virtual void OnGui() { wantsGui = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// A component that belongs in a clone of its entity returns `std::make_shared<Itself>(*this)`.
    virtual std::shared_ptr<Component> Copy() const { return nullptr; }

    void RefreshActive();
    void DestroyNow();

    std::shared_ptr<Entity> owner;
    bool enabled = true;
    bool active = false;
    bool started = false;
    bool ending = false;
    bool wantsFrame = true;
    bool wantsLateFrame = true;
    bool wantsGui = true;
};

}
