#pragma once

#include <cstdint>

namespace Galeborne::World {

/// The kinds of computer-driven ship. The numbers travel over the wire.
enum class NpcArchetype : int32_t { Pirate = 0, Trader = 1, Guard = 2, Elite = 3, Admiral = 4, Dragon = 5 };

}
