/*
 * Passes the resources folder from RunGenerator on to BuildOceanLayers and ignores the other path.
 */
#include "asset_builder/Generator.h"
#include "asset_builder/ocean/OceanLayers.h"

using namespace Galeborne;
using namespace Galeborne::AssetBuilder;

int main(int argc, char** argv) {
    return RunGenerator(argc, argv,
                        [](const Files::Path&, const Files::Path& resources) { BuildOceanLayers(resources); });
}
