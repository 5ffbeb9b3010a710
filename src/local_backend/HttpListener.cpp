#include "local_backend/HttpListener.h"

#include "engine/core/ScopeGuard.h"
#include "local_backend/Service.h"
#include "online/backend/records/CommonRecords.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <microhttpd.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <stop_token>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_set>

namespace Galeborne::LocalBackend {

/// Knows since when each connection has been waiting for its request, and cuts off one that has waited too long. When
/// room runs out, it cuts off a waiting connection of the address that has the most of them, the one that has waited
/// longest: honest callers send their requests at once, so no spreading over addresses lets a slow caller keep
/// newcomers out for longer than that. A request that has come whole is never cut off.
class HttpListener::Doorkeeper {
public:
    Doorkeeper(Service& service, ListenerLimits limits);

    void Opened(MHD_Connection* connection, void** context);
    void Closed(void** context);
    /// The whole request has come.
    void Handling(MHD_Connection* connection);
    /// Its answer has gone, and the connection waits for the next request.
    void Answered(MHD_Connection* connection);

    Service& service;

private:
    using Clock = std::chrono::steady_clock;

    struct Caller {
        int socket = -1;
        Origin origin{};
        Clock::time_point waitingSince{};
        bool waiting = true;
        bool cut = false;
    };

    static Caller& Of(MHD_Connection* connection);
    /// The library sees the end of the connection and closes it; the socket stays valid until it is told `Closed`.
    void CutOff(Caller& caller);
    void MakeRoom();
    void CutOffLateOnes();

    const ListenerLimits limits;
    /// Fewer than the library's own limit, which would refuse a newcomer before the doorkeeper sees it: an eighth is
    /// left for those that have been cut off and are still being closed.
    const size_t room;
    std::mutex mutex;
    std::unordered_set<Caller*> callers;
    size_t uncut = 0;
    std::condition_variable_any tick;
    std::jthread watch;
};

namespace {

/// While an answer is being sent; waiting for a request has a deadline of its own.
constexpr unsigned IdleSeconds = 30;
constexpr size_t ThreadStackBytes = size_t{1024} * 1024;

/// A request while it is being received.
struct Incoming {
    Request request;
    bool headersSeen = false;
};

addrinfo StreamHints() {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    return hints;
}

int Listen(const std::string& address, uint16_t port) {
    const std::string failure = "cannot listen on " + address + ":" + std::to_string(port);
    const addrinfo hints = StreamHints();
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0)
        throw std::runtime_error(failure + ": " + gai_strerror(error));
    const ScopeGuard release([&] { freeaddrinfo(found); });

    const int socket = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    if (socket >= 0 && setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
        bind(socket, found->ai_addr, found->ai_addrlen) == 0 && listen(socket, SOMAXCONN) == 0)
        return socket;
    const int error = errno;
    if (socket >= 0) close(socket);
    throw std::system_error(error, std::generic_category(), failure);
}

uint16_t PortOf(int socket) {
    // The port lies at the same place in an IPv4 address.
    sockaddr_in6 address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin6_port);
}

std::string Header(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? value : "";
}

MHD_Result Send(MHD_Connection* connection, Response response) {
    MHD_Response* reply =
        MHD_create_response_from_buffer(response.body.size(), response.body.data(), MHD_RESPMEM_MUST_COPY);
    if (!reply) return MHD_NO;
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
    MHD_add_response_header(reply, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), reply);
    MHD_destroy_response(reply);
    return queued;
}

// The only callback that sees the target before the library has unescaped it.
void* OnRequestLine(void* /*unused*/, const char* target, MHD_Connection* /*connection*/) {
    return new Incoming{.request = {.target = target ? target : ""}};
}

/// Called once with the headers, once for each piece of the body, and once more at its end.
MHD_Result OnRequestData(void* doorkeeper, MHD_Connection* connection, const char* /*url*/, const char* method,
                         const char* /*version*/, const char* data, size_t* size, void** state) {
    auto& [request, headersSeen] = *static_cast<Incoming*>(*state);
    if (!std::exchange(headersSeen, true)) return MHD_YES;
    if (*size > 0) {
        // One byte too many is all that the service needs in order to refuse the body; the rest is not kept.
        request.body.append(data, std::min(*size, Tuning::MaximumBodyBytes + 1 - request.body.size()));
        *size = 0;
        return MHD_YES;
    }
    auto& keeper = *static_cast<HttpListener::Doorkeeper*>(doorkeeper);
    keeper.Handling(connection);
    request.method = method;
    request.authorization = Header(connection, MHD_HTTP_HEADER_AUTHORIZATION);
    request.serverKey = Header(connection, Online::ServerKeyHeader);
    return Send(connection, keeper.service.Handle(request));
}

void OnRequestEnded(void* doorkeeper, MHD_Connection* connection, void** state, MHD_RequestTerminationCode /*reason*/) {
    static_cast<HttpListener::Doorkeeper*>(doorkeeper)->Answered(connection);
    delete static_cast<Incoming*>(std::exchange(*state, nullptr));
}

void OnConnection(void* doorkeeper, MHD_Connection* connection, void** context, MHD_ConnectionNotificationCode code) {
    auto& keeper = *static_cast<HttpListener::Doorkeeper*>(doorkeeper);
    if (code == MHD_CONNECTION_NOTIFY_STARTED)
        keeper.Opened(connection, context);
    else
        keeper.Closed(context);
}

}

