#include "SlowCallers.h"

#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/records/AuthRecords.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Galeborne::Bench {

namespace {

const std::string Region = "1/1";
constexpr const char* CaptainHost = "127.0.0.1";
constexpr const char* LoneCallerHost = "127.0.0.2";
constexpr double LineSeconds = 10;
/// How soon a caller that was cut off calls again.
constexpr double CallAgainSeconds = 0.1;
constexpr int StepMilliseconds = 5;
/// Long enough for every caller to have connected, and to show how long a connection is held.
constexpr double HeadStartSeconds = 3;
constexpr double PromisedSeconds = 1;
/// How long the captain waits for an answer before giving up on it.
constexpr double PatienceSeconds = 5;
constexpr double PauseBetweenProbes = 0.5;
constexpr int ProbesAfterwards = 3;
const std::string Password = "Yelken12345";

/// The callers' own addresses: 127.0.0.2 alone, or one in each of as many /24 blocks.
sockaddr_in CallerAddress(int number, int addresses) {
    sockaddr_in address{.sin_family = AF_INET};
    if (addresses == 1)
        inet_pton(AF_INET, LoneCallerHost, &address.sin_addr);
    else
        address.sin_addr.s_addr = htonl((127u << 24) | ((1u + number / 256) << 16) | ((number % 256) << 8) | 1u);
    return address;
}

/// A connection that is under way, without waiting for it, from `from`.
int Connect(const sockaddr_in& from, uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, CaptainHost, &to.sin_addr);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        (connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
        close(socket);
        return -1;
    }
    return socket;
}

bool Wait(int socket, short events, double deadline) {
    pollfd entry{.fd = socket, .events = events};
    const int milliseconds = std::max(0, static_cast<int>((deadline - Now()) * 1000));
    return poll(&entry, 1, milliseconds) == 1;
}

/// One request on a connection of its own from 127.0.0.1. Gives the status, or 0 when no whole answer came in time.
int Ask(uint16_t port, std::string_view method, std::string_view target, std::string_view body = {}) {
    const double deadline = Now() + PatienceSeconds;
    sockaddr_in from{.sin_family = AF_INET};
    inet_pton(AF_INET, CaptainHost, &from.sin_addr);
    const int socket = Connect(from, port);
    if (socket < 0) return 0;
    const ScopeGuard closing([&] { close(socket); });
    std::string request =
        fmt::format("{} {} HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n", method, target, CaptainHost);
    if (!body.empty()) request += fmt::format("Content-Type: application/json\r\nContent-Length: {}\r\n", body.size());
    request += "\r\n";
    request += body;
    for (size_t sent = 0; sent < request.size();) {
        if (!Wait(socket, POLLOUT, deadline)) return 0;
        const ssize_t written = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno != EAGAIN) return 0;
        sent += std::max<ssize_t>(written, 0);
    }
    std::string answer;
    for (char buffer[4096];;) {
        if (!Wait(socket, POLLIN, deadline)) return 0;
        const ssize_t read = recv(socket, buffer, sizeof buffer, 0);
        if (read == 0) break;
        if (read < 0 && errno != EAGAIN) return 0;
        answer.append(buffer, std::max<ssize_t>(read, 0));
    }
    // "HTTP/1.1 200 OK"
    if (!answer.starts_with("HTTP/1.")) return 0;
    return Text::ParseInt(std::string_view(answer).substr(9, 3)).value_or(0);
}

/// Room for the callers' sockets beside the probes'.
void AllowManySockets(int count) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, count + 256));
    setrlimit(RLIMIT_NOFILE, &limit);
}

struct Caller {
    int socket = -1;
    bool connected = false;
    double since = 0;
    double nextLineAt = 0;
    double callAt = 0;
    int lines = 0;
};

}

SlowCallers::SlowCallers() : testbed(0, {&Region, 1}) {
    const std::string url = Online::GaleborneApiConfiguration::BaseUrl();
    backendPort = static_cast<uint16_t>(Text::ParseInt(url.substr(url.rfind(':') + 1)).value_or(0));
    const Online::RegisterBody account{"Probe", "probe@example.org", Password};
    if (const int status = Ask(backendPort, "POST", "/api/auth/register", Json::Write(account)); status != 200)
        throw std::runtime_error(fmt::format("the probe's account was refused with {}", status));
}

