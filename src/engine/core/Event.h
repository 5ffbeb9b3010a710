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
        for (const auto& listener : listeners)
            if (listener->owner == owner) listener->removed = true;
    }
    void Clear() {
        for (const auto& listener : listeners) listener->removed = true;
        listeners.clear();
    }

    bool HasListeners() const {
        return std::ranges::any_of(listeners, [](const auto& listener) { return listener->Listens(); });
    }

    void Raise(Args... args) const {
        for (const auto& listener : std::vector(listeners))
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

    void Add(Listener listener) {
        std::erase_if(listeners, [](const auto& old) { return !old->Listens(); });
        listeners.push_back(std::make_shared<Listener>(std::move(listener)));
    }

    std::vector<std::shared_ptr<Listener>> listeners;
};

}
