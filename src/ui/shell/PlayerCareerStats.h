#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// What the signed-in captain has done on this device, kept in the preferences.
class PlayerCareerStats : public Component {
public:
    double TotalDamage() const { return totalDamage; }
    int32_t PlayersSunk() const { return playersSunk; }
    int32_t NpcsSunk() const { return npcsSunk; }
    double PlayedSeconds() const { return playedSeconds; }

    /// Combat that the server settles raises no local event, so the avatar reports its results here.
    void CountDamage(double amount);
    void CountNpcSunk();
    void CountPlayerSunk();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    struct Counters {
        double totalDamage = 0;
        int32_t playersSunk = 0;
        int32_t npcsSunk = 0;
        double playedSeconds = 0;
        bool operator==(const Counters&) const = default;
    };

    void FollowAccount();
    std::string Key(std::string_view suffix) const;
    void Load();
    /// Writes the counters unless the preferences hold them already, as they do for a captain who counted nothing.
    void Save();

    /// Whose counters these are.
    std::string account;
    double totalDamage = 0;
    int32_t playersSunk = 0;
    int32_t npcsSunk = 0;
    double playedSeconds = 0;
    /// As the preferences hold them.
    Counters stored;
    Handle<Combat::Damageable> localHealth;
    float saveAt = 0;
};

}
