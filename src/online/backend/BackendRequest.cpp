/*
 * Builds requests to the backend and reads the plain parts of its answers. Make sets the address,
 * time limit and body; the authorising functions take a request by value and return it with the
 * credentials added, so the calls can be nested and the result moved into the sender.
 */
#include "online/backend/BackendRequest.h"

#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Online::BackendRequest {

Http::Request Make(std::string_view method, std::string_view path, std::string json, double timeout) {
    Http::Request request;
    request.method = method;
    request.url = GaleborneApiConfiguration::BaseUrl() + std::string(path);
    request.timeoutSeconds = timeout;
    // A redirect would carry the password, the token or the server key to wherever it points.
    request.followRedirects = false;
    if (!json.empty()) request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(json);
    return request;
}

Http::Request WithBearer(Http::Request request, std::string_view token) {
    request.headers.emplace_back("Authorization", "Bearer " + std::string(token));
    return request;
}

Http::Request AsCaptain(Http::Request request) {
    return WithBearer(std::move(request), GameSession::AccessToken());
}

Http::Request AsServer(Http::Request request) {
    HttpEconomyAuthority::AuthorizeServerRequest(request);
    return request;
}

// Works byte by byte, so a character of several UTF-8 bytes gives several escapes: "a b/é" becomes
// "a+b%2f%c3%a9". The percent sign is escaped too, so text must pass through only once: "%2f"
// would become "%252f".
std::string Escape(std::string_view text) {
    constexpr std::string_view Reserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string escaped;
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == ' ')
            escaped += '+';
        else if (byte < ' ' || byte > '~' || Reserved.find(character) != std::string_view::npos)
            escaped += fmt::format("%{:02x}", byte);
        else
            escaped += character;
    }
    return escaped;
}

std::string RefusalText(const Http::Response& response, std::string_view fallback) {
    const auto error = Json::Read<ErrorBody>(response.body);
    // A message of blanks counts as no reason, and the fallback is used.
    return error && !Text::IsBlank(error->message) ? error->message : std::string(fallback);
}

Task<bool> Submit(Http::Request request) {
    const Http::Response response = co_await Http::Send(std::move(request));
    co_return response.IsSuccess();
}

}
