#pragma once

#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

enum class SalvoTarget { Captain, Npc, Tower };

/// A broadside as the backend charged it.
struct PaidBroadside {
    int ammunition = 0;
    int firedCannons = 0;
    int cannonTier = 0;
    bool powder = false;
    InventoryState inventory;
};

struct Salvo {
    int fired = 0;
    int hits = 0;
    /// Whole points of damage, or of healing.
    float amount = 0;
    bool critical = false;
};

/// What the server rolls for a broadside.
class SalvoRules {
public:
    static constexpr float BroadsideMinimumRoll = 0.94f;
    static constexpr float BroadsideMaximumRoll = 1.06f;

    [[nodiscard]] static bool IsHealing(int ammunition);
    [[nodiscard]] static Salvo Roll(const PaidBroadside& shot, SalvoTarget target);
    [[nodiscard]] static float Amount(const PaidBroadside& shot, SalvoTarget target, float baseDamage, float roll,
                                      bool critical);
    /// Seconds, for the mounted cannons and a gunnery tier's reload.
    [[nodiscard]] static float Reload(const InventoryState& inventory, float gunneryReload);
};

}
