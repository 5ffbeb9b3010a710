/*
 * Follows the client session's estimate unless a server is active here; otherwise the local clock
 * counts.
 */
#include "engine/net/Time.h"

#include "engine/core/Clock.h"
#include "engine/net/ClientWorld.h"
#include "engine/net/Server.h"

namespace Galeborne::Net {

double Time() {
    const double now = Clock::PreciseUnscaledTime();
    return ClientWorld::Current && !Server::Active() ? ClientWorld::Current->session.ServerTime(now) : now;
}

}