HttpListener::Doorkeeper::Doorkeeper(Service& service, ListenerLimits limits)
    : service(service), limits(limits), room(limits.connections - std::max(1u, limits.connections / 8)) {
    const auto every = std::chrono::duration<double>(std::clamp(limits.requestSeconds / 10, 0.05, 1.0));
    watch = std::jthread([this, every](const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        while (!tick.wait_for(lock, stop, every, [] { return false; }) && !stop.stop_requested()) CutOffLateOnes();
    });
}

HttpListener::Doorkeeper::Caller& HttpListener::Doorkeeper::Of(MHD_Connection* connection) {
    return *static_cast<Caller*>(
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT)->socket_context);
}

void HttpListener::Doorkeeper::Opened(MHD_Connection* connection, void** context) {
    auto* caller = new Caller{
        .socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd,
        .origin = OriginOf(*MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)->client_addr),
        .waitingSince = Clock::now()};
    *context = caller;
    const std::lock_guard lock(mutex);
    callers.insert(caller);
    ++uncut;
    MakeRoom();
}

void HttpListener::Doorkeeper::Closed(void** context) {
    auto* caller = static_cast<Caller*>(std::exchange(*context, nullptr));
    const std::lock_guard lock(mutex);
    callers.erase(caller);
    uncut -= !caller->cut;
    delete caller;
}

void HttpListener::Doorkeeper::Handling(MHD_Connection* connection) {
    const std::lock_guard lock(mutex);
    Of(connection).waiting = false;
}

void HttpListener::Doorkeeper::Answered(MHD_Connection* connection) {
    Caller& caller = Of(connection);
    const std::lock_guard lock(mutex);
    caller.waiting = true;
    caller.waitingSince = Clock::now();
}

void HttpListener::Doorkeeper::CutOff(Caller& caller) {
    shutdown(caller.socket, SHUT_RDWR);
    caller.cut = true;
    --uncut;
}

void HttpListener::Doorkeeper::MakeRoom() {
    while (uncut > room) {
        std::map<Origin, std::pair<int, Caller*>> waiting;
        for (Caller* caller : callers) {
            if (!caller->waiting || caller->cut) continue;
            auto& [count, longest] = waiting[caller->origin];
            ++count;
            if (!longest || caller->waitingSince < longest->waitingSince) longest = caller;
        }
        if (waiting.empty()) return;
        // The most waiting connections, and of those who have as many, the one that has waited longest.
        const auto fewer = [](const auto& one, const auto& other) {
            const auto& [count, longest] = one.second;
            const auto& [otherCount, otherLongest] = other.second;
            return count != otherCount ? count < otherCount : longest->waitingSince > otherLongest->waitingSince;
        };
        CutOff(*std::ranges::max_element(waiting, fewer)->second.second);
    }
}

void HttpListener::Doorkeeper::CutOffLateOnes() {
    const auto late = Clock::now() - std::chrono::duration<double>(limits.requestSeconds);
    for (Caller* caller : callers)
        if (caller->waiting && !caller->cut && caller->waitingSince < late) CutOff(*caller);
}

HttpListener::Origin HttpListener::OriginOf(const sockaddr& address) {
    Origin origin{};
    if (address.sa_family == AF_INET) {
        const auto& ip = reinterpret_cast<const sockaddr_in&>(address).sin_addr;
        origin.first = AF_INET;
        std::memcpy(origin.second.data(), &ip, sizeof ip);
    } else if (address.sa_family == AF_INET6) {
        const auto& ip = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        const bool mapped = IN6_IS_ADDR_V4MAPPED(&ip);
        origin.first = mapped ? AF_INET : AF_INET6;
        std::memcpy(origin.second.data(), ip.s6_addr + (mapped ? 12 : 0), mapped ? 4 : 8);
    }
    return origin;
}

bool HttpListener::CanListenOn(const std::string& address) {
    const addrinfo hints = StreamHints();
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0) return false;
    freeaddrinfo(found);
    return true;
}

HttpListener::HttpListener(Service& service, const std::string& address, uint16_t port, ListenerLimits limits)
    : doorkeeper(std::make_unique<Doorkeeper>(service, limits)) {
    const int socket = Listen(address, port);
    boundPort = PortOf(socket);
    // clang-format off
    daemon = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC, 0,
                              nullptr, nullptr, OnRequestData, doorkeeper.get(),
                              MHD_OPTION_LISTEN_SOCKET, socket,
                              MHD_OPTION_URI_LOG_CALLBACK, OnRequestLine, nullptr,
                              MHD_OPTION_NOTIFY_COMPLETED, OnRequestEnded, doorkeeper.get(),
                              MHD_OPTION_NOTIFY_CONNECTION, OnConnection, doorkeeper.get(),
                              MHD_OPTION_CONNECTION_LIMIT, limits.connections,
                              MHD_OPTION_CONNECTION_TIMEOUT, IdleSeconds,
                              MHD_OPTION_THREAD_STACK_SIZE, ThreadStackBytes,
                              MHD_OPTION_END);
    // clang-format on
    if (!daemon) throw std::runtime_error("the HTTP server could not be started");
}

HttpListener::~HttpListener() {
    MHD_stop_daemon(daemon);
}

}
