#pragma once

#include <cstdint>
#include <string>

namespace Galeborne::World {

enum class MapDirection : int32_t { North = 0, South = 1, East = 2, West = 3 };

/// One public sea region. Nothing here validates it: ask WorldMapTopology first.
struct MapDefinition {
    int Level = 1;
    int Column = 1;

    [[nodiscard]] std::string Id() const { return std::to_string(Level) + '/' + std::to_string(Column); }
    bool operator==(const MapDefinition&) const = default;
};

}
