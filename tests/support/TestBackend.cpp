/*
 * Joins the service to the fake transport: each request is offered to the interceptor, and when
 * that gives nothing, it is put into the service's own form and answered at once. Registration and
 * operator commands call the service directly, so they work even while the interceptor plays an
 * outage.
 */
#include "support/TestBackend.h"

#include "local_backend/OperatorCommands.h"
#include "online/backend/records/CommonRecords.h"

#include <cstdlib>
#include <sstream>

namespace Galeborne::Testing {

TestBackend::TestBackend(FakeHttp& http)
    : service({.serverKey = ServerKey, .hashCost = LocalBackend::Secrets::HashCost::Minimal}), http(http) {
    // Replaces a value already in the environment, so that code reading the key there sends the
    // one this service was built with.
    setenv(Online::ServerKeyVariable, ServerKey, 1);
    http.responder = [this](const Http::Request& request) {
        // An interceptor that was never set must not be called, since an empty std::function
        // throws.
        const auto intercepted = interceptor ? interceptor(request) : std::nullopt;
        return intercepted ? *intercepted : Answer(request);
    };
}

TestBackend::~TestBackend() {
    // The engine shuts down later than this, and its last saves must not wait for an answer.
    http.responder = Down;
}

Online::AuthResult TestBackend::Register(const std::string& name) {
    const Online::SessionBody session = service.Logins().Register({name, name + "@example.org", Password});
    return {.Success = true,
            .PlayerId = session.playerId,
            .Nickname = session.nickname,
            .AccessToken = session.accessToken,
            .AccountCreatedAtUtc = session.accountCreatedAt,
            .PublicAccountId = session.publicAccountId};
}

std::string TestBackend::Operate(const std::vector<std::string>& words, const std::string& input) {
    std::istringstream stream(input);
    return LocalBackend::OperatorCommands::Run(service, words, stream);
}

Http::Response TestBackend::Answer(const Http::Request& request) {
    const size_t pathStart = request.url.find('/', request.url.find("://") + 3);
    LocalBackend::Response response = service.Handle({.method = request.method,
                                                      .target = request.url.substr(pathStart),
                                                      .authorization = request.Header("Authorization").value_or(""),
                                                      .serverKey = request.Header(Online::ServerKeyHeader).value_or(""),
                                                      .body = request.body});
    return {.status = response.status, .body = std::move(response.body)};
}

Http::Response TestBackend::Down(const Http::Request& /*request*/) {
    return {.outcome = Http::Outcome::NoConnection, .error = "the backend is down"};
}

}
