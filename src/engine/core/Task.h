#pragma once

#include "engine/core/Handle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Galeborne {

class Component;

namespace Detail {

/// What a coroutine's frame, its task and those who wait for it share.
struct Flow : std::enable_shared_from_this<Flow> {
    std::coroutine_handle<> suspended;
    std::shared_ptr<const Object> self;
    /// A routine's component.
    const Component* host = nullptr;
    std::vector<std::shared_ptr<Flow>> waiters;
    std::exception_ptr failure;
    bool done = false;
    bool stopped = false;
    bool observed = false;

    ~Flow();
    /// False when the flow was stopped while it ran, and has now been destroyed.
    bool Suspend(std::coroutine_handle<> frame);
    void Resume();
    void Stop();
    void Finish();
    bool HostHasStopped() const;
    /// Destroys every frame that still waits: the last step of a shutdown.
    static void AbandonAll();
};

template <class T>
struct ValueFlow : Flow {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
};

template <class State>
struct Promise {
    std::shared_ptr<State> flow = std::make_shared<State>();

    Promise() = default;
    /// A member coroutine receives its object here, and keeps that memory until it has finished.
    template <class Self>
    explicit Promise(Self& self, auto&...) {
        if constexpr (std::is_convertible_v<Self*, const Object*>) flow->self = self.weak_from_this().lock();
    }

    struct Final : std::suspend_always {
        template <class P>
        void await_suspend(std::coroutine_handle<P> frame) noexcept {
            const auto finished = frame.promise().flow;
            frame.destroy();
            finished->Finish();
        }
    };
    std::suspend_never initial_suspend() { return {}; }
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { flow->failure = std::current_exception(); }
};

template <class T>
struct ReturningPromise : Promise<ValueFlow<T>> {
    using Promise<ValueFlow<T>>::Promise;
    void return_value(T value) { this->flow->value.emplace(std::move(value)); }
};
template <>
struct ReturningPromise<void> : Promise<ValueFlow<void>> {
    using Promise::Promise;
    void return_void() {}
};

}

/// A coroutine that starts at once and resumes on the main thread. It runs to its end whether or not anyone keeps
/// or awaits the task, and even when its component is destroyed meanwhile: ask `IsAlive()` after each wait.
/// Several may await one task. Take parameters by value, and never write a capturing lambda as a coroutine.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::ReturningPromise<T> {
        using Detail::ReturningPromise<T>::ReturningPromise;
        Task get_return_object() { return Task(this->flow); }
    };

    /// An empty task, to be assigned later.
    Task() = default;
    explicit Task(std::shared_ptr<Detail::ValueFlow<T>> flow) : flow(std::move(flow)) {}

    explicit operator bool() const { return flow != nullptr; }
    bool IsDone() const { return flow && flow->done; }
    bool IsRunning() const { return flow && !flow->done; }

    /// Of a task that is done: its value, or its exception thrown again.
    T Result() const {
        flow->observed = true;
        if (flow->failure) std::rethrow_exception(flow->failure);
        if constexpr (std::is_void_v<T>)
            return;
        else if constexpr (std::is_copy_constructible_v<T>)
            return flow->value.value();
        else
            return std::move(flow->value.value());
    }

    bool await_ready() const { return flow->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) const {
        const auto awaited = flow;
        const auto waiter = frame.promise().flow;
        if (waiter->Suspend(frame)) awaited->waiters.push_back(waiter);
    }
    T await_resume() const { return Result(); }

private:
    std::shared_ptr<Detail::ValueFlow<T>> flow;
};

/// A task that other code completes. Only the first completion counts.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(flow); }

    template <class... Value>
    void Complete(Value&&... value) const {
        if (flow->done) return;
        flow->value.emplace(std::forward<Value>(value)...);
        flow->Finish();
    }
    void Fail(std::exception_ptr failure) const {
        if (flow->done) return;
        flow->failure = std::move(failure);
        flow->Finish();
    }

private:
    std::shared_ptr<Detail::ValueFlow<T>> flow = std::make_shared<Detail::ValueFlow<T>>();
};

/// A coroutine that can be stopped. As a component's member it also stops when the component is destroyed or its
/// entity deactivated, so it needs no check after a wait. It starts at once; its scope guards run when it stops.
class Routine {
public:
    struct promise_type : Detail::Promise<Detail::Flow> {
        promise_type() = default;
        template <class Self>
        explicit promise_type(Self& self, auto&...) : Promise(self) {
            if constexpr (std::is_convertible_v<Self*, const Component*>) flow->host = &self;
        }
        Routine get_return_object() { return Routine(flow); }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;

    bool IsRunning() const { return flow && !flow->done && !flow->stopped && !flow->HostHasStopped(); }
    void Stop() {
        if (const auto running = std::move(flow)) running->Stop();
    }

private:
    explicit Routine(std::shared_ptr<Detail::Flow> flow) : flow(std::move(flow)) {}

    std::shared_ptr<Detail::Flow> flow;
};

/// Waits: `co_await Delay::RealSeconds(0.5);`. Each lasts at least until the next frame.
class Delay {
public:
    /// Game time, which stands still while the time scale is 0.
    static Delay GameSeconds(double seconds);
    static Delay RealSeconds(double seconds);
    static Delay NextFrame() { return RealSeconds(0); }
    /// Asks once a frame; does not wait when the condition already holds.
    static Task<> Until(std::function<bool()> condition);

    /// Resumes what is due. The engine calls it once a frame.
    static void ResumeDue();
    static void Reset();

    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> frame) const {
        Enqueue(frame.promise().flow, frame);
    }
    void await_resume() const {}

private:
    Delay(bool gameTime, double deadline) : gameTime(gameTime), deadline(deadline) {}
    void Enqueue(std::shared_ptr<Detail::Flow> flow, std::coroutine_handle<> frame) const;

    bool gameTime;
    double deadline;
};

}
