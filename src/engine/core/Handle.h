#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>

namespace Galeborne {

/// What entities and components share: a life that can end before their memory is freed.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() { EndLife(); }
    Object& operator=(const Object&) = delete;

    /// False once destroyed: the question to ask after every wait.
    bool IsAlive() const { return *life; }
    const std::shared_ptr<bool>& Life() const { return life; }

protected:
    Object() = default;
    /// A copy has a life of its own.
    Object(const Object& other) : enable_shared_from_this(other) {}
    void EndLife() { *life = false; }

private:
    std::shared_ptr<bool> life = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowNullHandle();

/// A reference that reads as null once its target is destroyed. It converts from and to `T*`,
/// and may be a member while `T` is only declared.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    template <std::convertible_to<T*> Pointer>
    Handle(Pointer pointer) : target(pointer) {
        if (target) life = target->Life();
    }
    template <class U>
        requires(!std::same_as<U, T>) && std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return life && *life ? target : nullptr; }
    operator T*() const { return Get(); }
    /// Throws when null, which costs one callback and not the process.
    T* operator->() const {
        if (!Get()) ThrowNullHandle();
        return target;
    }
    T& operator*() const { return *operator->(); }

    /// Stays the same after the target's end and is never shared with a later object: fit for a map's key.
    const void* Identity() const { return life.get(); }
    template <std::same_as<T> U>
    bool operator==(const Handle<U>& other) const {
        return Identity() == other.Identity();
    }
    template <std::same_as<T> U>
    bool operator<(const Handle<U>& other) const {
        return std::less<>()(Identity(), other.Identity());
    }

private:
    T* target = nullptr;
    std::shared_ptr<const bool> life;
};

template <class T>
Handle(T*) -> Handle<T>;

}

template <class T>
struct std::hash<Galeborne::Handle<T>> {
    size_t operator()(const Galeborne::Handle<T>& handle) const { return hash<const void*>()(handle.Identity()); }
};
