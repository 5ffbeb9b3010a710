/*
 * Turns the logo picture into raw pixels beside it in the resources folder; a refused picture
 * throws before anything is written, so the build fails.
 */
#include "asset_builder/Generator.h"
#include "asset_builder/branding/RawLogo.h"

using namespace Galeborne;

int main(int argc, char** argv) {
    return AssetBuilder::RunGenerator(argc, argv, [](const Files::Path&, const Files::Path& resources) {
        const auto pixels = AssetBuilder::RawLogo(resources / "Branding/GameLogo.png");
        if (!pixels) throw std::runtime_error("Branding/GameLogo must be a picture of 512 x 512 pixels");
        Files::WriteAtomically(resources / "Branding/GameLogo.rgba", *pixels);
    });
}
