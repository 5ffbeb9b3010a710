#include "asset_builder/ocean/OceanLayers.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Galeborne::AssetBuilder::BuildOceanLayers(argv[2]);
}
