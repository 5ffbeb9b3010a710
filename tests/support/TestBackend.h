#pragma once

#include "engine/http/Http.h"
#include "local_backend/Service.h"
#include "online/backend/AuthResult.h"
#include "support/FakeHttp.h"

namespace Galeborne::Testing {

/// The real backend inside the test's process: in memory, on the engine's clock, with cheap password hashing.
/// It answers every request of the fake transport, and puts its server key into the environment.
///
///     TestBackend backend{*http};
///     GameSession::Begin(backend.Register("Rauf"));
///     backend.Operate({"grant", "Rauf", "gold", "5000"});
class TestBackend {
public:
    static constexpr const char* ServerKey = "a-server-key-for-tests-0123456789";
    static constexpr const char* Password = "fair-winds";

    explicit TestBackend(FakeHttp& http);
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;
    ~TestBackend();

    /// A new account with `Password`. Nobody is signed in by this.
    Online::AuthResult Register(const std::string& name);
    /// One of the operator's commands; `input` stands for its standard input.
    std::string Operate(const std::vector<std::string>& words, const std::string& input = {});
    /// What the service answers, whatever `interceptor` would do.
    Http::Response Answer(const Http::Request& request);

    /// Sees each request first. A response from it is given in the service's place: `Down`, a 500, rubbish.
    std::function<std::optional<Http::Response>(const Http::Request&)> interceptor;
    static Http::Response Down(const Http::Request& request);

    LocalBackend::Service service;

private:
    FakeHttp& http;
};

}
