#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Galeborne::LocalBackend {

/// An HTTP request, reduced to what the service reads.
struct Request {
    std::string method = "GET";
    /// The path and the query, still escaped.
    std::string target{};
    std::string authorization{};
    std::string serverKey{};
    std::string body{};
};

enum Status : int {
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    ContentTooLarge = 413,
    TooManyRequests = 429,
    InternalError = 500,
    Unavailable = 503,
};

struct Response {
    int status = Ok;
    std::string body; ///< JSON.
};

/// Ends a request with a reason for the captain to read, and undoes whatever the request had changed.
class Refusal : public std::runtime_error {
public:
    static constexpr std::string_view Malformed = "İstek geçersiz.";

    /// A record of the route's own, as JSON, which a caller goes on from.
    struct Answer {
        std::string json;
    };

    Refusal(Status status, std::string_view message) : runtime_error(std::string(message)), status(status) {}
    /// Answers with the record in place of a reason.
    Refusal(Status status, Answer answer)
        : runtime_error(answer.json), status(status), answer(std::move(answer.json)) {}

    Status status;
    std::string answer{};
};

inline void Require(bool condition, Status status, std::string_view message) {
    if (!condition) throw Refusal(status, message);
}

/// For input that no honest caller sends.
inline void RequireValid(bool condition) {
    Require(condition, BadRequest, Refusal::Malformed);
}

inline void RequireRange(int64_t value, int64_t lowest, int64_t highest) {
    RequireValid(value >= lowest && value <= highest);
}

}
