#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace Galeborne {

/// A notification with any number of listeners, called in the order in which they subscribed.
/// Listeners may come, go and throw while it is raised; the event itself may be destroyed by one.
///
///     MapChanged.Subscribe(this, &Minimap::OnMapChanged);
///     MapChanged.Subscribe(this, [this](const std::string&) { Close(); });
///     MapChanged.Unsubscribe(this);
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// An entity's or component's subscription ends with it. Any other owner must unsubscribe,
    /// unless it lives as long as the event.
    template <class Owner>
    void Subscribe(Owner* owner, Callback callback) {
        std::shared_ptr<const bool> life;
        if constexpr (std::derived_from<Owner, Object>) life = owner->Life();
        Add({owner, std::move(life), std::move(callback)});
    }
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Owner* owner, Method method) {
        Subscribe(owner, Callback([owner, method](Args... args) { (owner->*method)(args...); }));
    }
    /// Listens for as long as the event exists.
    void Subscribe(Callback callback) { Add({nullptr, nullptr, std::move(callback)}); }

    void Unsubscribe(const void* owner) {
        if (!listeners) return;
        for (const auto& listener : *listeners)
            if (listener->owner == owner) listener->removed = true;
    }
    void Clear() {
        if (!listeners) return;
        for (const auto& listener : *listeners) listener->removed = true;
        listeners.reset();
    }

    bool HasListeners() const {
        return listeners && std::ranges::any_of(*listeners, [](const auto& listener) { return listener->Listens(); });
    }

    void Raise(Args... args) const {
        // Holding the list keeps it as it is, and alive, until the last listener has been called.
        const std::shared_ptr<const List> raised = listeners;
        if (!raised) return;
        for (const auto& listener : *raised)
            if (listener->Listens()) Log::Guard([&] { listener->callback(args...); });
    }

private:
    struct Listener {
        const void* owner;
        std::shared_ptr<const bool> life;
        Callback callback;
        bool removed = false;

        bool Listens() const { return !removed && (!life || *life); }
    };

    using List = std::vector<std::shared_ptr<Listener>>;

    void Add(Listener listener) {
        // A list that is being raised is left to that raise, and this event goes on with a copy.
        if (!listeners || listeners.use_count() > 1)
            listeners = std::make_shared<List>(listeners ? *listeners : List());
        std::erase_if(*listeners, [](const auto& old) { return !old->Listens(); });
        listeners->push_back(std::make_shared<Listener>(std::move(listener)));
    }

    /// Null until the first subscription. Raising it costs no copy: a subscription while it is raised makes one.
    std::shared_ptr<List> listeners;
};

}
