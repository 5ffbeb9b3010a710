#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "world/rules/NpcArchetype.h"

#include <cstdint>
#include <string>

namespace Galeborne::World {

class NpcShipController;

/// The local fleet: keeps computer-driven ships on the current map until the first connection switches it off.
class NpcWorldManager : public Component {
public:
    /// Marks a ship spawned by the developer panel.
    class TestNpcMarker : public Component {};

    /// The ships of each kind that the fleet is filled up to at the start.
    int32_t pirateCount = 12;
    int32_t traderCount = 6;
    int32_t guardCount = 5;
    int32_t eliteCount = 2;
    /// How far a safe point lies from every living captain, and from every other living ship.
    float playerClearance = 20;
    float shipClearance = 5;
    int32_t spawnAttempts = 30;
    int32_t pirateKillsForAdmiral = 2;

    [[nodiscard]] static NpcWorldManager* Instance() { return instance.Get(); }
    /// The admiral event of the public regions is switched off, online and offline.
    [[nodiscard]] static constexpr bool AdmiralSystemEnabled() { return false; }
    /// A navigable point of the current map; away from other ships when the scene has a manager.
    [[nodiscard]] static Vec3 FindSafeSpawnPoint(float height);
    /// Gives a ship the behaviour, name, health, damage and reward of its kind on the current map.
    static void ConfigureForCurrentMap(NpcShipController& ship);
    static void ClearTestNpcs();

    [[nodiscard]] Vec3 FindSafePoint(float height) const;
    [[nodiscard]] bool IsSafe(Vec3 candidate) const;
    /// Null until the manager has found its template ship, and once the network has switched the fleet off.
    NpcShipController* SpawnForTest(NpcArchetype type);

    void Announce(std::string message, float duration);
    [[nodiscard]] std::string Announcement() const;
    [[nodiscard]] int32_t PiratesUntilAdmiral() const;
    [[nodiscard]] bool AdmiralActive() const { return admiralActive; }
    [[nodiscard]] static constexpr bool AdmiralQuestAvailable() { return AdmiralSystemEnabled(); }
    [[nodiscard]] static constexpr bool IsAdmiralMap() { return AdmiralSystemEnabled(); }

    void OnCreate() override;
    void OnStart() override;

private:
    NpcShipController& Spawn(NpcArchetype type, bool respawns);
    void OnMapChanged();
    void AdaptToMap();

    static inline Handle<NpcWorldManager> instance;

    Handle<NpcShipController> shipTemplate;
    int32_t serial = 0;
    int32_t pirateKills = 0;
    bool admiralActive = false;
    std::string announcement;
    float announcementUntil = 0;
};

}
