#include "Relay.h"

#include "../full_server/FrameSample.h"
#include "engine/text/Text.h"
#include "online/backend/records/CommonRecords.h"

#include <arpa/inet.h>
#include <unistd.h>

namespace Galeborne::Bench {
namespace {

constexpr std::string_view EndOfHead = "\r\n\r\n";

/// Takes one whole request off the front of what has been received. Its address is only the path.
std::optional<Http::Request> TakeRequest(std::string& received) {
    const size_t headSize = received.find(EndOfHead);
    if (headSize == std::string::npos) return std::nullopt;
    const auto lines = Text::Split(received.substr(0, headSize), '\n');
    const auto words = Text::Split(lines.at(0), ' ');
    Http::Request request{.method = words.at(0), .url = words.at(1)};
    size_t bodySize = 0;
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::string name = line.substr(0, line.find(':')), value = Text::Trim(line.substr(name.size() + 1));
        if (name == "Content-Length") bodySize = std::stoul(value);
        if (name == "Authorization" || name == Online::ServerKeyHeader) request.headers.emplace_back(name, value);
    }
    const size_t bodyStart = headSize + EndOfHead.size();
    if (received.size() < bodyStart + bodySize) return std::nullopt;
    request.body = received.substr(bodyStart, bodySize);
    received.erase(0, bodyStart + bodySize);
    return request;
}

}

Relay::Relay(uint64_t seed) : faults(seed), listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* any = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, any, size) != 0 || listen(listener, SOMAXCONN) != 0 || getsockname(listener, any, &size) != 0)
        throw std::runtime_error("the relay cannot listen");
    port = ntohs(address.sin_port);
}

Relay::~Relay() {
    for (const Caller& caller : callers) close(caller.socket);
    close(listener);
}

std::string Relay::Url() const {
    return fmt::format("http://127.0.0.1:{}", port);
}

void Relay::Update() {
    for (int socket = 0; (socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        callers.push_back({socket});
    callers.remove_if([this](Caller& caller) {
        if (Serve(caller)) return false;
        close(caller.socket);
        return true;
    });
}

bool Relay::Serve(Caller& caller) {
    std::array<char, 1 << 14> block;
    const ssize_t size = recv(caller.socket, block.data(), block.size(), MSG_DONTWAIT);
    if (size == 0 || (size < 0 && errno != EAGAIN)) return false;
    if (size > 0) caller.received.append(block.data(), size_t(size));
    if (caller.fault) return Reply(caller);

    if (std::optional<Http::Request> request = TakeRequest(caller.received)) {
        Requested.Raise(*request);
        request->url.insert(0, backendUrl);
        const auto [fault, reachesService] = faults.Decide();
        caller.fault = fault;
        caller.arrivedAt = Now();
        caller.forwarded = reachesService ? Http::Begin(std::move(*request)) : nullptr;
    }
    return true;
}

bool Relay::Reply(Caller& caller) {
    if (caller.forwarded && !caller.forwarded->response) return true;
    if (Now() < caller.arrivedAt + answerDelaySeconds) return true;
    const auto answer = faults.Spoil(*caller.fault, caller.forwarded ? caller.forwarded->response : std::nullopt);
    if (!answer) return true;
    if (answer->outcome != Http::Outcome::Answered) return false;

    caller.fault.reset();
    const std::string reply = fmt::format("HTTP/1.1 {} Relayed\r\nContent-Length: {}{}{}", answer->status,
                                          answer->body.size(), EndOfHead, answer->body);
    return send(caller.socket, reply.data(), reply.size(), MSG_NOSIGNAL) == std::ssize(reply);
}

}
