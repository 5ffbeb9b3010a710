#include "local_backend/HttpListener.h"

#include "engine/core/ScopeGuard.h"
#include "local_backend/Service.h"
#include "online/backend/records/CommonRecords.h"

#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <system_error>
#include <unistd.h>

namespace Galeborne::LocalBackend {

namespace {

// Below the usual limit of 1,024 open files, so that the database never runs out of them.
constexpr unsigned MaximumConnections = 960;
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
MHD_Result OnRequestData(void* service, MHD_Connection* connection, const char* /*url*/, const char* method,
                         const char* /*version*/, const char* data, size_t* size, void** state) {
    auto& [request, headersSeen] = *static_cast<Incoming*>(*state);
    if (!std::exchange(headersSeen, true)) return MHD_YES;
    if (*size > 0) {
        // One byte too many is all that the service needs in order to refuse the body; the rest is not kept.
        request.body.append(data, std::min(*size, Tuning::MaximumBodyBytes + 1 - request.body.size()));
        *size = 0;
        return MHD_YES;
    }
    request.method = method;
    request.authorization = Header(connection, MHD_HTTP_HEADER_AUTHORIZATION);
    request.serverKey = Header(connection, Online::ServerKeyHeader);
    return Send(connection, static_cast<Service*>(service)->Handle(request));
}

void OnRequestEnded(void* /*unused*/, MHD_Connection* /*connection*/, void** state,
                    MHD_RequestTerminationCode /*reason*/) {
    delete static_cast<Incoming*>(std::exchange(*state, nullptr));
}

}

bool HttpListener::CanListenOn(const std::string& address) {
    const addrinfo hints = StreamHints();
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0) return false;
    freeaddrinfo(found);
    return true;
}

HttpListener::HttpListener(Service& service, const std::string& address, uint16_t port) {
    const int socket = Listen(address, port);
    boundPort = PortOf(socket);
    // clang-format off
    daemon = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ITC, 0,
                              nullptr, nullptr, OnRequestData, &service,
                              MHD_OPTION_LISTEN_SOCKET, socket,
                              MHD_OPTION_URI_LOG_CALLBACK, OnRequestLine, nullptr,
                              MHD_OPTION_NOTIFY_COMPLETED, OnRequestEnded, nullptr,
                              MHD_OPTION_CONNECTION_LIMIT, MaximumConnections,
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
