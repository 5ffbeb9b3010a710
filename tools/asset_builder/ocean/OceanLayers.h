#pragma once

#include <filesystem>

namespace Galeborne::AssetBuilder {

/// Writes "Pelagor/layers": three seamless tiles of waves and one of foam, the first at the bottom.
/// A wave tile holds its slopes along x and z and its height, each around mid-grey.
void BuildOceanLayers(const std::filesystem::path& resourceFolder);

}
