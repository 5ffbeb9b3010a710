/*
 * Keeps the list of requests in flight and carries each from `Begin` to its completion. `Begin`
 * checks a request, lists it and hands it to the transport, which later stores a response in the
 * exchange. `CompleteFinished` finds the exchanges that have one, takes them off the list and
 * completes their tasks. Aborts and deadlines take effect there too, not at the moment they occur.
 * The shared client state has no lock, so these functions belong on one thread.
 */
#include "engine/http/Http.h"

#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/http/CurlTransport.h"
#include "engine/text/Text.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <poll.h>

#include <cmath>
#include <unordered_map>

namespace Galeborne::Http {
namespace {

struct Client {
    std::shared_ptr<Transport> transport;
    std::vector<std::shared_ptr<Exchange>> inFlight;
};
// Never deleted, so no destructor of it runs at program exit, when other statics may already be
// gone.
Client& client = *new Client;

constexpr size_t RememberedAddresses = 1024;

std::optional<std::string> FindAddressFault(const std::string& address) {
    const auto url = Url::Parse(address);
    if (!url) return "The address is malformed";
    if (!url->IsAllowed()) return "Plain http is accepted only for this machine";
    return std::nullopt;
}

// The verdict on an address is cached, a good one as an empty optional. Headers are checked on
// each call, since they can differ under the same address.
std::optional<std::string> FindFault(const Request& request) {
    // A server asks the same few addresses for every captain again and again, so each is taken apart once.
    thread_local std::unordered_map<std::string, std::optional<std::string>> addressFaults;
    auto known = addressFaults.find(request.url);
    if (known == addressFaults.end()) {
        // The whole cache goes at 1024 entries, so a stream of new addresses cannot grow it
        // without bound.
        if (addressFaults.size() >= RememberedAddresses) addressFaults.clear();
        known = addressFaults.emplace(request.url, FindAddressFault(request.url)).first;
    }
    if (known->second) return known->second;
    for (const auto& [name, value] : request.headers)
        if (HasControlCharacter(name) || HasControlCharacter(value)) return "A header holds a control character";
    return std::nullopt;
}

// An abort wins even over a response that has already arrived, while a deadline counts only as
// long as there is none: an answer that is present at second 31 of a 30-second limit is kept. The
// transport is told to cancel only if it has not finished.
void EndEarlyIfDue(const std::shared_ptr<Exchange>& exchange) {
    const bool late = !exchange->response && exchange->deadline > 0 && Clock::RealTime() >= exchange->deadline;
    if (!exchange->aborted && !late) return;
    if (!exchange->response) client.transport->Cancel(exchange);
    exchange->response = exchange->aborted ? Response{.outcome = Outcome::Aborted, .error = "Request aborted"}
                                           : Response{.outcome = Outcome::TimedOut, .error = "Request timeout"};
}

// A part that the address lacks gives an empty string. The returned string is built before the
// guard frees curl's text.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return {};
    const ScopeGuard release([&] { curl_free(text); });
    return text;
}

}

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

std::optional<std::string> Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (Text::EqualsIgnoreCase(key, name)) return value;
    return std::nullopt;
}

std::optional<Url> Url::Parse(std::string_view text) {
    CURLU* parsed = curl_url();
    const ScopeGuard release([&] { curl_url_cleanup(parsed); });
    // The control character check comes first because it also catches a zero byte, at which
    // `c_str()` would cut the address short.
    if (HasControlCharacter(text) || curl_url_set(parsed, CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    // With the default port flag, an https address that names no port gets 443.
    Url url{.scheme = UrlPart(parsed, CURLUPART_SCHEME),
            .host = Text::ToLower(UrlPart(parsed, CURLUPART_HOST)),
            .port = Text::ParseInt(UrlPart(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT)).value_or(0),
            .path = UrlPart(parsed, CURLUPART_PATH),
            .query = UrlPart(parsed, CURLUPART_QUERY),
            .hasCredentials = !(UrlPart(parsed, CURLUPART_USER) + UrlPart(parsed, CURLUPART_PASSWORD)).empty()};
    // "[::1]" has 5 characters, so 3 are kept from index 1: "::1", the form that `inet_pton`
    // accepts.
    if (url.host.starts_with('[')) url.host = url.host.substr(1, url.host.size() - 2);
    return url.scheme == "http" || url.scheme == "https" ? std::optional(url) : std::nullopt;
}

bool Url::IsLoopback() const {
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == 127;
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return host == "localhost";
}

std::shared_ptr<Exchange> Begin(Request request) {
    const auto exchange = std::make_shared<Exchange>(Exchange{.request = std::move(request)});
    if (exchange->request.timeoutSeconds > 0) exchange->deadline = Clock::RealTime() + exchange->request.timeoutSeconds;
    client.inFlight.push_back(exchange);
    // A faulty request gets its response here but stays listed, so its caller hears of it through
    // `CompleteFinished` like any other and never from inside `Begin`.
    if (auto fault = FindFault(exchange->request)) {
        exchange->response = Response{.outcome = Outcome::InvalidRequest, .error = std::move(*fault)};
    } else {
        if (!client.transport) client.transport = CreateCurlTransport();
        client.transport->Begin(exchange);
    }
    return exchange;
}

void SetTransport(std::shared_ptr<Transport> transport) {
    client.transport = std::move(transport);
}

int InFlight() {
    return int(client.inFlight.size());
}

void Work(double maxSeconds) {
    // With nothing in flight the wait is a plain sleep. Rounding up turns 0.0004 seconds into 1
    // ms; rounding down would give 0 and make an idle loop spin.
    if (client.transport && !client.inFlight.empty())
        client.transport->Work(maxSeconds);
    else if (maxSeconds > 0)
        poll(nullptr, 0, int(std::ceil(maxSeconds * 1000)));
}

void CompleteFinished() {
    Work(0);
    std::vector<std::shared_ptr<Exchange>> finished;
    for (const auto& exchange : client.inFlight) {
        EndEarlyIfDue(exchange);
        if (exchange->response) finished.push_back(exchange);
    }
    // The list is settled before anyone is resumed, because a resumed caller may call `Begin`,
    // which appends to it. `finished` keeps the exchanges alive meanwhile.
    std::erase_if(client.inFlight, [](const auto& exchange) { return exchange->response.has_value(); });
    for (const auto& exchange : finished) {
        // An earlier caller of this frame may have aborted it.
        EndEarlyIfDue(exchange);
        Response& response = *exchange->response;
        // A 404 without a text of its own becomes "HTTP 404"; an error that is already set is
        // kept.
        if (!response.IsSuccess() && response.error.empty()) response.error = fmt::format("HTTP {}", response.status);
        exchange->completion.Complete(response);
    }
}

void Reset() {
    // The dropped exchanges are not completed here, so a caller waiting on one is not resumed by
    // this.
    client = {};
}

}
