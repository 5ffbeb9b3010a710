#pragma once

#include "app/StartupHooks.h"

namespace Galeborne::App {

/// The captain's ship, the camera, the sun and the sea.
void BuildClientScene(SceneOptions options);

}
