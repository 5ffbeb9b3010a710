/*
 * Loads the pointer picture and sets it with its hotspot; a headless run skips both, and a missing
 * picture only logs a warning.
 */
#include "ui/shell/PirateCursor.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Assets.h"
#include "engine/input/InputFeed.h"

namespace Galeborne::UI {

void PirateCursor::Apply() {
    if (Engine::IsHeadless()) return;
    if (const TexturePtr picture = Assets::LoadTexture(ResourcePath))
        SetCursor(*picture, Hotspot);
    else
        Log::Warning("Pirate cursor texture could not be loaded.");
}

}
