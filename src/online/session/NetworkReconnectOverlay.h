#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <optional>

namespace Galeborne::Online {

class GaleborneNetworkManager;

/// Covers the game while a signed-in captain has no connection, the first one included.
class NetworkReconnectOverlay : public Component {
public:
    void Initialize(GaleborneNetworkManager* networkManager);

private:
    void OnCreate() override;
    void OnGui() override;
    [[nodiscard]] bool IsShown() const;
    void DrawButtons(const Rect& panel);

    Handle<GaleborneNetworkManager> manager;
    /// Real time; none while hidden.
    std::optional<double> visibleSince;
};

}
