/*
 * Looks up themed textures under the theme's root, and falls back to the caller's own path, used
 * without that root, when the themed one is null.
 */
#include "ui/shell/PirateV2Theme.h"

#include "engine/graphics/Assets.h"

namespace Galeborne::UI {

TexturePtr PirateV2Theme::Load(std::string_view assetName) {
    return Assets::LoadTexture(std::string(Root).append(assetName));
}

TexturePtr PirateV2Theme::LoadOrFallback(std::string_view assetName, std::string_view fallbackResourcePath) {
    const TexturePtr themed = Load(assetName);
    return themed ? themed : Assets::LoadTexture(fallbackResourcePath);
}

}
