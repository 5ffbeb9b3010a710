#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/http/Http.h"
#include "online/backend/records/SkillRecords.h"

#include <memory>
#include <optional>
#include <string>

namespace Galeborne::Combat {

/// Reads the captain's skill points from the backend, spends them, and pushes them into the ship.
class PlayerSkillPoints : public Component {
public:
    using Allocation = Online::Allocation;

    /// None until the first answer, and after a failed spend.
    [[nodiscard]] const std::optional<Allocation>& State() const { return state; }
    [[nodiscard]] bool Busy() const { return busy; }
    [[nodiscard]] const std::string& Message() const { return message; }
    /// 0 is gunnery, 1 repair, 2 boarding.
    [[nodiscard]] int Points(int index) const;

    void Refresh();
    void Spend(int index);

    void OnStart() override { Refresh(); }
    void OnFrame() override;
    void OnDestroy() override;

private:
    Task<> Request(Http::Request call, bool spending);
    /// False, with the reason in `message`, when the answer holds no usable allocation.
    bool ReadAnswer(const Http::Response& response);
    void ApplyToShip();
    void FollowAccount();
    static void RefreshCombat();

    std::optional<Allocation> state;
    bool busy = false;
    std::string message = "Beceriler yükleniyor...";
    std::string account; ///< Whose allocation `state` is.
    std::shared_ptr<Http::Exchange> request;
    Routine combatRefresh;
    float nextRefresh = 0; ///< Unscaled time.
};

}
