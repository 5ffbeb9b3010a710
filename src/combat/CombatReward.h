#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace Galeborne::Combat {

class Damageable;

/// Pays for the sinking of a locally simulated ship by each captain's share of the damage.
class CombatReward : public Component {
public:
    [[nodiscard]] int GoldReward() const { return goldReward; }
    [[nodiscard]] int ExperienceReward() const { return experienceReward; }

    void Configure(int gold, int experience);

    void OnCreate() override;

private:
    struct Contribution {
        Handle<Damageable> source;
        float damage = 0;
    };

    void RecordDamage(Damageable& victim, float amount);
    void PayOut(Damageable* killer);
    void Pay(Damageable& captain, float share, int eligibleCount) const;

    int goldReward = 35;
    int experienceReward = 45;
    std::vector<Contribution> damageByPlayer;
};

}
