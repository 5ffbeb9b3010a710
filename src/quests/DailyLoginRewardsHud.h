#pragma once

#include "engine/core/Component.h"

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

private:
    static inline bool open = false;
};

}
