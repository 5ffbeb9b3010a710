#pragma once

namespace Galeborne::Net {

/// Network time in seconds: the server's clock, estimated on a client. It is constant within a frame and ignores the
/// time scale.
[[nodiscard]] double Time();

}
