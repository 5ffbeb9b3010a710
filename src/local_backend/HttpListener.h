#pragma once

#include <cstdint>
#include <string>

struct MHD_Daemon;

namespace Galeborne::LocalBackend {

class Service;

/// Serves the service over plain HTTP for as long as it lives, with a thread for each connection.
class HttpListener {
public:
    /// `address` is numeric or a host name; port 0 takes any free one. Throws std::runtime_error with the true cause.
    HttpListener(Service& service, const std::string& address, uint16_t port);
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;
    /// Waits for the requests that are being handled.
    ~HttpListener();

    [[nodiscard]] uint16_t Port() const { return boundPort; }

    /// The address is numeric, or a host name that resolves.
    [[nodiscard]] static bool CanListenOn(const std::string& address);

private:
    MHD_Daemon* daemon = nullptr;
    uint16_t boundPort = 0;
};

}
