/*
 * Tells whether a sinking is still worth showing, checking that the observer exists before reading
 * its position.
 */
#include "presentation/SinkingSlots.h"

#include "world/MapWorldManager.h"

namespace Galeborne::Presentation {

bool Sinking::IsWatched() const {
    return Observer && Map == World::MapWorldManager::CurrentMapId() &&
           Math::SquaredFlatDistance(Origin, Observer->Position()) <= NearDistance * NearDistance;
}

}
