#pragma once

#include "world/rules/FleetIslandLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::World {

/// The server's store of every fleet island: tower health, owner, reload times and the revision that is to be saved.
/// On a map without a fleet island, or with a bad tower index, nothing changes and the answer is 0, false or empty.
class FleetTowerState {
public:
    static constexpr int Count = FleetIslandLayout::TowerCount;
    static constexpr float MaximumHealth = 200'000'000.0f;
    static constexpr float DefenseRange = 18.0f;
    static constexpr float DefenseDamage = 1500.0f;
    /// Seconds between two shots of one tower.
    static constexpr double DefenseReload = 3.5;

    [[nodiscard]] static bool Valid(std::string_view map, int index);
    [[nodiscard]] static std::vector<float> Snapshot(std::string_view map);
    [[nodiscard]] static Vec3 Position(std::string_view map, int index);

    [[nodiscard]] static bool CanAttack(std::string_view map, int index, Vec3 attacker, float range);
    [[nodiscard]] static bool CanHeal(std::string_view map, int index, Vec3 healer, float range);
    /// Answers the damage really dealt.
    static float ApplyDamage(std::string_view map, int index, float amount);
    /// Answers the health really gained. A fallen tower cannot be repaired.
    static float RestoreHealth(std::string_view map, int index, float amount);
    [[nodiscard]] static bool TryReserveShot(std::string_view map, int index, double now);

    /// Once every tower has fallen, hands the island to the fleet and raises its towers again.
    static bool CompleteConquest(std::string_view map, std::string_view fleet, std::string_view fleetName,
                                 std::string_view fleetTag = {});
    /// For a fleet that is known by its id alone.
    static bool CompleteConquest(std::string_view map, std::string_view fleet) {
        return CompleteConquest(map, fleet, fleet);
    }
    /// Raises the towers of an island whose delayed rebuild has come due. A conquest raises them at once, and so
    /// schedules none.
    static void TickRebuild(std::string_view map, double now);

    [[nodiscard]] static std::string Owner(std::string_view map);
    [[nodiscard]] static std::string OwnerName(std::string_view map);
    [[nodiscard]] static std::string OwnerTag(std::string_view map);
    [[nodiscard]] static bool IsHostile(std::string_view owner, std::string_view fleet);
    [[nodiscard]] static bool CanUseAmmunition(std::string_view owner, std::string_view fleet, bool healing);

    /// One text for each of FleetIslandLayout's owner slots.
    [[nodiscard]] static std::vector<std::string> OwnerSnapshot();
    [[nodiscard]] static std::vector<std::string> OwnerNameSnapshot();
    [[nodiscard]] static std::vector<std::string> OwnerTagSnapshot();

    [[nodiscard]] static int64_t Revision(std::string_view map);
    static void Touch(std::string_view map);
    /// Loads a saved island, which is then clean. A malformed record is ignored.
    static void Restore(std::string_view map, std::string_view owner, std::string_view ownerName,
                        std::string_view ownerTag, std::span<const float> health, int64_t revision);
    static void MarkPersisted(std::string_view map, int64_t revision);
    [[nodiscard]] static std::vector<std::string> DirtyMapsSnapshot();

    static void Reset();
};

}
