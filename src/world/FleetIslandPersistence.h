#pragma once

#include "engine/core/Task.h"

#include <string>

namespace Galeborne::World {

/// Loads the fleet islands from the backend once, and writes the changed ones back. Server only.
class FleetIslandPersistence {
public:
    /// All callers share one load; after a failed one the next caller starts another.
    static Task<bool> EnsureLoadedAsync();
    static Task<bool> SaveAsync(std::string map);
    /// Ends at once while another flush runs.
    static Task<> FlushDirtyAsync();

    /// Start-up hook.
    static void Reset();
};

}
