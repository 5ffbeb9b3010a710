#pragma once

#include <utility>

namespace Galeborne {

/// Runs an action when the scope ends, however it ends: `const ScopeGuard release([this] { busy = false; });`
template <class Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() { action(); }

private:
    Action action;
};

/// Holds an in-flight flag up until the scope ends.
class [[nodiscard]] ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag(flag) { flag = true; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;
    ~ScopedFlag() { flag = false; }

private:
    bool& flag;
};

}
