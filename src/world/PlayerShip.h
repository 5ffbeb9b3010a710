#pragma once

#include "engine/core/Scene.h"

namespace Galeborne::World {

inline constexpr std::string_view PlayerShipName = "PlayerShip";

/// The captain's own ship; null on a server. Searches the scene only until it has been found.
inline Entity* FindPlayerShip() {
    static Handle<Entity> ship;
    if (!ship) ship = Scene::Find(PlayerShipName);
    return ship;
}

/// A component of the captain's own ship, or null.
template <class T>
T* PlayerShipComponent() {
    const Entity* ship = FindPlayerShip();
    return ship ? ship->Get<T>() : nullptr;
}

}
