#pragma once

#include "engine/net/Connection.h"

namespace Galeborne::Net {

/// Decides which clients are sent an object, once installed with `Server::SetInterest`. It is asked about an object
/// when that spawns, about a connection when that becomes ready or gets its player object, and about everything on
/// `Server::RebuildObservers`. An owner always sees its own object.
class Interest : public Component {
public:
    [[nodiscard]] virtual bool Sees(const Connection& connection, const Networked& object) const = 0;
    /// A promise that spares a rebuild most of its questions: the object is seen by exactly those connections whose
    /// player object has the same area. None promises nothing.
    [[nodiscard]] virtual std::optional<std::string_view> AreaOf(const Networked& /*object*/) const { return {}; }
};

}
