#pragma once

#include "engine/core/Engine.h"

namespace Galeborne::App {

/// What the scene holds besides the game itself.
struct SceneOptions {
    bool classicHud = false;
    bool developerTools = false;
};

StartupHooks ClientHooks(SceneOptions options = {});
StartupHooks ServerHooks();

}
