/*
 * Sends login, registration and password reset requests and turns each HTTP outcome into an
 * AuthResult. SendOnceAsync hands a success to ReadSuccess and the rest to ReadFailure, which
 * choose the player's text, the failure kind and the CanRetry flag. Login acts on that flag
 * itself, while the other two leave it to their caller. Nothing here stores the session: it goes
 * out in the result.
 */
#include "online/backend/HttpAuthenticationService.h"

#include "engine/core/Log.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/AuthRecords.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Online {

namespace {

constexpr double RequestTimeout = 12;
constexpr double RetryPause = 0.65;

/// Whether a success may carry a message in place of a session.
enum class Accepts { Session, SessionOrMessage };

AuthResult Failure(AuthFailureKind kind, std::string message, bool canRetry) {
    return {.Message = std::move(message), .FailureKind = kind, .CanRetry = canRetry};
}

std::string ParseError(std::string_view body, std::string_view fallback) {
    const auto error = Json::TryRead<ErrorBody>(body);
    return error && !Text::IsBlank(error->message) ? error->message : std::string(fallback);
}

// A success status alone is not enough: without a non-blank access token the body is not taken for
// a session.
AuthResult ReadSuccess(std::string_view body, Accepts accepts) {
    if (const auto session = Json::TryRead<SessionBody>(body); session && !Text::IsBlank(session->accessToken))
        return {.Success = true,
                .Message = "Giriş başarılı.",
                .PlayerId = session->playerId,
                .Nickname = session->nickname,
                .AccessToken = session->accessToken,
                .RefreshToken = session->refreshToken,
                .AccountCreatedAtUtc = session->accountCreatedAt,
                .PublicAccountId = session->publicAccountId};

    const auto action = Json::TryRead<ActionBody>(body);
    // The token is absent here, so only the message and nickname are filled and Success keeps its
    // default. For Accepts::Session the same body falls through to InvalidResponse.
    if (accepts == Accepts::SessionOrMessage && action && !Text::IsBlank(action->message))
        return {.Message = action->message, .Nickname = action->nickname};
    return Failure(AuthFailureKind::InvalidResponse, "Hesap sunucusu geçersiz yanıt verdi. Tekrar dene.", true);
}

AuthResult ReadFailure(const Http::Response& response) {
    using enum AuthFailureKind;
    // The three outcome checks come before the status is looked at, because a status means
    // something only once the server has answered.
    if (response.outcome == Http::Outcome::InvalidRequest) {
        Log::Warning("Authentication request failed: {}", response.error);
        return Failure(ApiUnavailable, "Hesap sunucusuna ulaşılamadı (API). Hizmet durumunu kontrol edip tekrar dene.",
                       true);
    }
    if (response.outcome == Http::Outcome::TimedOut)
        return Failure(Timeout, "Hesap sunucusu zaman aşımına uğradı. Tekrar dene.", true);
    if (response.outcome != Http::Outcome::Answered)
        return Failure(ApiUnavailable,
                       "Hesap sunucusuna ulaşılamadı (API). Sunucu adresini ve hizmet durumunu kontrol et.", true);

    const int status = response.status;
    if (status == 401 || status == 403)
        return Failure(InvalidCredentials, ParseError(response.body, "Kullanıcı adı veya şifre hatalı."), false);
    if (status >= 500)
        return Failure(ServerUnavailable,
                       fmt::format("Hesap sunucusu geçici olarak kullanılamıyor ({}). Tekrar dene.", status), true);
    // Takes the statuses left over, which are not offered for retry: a 429, for example, ends here
    // with CanRetry false.
    return Failure(InvalidRequest, ParseError(response.body, fmt::format("İstek reddedildi ({}).", status)), false);
}

Task<AuthResult> SendOnceAsync(Http::Request request, Accepts accepts) {
    const Http::Response response = co_await Http::Send(std::move(request));
    co_return response.IsSuccess() ? ReadSuccess(response.body, accepts) : ReadFailure(response);
}

}

Task<AuthResult> HttpAuthenticationService::LoginAsync(std::string username, std::string password) {
    // Built once and copied into each attempt, so both send the same credentials.
    const Http::Request request =
        BackendRequest::Post("/api/auth/login", LoginBody{username, password}, RequestTimeout);
    const AuthResult first = co_await SendOnceAsync(request, Accepts::Session);
    // A success status with an unusable body also sets CanRetry, so it gets the second attempt
    // too. Wrong credentials return at once, and the second result is final whatever it is.
    if (!first.CanRetry) co_return first;
    co_await Delay::RealSeconds(RetryPause);
    co_return co_await SendOnceAsync(request, Accepts::Session);
}

Task<AuthResult> HttpAuthenticationService::RegisterAsync(std::string username, std::string email,
                                                          std::string password) {
    // Not a coroutine: the request is complete before this returns, so nothing refers to the
    // parameters while it is in flight.
    return SendOnceAsync(
        BackendRequest::Post("/api/auth/register", RegisterBody{username, email, password}, RequestTimeout),
        Accepts::SessionOrMessage);
}

Task<AuthResult> HttpAuthenticationService::RequestPasswordResetAsync(std::string identifier) {
    return SendOnceAsync(BackendRequest::Post("/api/auth/password/forgot", IdentifierBody{identifier}, RequestTimeout),
                         Accepts::SessionOrMessage);
}

}
