#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gui/GuiColumn.h"

#include <cstdint>
#include <deque>
#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Presentation {

/// A developer's panel on the player ship: measures local fights and offers test actions. It sends nothing to a server.
class DeveloperTestHud : public Component {
public:
    /// Gameplay input is blocked while the panel is open.
    [[nodiscard]] static bool IsOpen() { return open; }

    /// The last five finished fights, oldest first.
    [[nodiscard]] const std::deque<std::string>& CombatHistory() const { return combatHistory; }

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDestroy() override;

private:
    /// The captain's stocks that a fight changes.
    struct Stocks {
        int32_t gold = 0;
        int32_t iron = 0;
        int32_t chain = 0;
    };

    struct Fight {
        Handle<Combat::Damageable> target;
        int32_t shots = 0;
        float startedAt = 0;
        Stocks startStocks;
        float damageDealt = 0;
        float damageReceived = 0;
        float targetMaximumHealth = 0;
    };

    [[nodiscard]] Stocks CurrentStocks();
    [[nodiscard]] bool IsOwnShip(const Combat::Damageable* ship);
    void OnFired();
    void OnAnyDamaged(Combat::Damageable& target, Combat::Damageable* source, float amount);
    void OnAnyKilled(Combat::Damageable& victim, Combat::Damageable* killer);

    void DrawShipStatus(GuiColumn& column);
    void DrawMeasurements(GuiColumn& column);
    void DrawPlayerActions(GuiColumn& column);
    void DrawBatteries(GuiColumn& column);

    static inline bool open = false;

    Fight fight;
    std::deque<std::string> combatHistory;
    bool invulnerable = false;
    GuiColumn::Scroll scroll;
};

}
