#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"

#include <string_view>

namespace Galeborne::Online {

/// The backend's time, for deadlines that must not depend on the device's clock.
class ServerClock {
public:
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static bool IsSynchronized() { return synchronized; }
    [[nodiscard]] static std::string_view Status();

    /// Measures the offset. A failure is silent and leaves an earlier measurement in force.
    static Task<> SynchronizeAsync();

private:
    static inline int64_t offsetTicks = 0;
    static inline bool syncing = false;
    static inline bool synchronized = false;
};

}
