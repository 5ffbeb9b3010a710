#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "online/backend/IPlayerAccountDataService.h"

#include <memory>

namespace Galeborne::Online {

/// Loads the signed-in captain's account into the player ship, and from then on keeps saving its snapshot.
class AutomaticAccountPersistence : public Component {
public:
    static constexpr double SaveInterval = 5; ///< Seconds of real time.

    AutomaticAccountPersistence();

    /// The ship holds the account of the captain who is signed in now.
    [[nodiscard]] bool IsLoaded() const;

private:
    std::unique_ptr<IPlayerAccountDataService> service;
};

}
