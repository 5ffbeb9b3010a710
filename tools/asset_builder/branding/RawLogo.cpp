/*
 * Decodes a picture with stb_image and hands out its bytes if the size is right.
 */
#include "asset_builder/branding/RawLogo.h"

#include <memory>
#include <stb_image.h>

namespace Galeborne::AssetBuilder {

std::optional<std::string> RawLogo(const std::filesystem::path& picture) {
    constexpr int Size = 512;
    constexpr int Channels = 4;
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(picture.c_str(), &width, &height, nullptr, Channels), stbi_image_free);
    // A failed load gives null. The text below is 512 * 512 * 4 = 1048576 bytes long.
    if (!pixels || width != Size || height != Size) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(pixels.get()), size_t{Size} * Size * Channels);
}

}
