/*
 * Talks to a running listener over real sockets to check its time limits and how it makes room
 * when its connections run out. Caller is a small blocking HTTP client that can stop halfway
 * through a request, and it binds to a loopback address of its choice so that one process can look
 * like many hosts. Status and HungUp both read through Receive, which collects bytes and remembers
 * a hang-up. The grouping of addresses into origins is tested apart, without a connection.
 */
#include "local_backend/HttpListener.h"

#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "local_backend/Service.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Galeborne::LocalBackend {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A whole request: the empty line ends it, and there is no body to wait for.
constexpr std::string_view Health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

/// A connection to the listener from an address of 127.0.0.0/8, which sends what it is told.
class Caller {
public:
    // Binding before connecting fixes the source address the listener will see; the port stays 0,
    // so the system picks a free one. The leading :: is needed because the member socket hides the
    // function. A failed connection is recorded as a test failure, but the object is still built.
    Caller(const std::string& from, uint16_t port) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in own{.sin_family = AF_INET}, listener{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, from.c_str(), &own.sin_addr);
        inet_pton(AF_INET, "127.0.0.1", &listener.sin_addr);
        const bool connected = bind(socket, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0 &&
                               connect(socket, reinterpret_cast<sockaddr*>(&listener), sizeof listener) == 0;
        EXPECT_TRUE(connected) << from;
    }
    // The descriptor has one owner; a copy would close the same number twice, perhaps after it had
    // been given to another connection.
    Caller(const Caller&) = delete;
    Caller& operator=(const Caller&) = delete;
    ~Caller() { close(socket); }

