#pragma once

#include <string_view>

namespace Galeborne::World {

/// A few ship models are drawn with the bow towards -z. The game turns them round; the asset builder knows them too.
class ShipModelHeading {
public:
    /// Takes a resource path or the name of a model's object.
    [[nodiscard]] static bool IsBackwards(std::string_view resourcePath);
};

}
