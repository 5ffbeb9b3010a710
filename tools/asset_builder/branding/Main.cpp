#include "asset_builder/branding/RawLogo.h"
#include "engine/io/Files.h"

#include <iostream>

using namespace Galeborne;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: build-branding <assets folder> <resources folder>\n";
        return 2;
    }
    const Files::Path folder = Files::Path(argv[2]) / "Branding";
    const auto pixels = AssetBuilder::RawLogo(folder / "GameLogo.png");
    if (!pixels) {
        std::cerr << "Branding/GameLogo must be a picture of 512 x 512 pixels\n";
        return 1;
    }
    Files::WriteAtomically(folder / "GameLogo.rgba", *pixels);
}
