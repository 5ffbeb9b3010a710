#pragma once

#include "local_backend/Call.h"

#include <span>

namespace Galeborne::LocalBackend {

enum class Access {
    Anyone,
    /// A bearer token, which names the captain.
    Captain,
    /// The server key.
    Server,
    /// The server key; the end of the path, or the body's "playerId", names the captain.
    ServerForCaptain,
};

struct Route {
    std::string_view method;
    /// One that ends in a slash is followed by an id.
    std::string_view path;
    Access access;
    /// The answer's JSON.
    std::string (*handle)(Call&);

    /// Every route that works on the store. Login, registration and health are the Service's own.
    static std::span<const Route> All();
    static const Route* Find(std::string_view method, std::string_view path);
};

}
