#pragma once

#include "engine/core/Component.h"

namespace Galeborne::Combat {

/// What a locally simulated ship remembers for boarding: whether its cargo is gone, and the local captain's damage.
class BoardingTarget : public Component {
public:
    [[nodiscard]] bool IsBoarded() const { return boarded; }
    /// The local captain's damage as a share of the ship's maximum health.
    [[nodiscard]] float LocalContribution() const;

    /// False when the ship was boarded before.
    bool MarkBoarded();
    void ResetForRespawn();

    void OnCreate() override;

private:
    float localPlayerDamage = 0;
    bool boarded = false;
};

}
