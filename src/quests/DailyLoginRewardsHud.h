#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "quests/LoginRewardWeek.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Quests {

/// The seven-day calendar of login rewards, which the backend owns and this window shows and claims from.
class DailyLoginRewardsHud : public Component {
public:
    static DailyLoginRewardsHud* Instance();
    static bool IsOpen() { return open; }
    /// Today's reward is waiting to be claimed.
    static bool Ready();
    /// Also holds for a moment after closing, so that the closing click does not steer the ship.
    static bool BlocksInput();

    void Open(bool refresh);
    void Close();
    /// Claims today's reward. The operation id is kept until the backend confirms, so a retry never pays twice.
    Task<> Claim();

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;

    void FollowAccount();
    void UpdateCountdown();
    [[nodiscard]] bool IsBusy() const { return needsRefresh || fetching || claiming; }
    [[nodiscard]] bool IsTutorialDone() const;
    [[nodiscard]] bool CanAutoOpen(bool loaded) const { return loaded && autoPending && week && !IsBusy() && !open; }
    [[nodiscard]] bool SafeToAutoOpen() const;
    void TraceStartupStatus(bool loaded);
    [[nodiscard]] bool StillServes(const std::string& player) const;
    void RefreshAfter(double seconds);
    Task<> Refresh();
    bool Apply(const Online::LoginRewardCalendar& state);
    [[nodiscard]] bool IsConfirmationFresh() const { return confirmedAt.has_value(); }

    struct Layout;
    void DrawDay(const Layout& layout, int index);
    void DrawClaim(const Layout& layout);

    static inline bool open = false;

    /// The player whom all of the following belongs to.
    std::string account;
    std::optional<LoginRewardWeek> week;
    bool fetching = false;
    bool claiming = false;
    bool needsRefresh = false;
    /// The panel has yet to open by itself.
    bool autoPending = false;
    double nextAttempt = 0;
    std::string_view startupStatus;

    int selected = 0;
    std::string_view message;
    /// Seconds until the next day, as of the last frame; -1 for a calendar that has just arrived.
    int64_t daySecond = -1;
    double openedAt = 0;
    std::optional<double> confirmedAt;
    double blockUntil = 0;
};

}