void SlowCallers::Run(double seconds, int connections, int addresses) {
    callerCount = connections;
    addressCount = addresses;
    attackSeconds = seconds;
    AllowManySockets(connections);
    quietMebibytes = testbed.Backend().ResidentMebibytes();

    std::vector<Caller> callers(connections);
    const double begun = Now(), end = begun + seconds;
    std::jthread captain([this, end, begun] {
        for (const double start = begun + HeadStartSeconds; Now() < start;) usleep(10'000);
        Measure(end);
    });

    std::vector<pollfd> ready;
    std::vector<Caller*> polled;
    const auto hangUp = [&](Caller& caller, double now) {
        if (caller.connected) {
            ++cutOff;
            longestHeld = std::max(longestHeld, now - caller.since);
        }
        close(std::exchange(caller.socket, -1));
        caller = {.callAt = now + CallAgainSeconds};
    };
    while (Now() < end) {
        const double now = Now();
        ready.clear();
        polled.clear();
        int connectedNow = 0;
        for (int number = 0; number < connections; ++number) {
            Caller& caller = callers[number];
            if (caller.socket < 0 && now >= caller.callAt) {
                caller.socket = Connect(CallerAddress(number % addresses, addresses), backendPort);
                if (caller.socket < 0) {
                    caller.callAt = now + CallAgainSeconds;
                    continue;
                }
                ++opened;
            }
            if (caller.socket < 0) continue;
            if (caller.connected && now >= caller.nextLineAt) {
                const std::string line = fmt::format("X-Slow-{}: 1\r\n", ++caller.lines);
                send(caller.socket, line.data(), line.size(), MSG_NOSIGNAL);
                caller.nextLineAt += LineSeconds;
            }
            connectedNow += caller.connected;
            ready.push_back({.fd = caller.socket, .events = static_cast<short>(caller.connected ? POLLIN : POLLOUT)});
            polled.push_back(&caller);
        }
        mostConnected = std::max(mostConnected, connectedNow);
        if (poll(ready.data(), ready.size(), StepMilliseconds) <= 0) continue;
        for (size_t index = 0; index < ready.size(); ++index) {
            Caller& caller = *polled[index];
            if (ready[index].revents == 0) continue;
            if (!caller.connected) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(caller.socket, SOL_SOCKET, SO_ERROR, &error, &size);
                if (error != 0 || (ready[index].revents & (POLLERR | POLLHUP))) {
                    hangUp(caller, Now());
                    continue;
                }
                caller.connected = true;
                caller.since = Now();
                caller.nextLineAt = caller.since + LineSeconds;
                const std::string line = "POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
                send(caller.socket, line.data(), line.size(), MSG_NOSIGNAL);
                continue;
            }
            char buffer[1024];
            // An answer, which is a refusal, is read and forgotten; the end of the connection hangs up.
            const ssize_t read = recv(caller.socket, buffer, sizeof buffer, 0);
            if (read == 0 || (read < 0 && errno != EAGAIN)) hangUp(caller, Now());
        }
    }
    captain.join();
    for (Caller& caller : callers) {
        if (caller.connected) longestHeld = std::max(longestHeld, Now() - caller.since);
        if (caller.socket >= 0) close(caller.socket);
    }
    backendMebibytes = testbed.Backend().PeakMebibytes();
    for (int probe = 0; probe < ProbesAfterwards; ++probe) {
        const double before = Now();
        const int status = Ask(backendPort, "GET", "/health");
        afterwards.push_back({"/health", status, Now() - before});
    }
}

void SlowCallers::Measure(double end) {
    const std::string login = Json::Write(Online::LoginBody{"Probe", Password});
    const std::tuple<std::string_view, std::string_view, std::string_view, std::string_view> asks[] = {
        {"login", "POST", "/api/auth/login", login}, {"/health", "GET", "/health", ""}};
    while (Now() < end) {
        for (const auto& [what, method, target, body] : asks) {
            const double before = Now();
            const int status = Ask(backendPort, method, target, body);
            probes.push_back({what, status, Now() - before});
        }
        usleep(static_cast<useconds_t>(PauseBetweenProbes * 1e6));
    }
}

std::string SlowCallers::Summary() const {
    std::string summary = fmt::format(
        "{} callers from {} for {:.0f} s, each sending a request line and then a header line every {:.0f} s, and "
        "calling again {:.0f} ms after it was cut off: {} connections opened, {} cut off by the backend, at most {} "
        "connected at once, the longest for {:.1f} s.\n",
        callerCount, addressCount == 1 ? LoneCallerHost : fmt::format("{} addresses of 127.0.0.0/8", addressCount),
        attackSeconds, LineSeconds, CallAgainSeconds * 1000, opened, cutOff, mostConnected, longestHeld);
    for (const std::string_view what : {"login", "/health"}) {
        std::vector<double> times;
        int failed = 0;
        for (const Probe& probe : probes)
            if (probe.what == what) {
                times.push_back(probe.seconds);
                failed += probe.status != 200;
            }
        std::ranges::sort(times);
        if (times.empty()) continue;
        summary += fmt::format("From {}, {} {}: median {:.3f} s, worst {:.3f} s, {} without a 200.\n", CaptainHost,
                               times.size(), what == "login" ? "logins" : "asks for /health", times[times.size() / 2],
                               times.back(), failed);
    }
    summary += fmt::format("The backend took {:.1f} MiB before the callers and {:.1f} MiB at its peak.", quietMebibytes,
                           backendMebibytes);
    for (const Probe& probe : afterwards)
        summary += fmt::format("\nAfterwards, /health: {} after {:.3f} s.", probe.status, probe.seconds);
    return summary;
}

void SlowCallers::RequirePromises() const {
    const auto prompt = [](const Probe& probe) { return probe.status == 200 && probe.seconds <= PromisedSeconds; };
    if (probes.empty() || !std::ranges::all_of(probes, prompt))
        throw std::runtime_error("broken: while slow callers hold on, a login and /health from another address are "
                                 "answered within 1 s");
    if (!std::ranges::all_of(afterwards, prompt)) throw std::runtime_error("broken: after them, /health is answered");
}

}
