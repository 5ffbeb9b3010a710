#pragma once

#include "engine/http/Http.h"

namespace Galeborne::Http {

/// The real network on a thread of its own: verified certificates and kept-alive connections.
std::shared_ptr<Transport> CreateCurlTransport();

}
