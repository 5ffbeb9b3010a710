#pragma once

#include "local_backend/Captain.h"
#include "local_backend/Message.h"
#include "local_backend/RankingCache.h"

#include <map>

namespace Galeborne::LocalBackend {

/// A request's parameters, unescaped and parsed.
struct Arguments {
    /// The rest of the path, on a route that ends in an id.
    std::string pathId;
    std::map<std::string, std::string, std::less<>> query;
    Json::Value body;

    /// Throws Json::Error when the body is not such a record.
    template <class Record>
    [[nodiscard]] Record Body() const {
        RequireValid(!body.IsNull());
        Record record;
        Json::FromValue(body, record);
        return record;
    }

    [[nodiscard]] std::string Query(std::string_view name) const {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    }
};

/// An authorised request, as its route's handler sees it.
struct Call : Context {
    const Arguments& arguments;
    RankingCache& rankings;
    std::optional<Captain> player{};

    /// The captain whom the bearer token belongs to, or whom the game server names.
    [[nodiscard]] Captain& Player() { return player.value(); }

    template <class Record>
    [[nodiscard]] Record Body() const {
        return arguments.Body<Record>();
    }
};

}
