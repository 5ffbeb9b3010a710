#pragma once

namespace Galeborne::Online {

/// The client's start-up hook that brings up the login screen.
class OnlineFlowBootstrap {
public:
    static void Start();
};

}
