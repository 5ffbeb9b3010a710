#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Galeborne::Combat {

/// Reads the captain's skill points from the backend, spends them, and pushes them into the ship.
class PlayerSkillPoints : public Component {
public:
    struct Allocation {
        int32_t gunnery = 0;
        int32_t repair = 0;
        int32_t boarding = 0;
        int32_t earned = 0;
        int32_t spent = 0;
        int32_t available = 0;
        int64_t revision = 0;
    };

    /// None until the first answer, and after a failed spend.
    [[nodiscard]] const std::optional<Allocation>& State() const { return state; }
    [[nodiscard]] bool Busy() const { return busy; }
    [[nodiscard]] const std::string& Message() const { return message; }
    /// 0 is gunnery, 1 repair, 2 boarding.
    [[nodiscard]] int Points(int index) const;

    void Refresh();
    void Spend(int index);

private:
    std::optional<Allocation> state;
    bool busy = false;
    std::string message = "Beceriler yükleniyor...";
};

}
