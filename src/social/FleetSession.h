#pragma once

#include "engine/core/Event.h"
#include "social/rules/FleetStateData.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Social {

/// The local captain's fleet, as the fleet controller last published it.
class FleetSession {
public:
    static inline Event<> Changed;

    /// None before the fleet controller has loaded. The record is replaced by every Set: copy what must outlive that.
    [[nodiscard]] static const std::optional<FleetStateData>& State() { return state; }
    /// Also asks the game server to show the new tag to other captains.
    static void Set(std::optional<FleetStateData> record);
    static void NotifyChanged();

    [[nodiscard]] static bool HasFleet();
    [[nodiscard]] static std::string LocalTag();
    [[nodiscard]] static bool IsMember(std::string_view playerId);

private:
    static inline std::optional<FleetStateData> state;
};

}
