#pragma once

#include <cstdint>

namespace Galeborne::Social {

/// The numbers travel on the wire and are stored.
enum class ChatChannel : int32_t { General = 0, Map = 1, Group = 2, System = 3, Private = 4, Fleet = 5 };

}
