#pragma once

namespace Galeborne::World {

/// Creates the object that carries the current map and the world map window.
class MapWorldBootstrap {
public:
    /// Start-up hook.
    static void Create();
};

}
