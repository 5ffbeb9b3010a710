#pragma once

#include "engine/graphics/Texture.h"

#include <string_view>

namespace Galeborne::UI {

/// Loads the themed textures of the panels; a missing one is null.
class PirateV2Theme {
public:
    static constexpr std::string_view Root = "UI/PirateV2/";

    static TexturePtr Load(std::string_view assetName);
    static TexturePtr LoadOrFallback(std::string_view assetName, std::string_view fallbackResourcePath);
};

}
