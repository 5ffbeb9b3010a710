#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The HTTP client. Many requests may be in flight; each completes on the main thread, in a later frame.
namespace Galeborne::Http {

struct Request {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// For the whole exchange; 0 is no limit.
    double timeoutSeconds = 30;
    bool followRedirects = true;

    /// The header's value, ignoring the name's case.
    std::optional<std::string> Header(std::string_view name) const;
};

enum class Outcome {
    /// The server answered, with any status.
    Answered,
    NoConnection,
    TimedOut,
    Aborted,
    /// Never sent: a malformed address, plain http beyond loopback, or a control character in a header.
    InvalidRequest,
};

struct Response {
    Outcome outcome = Outcome::Answered;
    /// 0 unless answered.
    int status = 0;
    std::string body;
    /// In English, for the log; empty on success.
    std::string error;

    bool IsSuccess() const { return status >= 200 && status < 300; }
};

/// One request on its way, as a transport and a caller that watches it see it.
struct Exchange {
    Request request;
    int64_t receivedBytes = 0;
    bool aborted = false;
    /// The transport sets it when it has finished.
    std::optional<Response> response;
    TaskSource<Response> completion;
    double deadline = 0;

    /// The task completes with `Outcome::Aborted`, in the next frame.
    void Abort() { aborted = true; }
    Task<Response> Result() const { return completion.GetTask(); }
};

/// Carries requests. Tests and simulations put their own in the place of the network.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void Begin(const std::shared_ptr<Exchange>& exchange) = 0;
    /// The exchange was aborted or has timed out.
    virtual void Cancel(const std::shared_ptr<Exchange>& /*exchange*/) {}
    /// Makes progress, and may block for that long.
    virtual void Work(double /*maxSeconds*/) {}
};

/// A header or an address that holds one is never sent: it could end the line that holds it and begin another.
[[nodiscard]] bool HasControlCharacter(std::string_view text);

/// For a caller that may abort, or watches the progress.
std::shared_ptr<Exchange> Begin(Request request);
/// `const Http::Response response = co_await Http::Send({.url = url});`. Failures come back as values.
inline Task<Response> Send(Request request) {
    return Begin(std::move(request))->Result();
}

struct Url {
    /// Both in lower case; an IPv6 host without its brackets.
    std::string scheme, host;
    int port = 0;
    std::string path, query;
    bool hasCredentials = false;

    /// Absolute http and https addresses only.
    static std::optional<Url> Parse(std::string_view text);
    bool IsLoopback() const;
    /// https, or plain http to this machine.
    bool IsAllowed() const { return scheme == "https" || IsLoopback(); }
};

void SetTransport(std::shared_ptr<Transport> transport);
int InFlight();
/// Takes in what the transfers have done, waiting up to that long for an answer, without resuming anyone. The engine
/// idles here.
void Work(double maxSeconds);
/// Resumes the callers of finished requests. The engine calls it once a frame.
void CompleteFinished();
/// Drops what is in flight, and the transport.
void Reset();

}
