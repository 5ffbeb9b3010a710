/*
 * Gives Handle's dereferencing operators one place to throw from.
 */
#include "engine/core/Handle.h"

#include <stdexcept>

namespace Galeborne {

void ThrowNullHandle() {
    throw std::logic_error("a handle was followed to nothing, or to something destroyed");
}

}
