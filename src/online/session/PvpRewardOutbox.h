#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "online/session/PvpRewardOutboxStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Online {

/// Brings every PvP kill to the backend exactly once, across backend failures and server restarts.
class PvpRewardOutbox : public Component {
public:
    /// False means that the kill is not on disk, and the lethal hit must not be applied.
    [[nodiscard]] static bool TryQueue(std::string_view attacker, std::string_view victim, std::string_view operation,
                                       std::string_view map);

    void OnCreate() override;
    void OnFrame() override;

private:
    struct Backoff {
        int failures = 0;
        /// Real time.
        double retryAt = 0;
    };

    Task<> FlushAsync();
    Task<> SendAsync(PendingPvpReward reward);

    static inline Handle<PvpRewardOutbox> instance;

    std::optional<PvpRewardOutboxStore> store;
    std::map<std::string, Backoff> backoffs;
    double nextPoll = 0;
    bool sending = false;
};

}
