#pragma once

#include "engine/http/Http.h"
#include "engine/io/Json.h"

/// Builds requests to the backend: `co_await Http::Send(AsCaptain(Get("/api/skills", 12)))`.
namespace Galeborne::Online::BackendRequest {

inline constexpr double DefaultTimeout = 10; ///< Seconds.

/// `path` begins with a slash. An empty `json` sends no body.
Http::Request Make(std::string_view method, std::string_view path, std::string json = {},
                   double timeout = DefaultTimeout);

inline Http::Request Get(std::string_view path, double timeout = DefaultTimeout) {
    return Make("GET", path, {}, timeout);
}

template <class Record>
Http::Request Post(std::string_view path, const Record& body, double timeout = DefaultTimeout) {
    return Make("POST", path, Json::Write(body), timeout);
}

template <class Record>
Http::Request Put(std::string_view path, const Record& body, double timeout = DefaultTimeout) {
    return Make("PUT", path, Json::Write(body), timeout);
}

Http::Request WithBearer(Http::Request request, std::string_view token);
/// With the signed-in session's token, even an empty one.
Http::Request AsCaptain(Http::Request request);
/// With the server key.
Http::Request AsServer(Http::Request request);

/// Form escaping for one piece of a path or one query value: a blank becomes a plus sign.
std::string Escape(std::string_view text);

/// The backend's reason for a refusal, or `fallback` when it gave none. Throws Json::Error when the body is not JSON.
std::string RefusalText(const Http::Response& response, std::string_view fallback);

/// The record of a successful answer, otherwise none. Fails with Json::Error when a successful answer is not JSON.
template <class Record>
Task<std::optional<Record>> Fetch(Http::Request request) {
    const Http::Response response = co_await Http::Send(std::move(request));
    co_return response.IsSuccess() ? Json::Read<Record>(response.body) : std::nullopt;
}

/// Whether the backend accepted the request; the answer's body is not read.
Task<bool> Submit(Http::Request request);

}