    // The listener may already have hung up. MSG_NOSIGNAL turns that into an error result instead
    // of a SIGPIPE that would end the test process; the hang-up itself is noticed at the next
    // Receive.
    void Send(std::string_view text) const { send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

    /// The status of the next whole answer, or 0 when the listener hangs up or says nothing for that long.
    int Status(std::chrono::milliseconds patience) {
        const auto deadline = Clock::now() + patience;
        // Reads on until the headers and the announced body are both there. If the empty line
        // starts at byte 60 and Content-Length is 2, the answer is whole at 60 + 4 + 2 = 66 bytes.
        for (size_t end; (end = received.find("\r\n\r\n")) == std::string::npos || received.size() < end + 4 + Body();)
            if (!Receive(deadline)) return 0;
        // In "HTTP/1.1 200 OK" the code begins at offset 9 and has three digits.
        const int status = Text::ParseInt(std::string_view(received).substr(9, 3)).value_or(0);
        // Removes just this answer, so that bytes of a following one on the same connection stay
        // for the next call.
        received.erase(0, received.find("\r\n\r\n") + 4 + Body());
        return status;
    }

    /// Whether the listener hangs up within that time.
    bool HungUp(std::chrono::milliseconds patience) {
        const auto deadline = Clock::now() + patience;
        // Received data does not end the wait, only a hang-up or the deadline does, and closed
        // tells the two apart. The data stays in received for a later Status.
        while (Receive(deadline)) {
        }
        return closed;
    }

private:
    // Body length of the answer at the front of received; an answer without the field counts as
    // having no body.
    [[nodiscard]] size_t Body() const {
        constexpr std::string_view Field = "Content-Length: ";
        const size_t at = received.find(Field);
        return at == std::string::npos
                   ? 0
                   : Text::ParseInt(std::string_view(received).substr(at + Field.size(), 6)).value_or(0);
    }

    // True only when new bytes were added. It takes a point in time and not a duration, so that
    // callers looping over it share one time limit however often data trickles in.
    bool Receive(Clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd entry{.fd = socket, .events = POLLIN};
        // A hang-up also wakes poll, and recv then returns 0. Once closed is set the call returns
        // at once, so asking a dead connection again costs no waiting.
        if (closed || left <= 0ms || poll(&entry, 1, static_cast<int>(left.count())) != 1) return false;
        char buffer[4096];
        const ssize_t read = recv(socket, buffer, sizeof buffer, 0);
        // A receive error counts as a hang-up just as an orderly end does.
        if (read <= 0)
            closed = true;
        else
            received.append(buffer, read);
        return !closed;
    }

    int socket;
    std::string received;
    bool closed = false;
};

/// A numeric IPv4 or IPv6 address as the system gives a caller's.
sockaddr_storage AddressOf(const std::string& text) {
    sockaddr_storage address{};
    auto& ip4 = reinterpret_cast<sockaddr_in&>(address);
    auto& ip6 = reinterpret_cast<sockaddr_in6&>(address);
    if (inet_pton(AF_INET, text.c_str(), &ip4.sin_addr) == 1)
        ip4.sin_family = AF_INET;
    else if (inet_pton(AF_INET6, text.c_str(), &ip6.sin6_addr) == 1)
        ip6.sin6_family = AF_INET6;
    else
        ADD_FAILURE() << text;
    return address;
}

TEST(ListenerOrigin, AnIpv6HostIsItsWholeNetworkAndAMappedAddressIsItsIpv4One) {
    struct Row {
        std::string one, other;
        bool same;
    };
    const auto origin = [](const std::string& text) {
        const sockaddr_storage address = AddressOf(text);
        return HttpListener::OriginOf(reinterpret_cast<const sockaddr&>(address));
    };
    for (const auto& [one, other, same] : std::vector<Row>{
             {"2001:db8::1", "2001:db8::2", true},
             {"2001:db8::1", "2001:db8::ffff:ffff:ffff:ffff", true},
             {"2001:db8::1", "2001:db8:0:1::1", false},
             {"2001:db8::1", "2001:db9::1", false},
             {"::ffff:1.2.3.4", "1.2.3.4", true},
             {"1.2.3.4", "1.2.3.5", false},
             {"::ffff:1.2.3.4", "::ffff:1.2.3.5", false},
             {"1.2.3.4", "102:304::", false},
         })
        EXPECT_EQ(origin(one) == origin(other), same) << one << " and " << other;
}

class Listener : public ::testing::Test {
protected:
    // Outlives the listeners, which are made inside the tests and hold on to it.
    Service service{{}};
};

TEST_F(Listener, AWholeRequestHasADeadlineThatTricklingCannotPutOff) {
    // Port 0 lets the system choose a free port, which Port() then reports, so tests do not clash
    // over a fixed one.
    const HttpListener listener(service, "127.0.0.1", 0, {.connections = 32, .requestSeconds = 1});
    Caller slow("127.0.0.2", listener.Port());
    slow.Send("GET /health HTTP/1.1\r\n");
    const auto begun = Clock::now();
    // Sends another header line about every 200 ms without ever finishing the request. If each
    // line renewed the deadline, the 12 rounds would last 2.4 seconds and break the 2 second bound
    // below; with a fixed deadline the loop ends after about one.
    for (int line = 0; line < 12 && !slow.HungUp(200ms); ++line) slow.Send(fmt::format("X-Line-{}: 1\r\n", line));
    EXPECT_LT(Clock::now() - begun, 2s) << "still connected";

    // A request that has come whole in time is answered, however long that takes: a password is hashed here.
    Caller late("127.0.0.4", listener.Port());
    const std::string body = R"({"username":"Rauf","email":"rauf@example.org","password":"fair-winds"})";
    late.Send(
        fmt::format("POST /api/auth/register HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: {}\r\n", body.size()));
    // Just inside the limit of one second. The empty line and the body that follow complete the
    // request in time, and the answer may then take longer than the limit.
    std::this_thread::sleep_for(900ms);
    late.Send("\r\n" + body);
    EXPECT_EQ(late.Status(5000ms), 200);

    // Each answer gives the next request the whole time again.
    Caller honest("127.0.0.3", listener.Port());
    // Three waits of 700 ms add up to 2.1 seconds on one connection, twice the limit. They pass
    // only because the time is counted for each request and not for the connection.
    for (int request = 0; request < 3; ++request) {
        std::this_thread::sleep_for(700ms);
        honest.Send(Health);
        EXPECT_EQ(honest.Status(2000ms), 200) << request;
    }
}

TEST_F(Listener, ANewcomerFindsRoomAmongSlowCallersHoweverTheySpreadOut) {
    // First all slow callers share one address, then they spread over twelve with three or four at
    // each, so that making room cannot depend on one address standing out by far.
    for (const int addresses : {1, 12}) {
        // Thirty seconds is far longer than the test takes, so a slow caller that is cut off went
        // to make room and not because its time was up.
        const HttpListener listener(service, "127.0.0.1", 0, {.connections = 32, .requestSeconds = 30});
        // Alone at its address, so that it is the last to go although it has waited longest.
        Caller patient("127.0.0.9", listener.Port());
        patient.Send("GET /health HTTP/1.1\r\n");
        // Lets the patient caller's connection arrive well before the others, so it really is the
        // oldest.
        std::this_thread::sleep_for(50ms);
        std::vector<std::unique_ptr<Caller>> slow;
        for (int number = 0; number < 40; ++number) {
            slow.push_back(std::make_unique<Caller>(fmt::format("127.1.{}.1", number % addresses), listener.Port()));
            slow.back()->Send("GET /health HTTP/1.1\r\n");
        }
        // Beyond its 32, the library itself would turn away whoever comes next.
        const auto gone = [&] {
            return std::ranges::count_if(slow, [](const auto& caller) { return caller->HungUp(5ms); });
        };
        // The patient caller and 40 slow ones make 41 for 32 places, so at least nine must go. The
        // loop has no body because the counting itself waits; after 5 seconds it gives up and
        // leaves the verdict to the checks below.
        for (const auto deadline = Clock::now() + 5s; gone() < 9 && Clock::now() < deadline;) {
        }
        std::this_thread::sleep_for(100ms);
        Caller newcomer("127.0.0.1", listener.Port());
        newcomer.Send(Health);
        EXPECT_EQ(newcomer.Status(1000ms), 200) << addresses;
        // Completes the request begun at the start. An answer proves that this connection was kept
        // all the while.
        patient.Send("Host: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(patient.Status(1000ms), 200) << addresses;
    }
}

}
}
