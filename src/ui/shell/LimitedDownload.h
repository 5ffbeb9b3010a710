#pragma once

#include "engine/http/Http.h"

namespace Galeborne::UI {

/// Sends the request; none when more than `maxBytes` arrive, in which case the transfer is broken off.
Task<std::optional<Http::Response>> DownloadAtMost(Http::Request request, size_t maxBytes);

}
