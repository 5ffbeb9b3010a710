#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>

namespace Galeborne::Online {

class GaleborneNetworkManager;

/// A developer's panel (F9) that starts and stops a host, a server or a client by hand.
class NetworkConnectionHud : public Component {
public:
    void Initialize(GaleborneNetworkManager* networkManager);

private:
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;
    void DrawButtons(const Rect& box);
    void ApplyFields();

    Handle<GaleborneNetworkManager> manager;
    bool open = false;
    std::string address;
    std::string port;
};

}
