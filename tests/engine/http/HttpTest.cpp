/*
 * Tests HTTP requests in two ways. Two tests replace the transport with the curl one and talk to a
 * small server on loopback; the others use the fixture's transport, which records what is sent and
 * answers on demand. With the real transport, a task completes only while the main thread
 * alternates between waiting for network work and running frames.
 */
#include "engine/http/CurlTransport.h"
#include "support/EngineTest.h"

#include <arpa/inet.h>
#include <microhttpd.h>

namespace Galeborne {
namespace {

using Http::Outcome;
using HttpTest = Testing::EngineTest;

/// Answers "/<status>" with that status, its path as the body, and a redirect's header.
MHD_Result AnswerWithStatus(void*, MHD_Connection* connection, const char* path, const char*, const char*, const char*,
                            size_t*, void** seen) {
    // The library calls this more than once for a request. The first call only marks the request
    // as seen, and the next one answers it.
    if (!std::exchange(*seen, connection)) return MHD_YES;
    MHD_Response* response =
        MHD_create_response_from_buffer(strlen(path), const_cast<char*>(path), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, "Location", "/200");
    // The number follows the slash, so "/302" answers with 302. The queued response keeps its own
    // reference, which lets the next line release this one.
    const MHD_Result result = MHD_queue_response(connection, std::stoi(path + 1), response);
    MHD_destroy_response(response);
    return result;
}

/// A real server on loopback, with a thread of its own.
class StatusServer {
public:
    StatusServer() {
        // The port stays 0, so the system picks a free one; the address is built afterwards from
        // the port that was really bound.
        sockaddr_in loopback{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        daemon = MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD, 0, nullptr, nullptr, AnswerWithStatus, nullptr,
                                  MHD_OPTION_SOCK_ADDR, &loopback, MHD_OPTION_END);
        address = fmt::format("http://127.0.0.1:{}", MHD_get_daemon_info(daemon, MHD_DAEMON_INFO_BIND_PORT)->port);
    }
    StatusServer(const StatusServer&) = delete;
    StatusServer& operator=(const StatusServer&) = delete;
    ~StatusServer() { Stop(); }

    void Stop() {
        // The pointer is cleared as the server stops, so the destructor does nothing after an
        // explicit Stop.
        if (daemon) MHD_stop_daemon(std::exchange(daemon, nullptr));
    }

    std::string address;

private:
    MHD_Daemon* daemon;
};

// Returns only once the task is done. The wait lets the transport make progress, and the frame
// hands its result to the task.
Http::Response Finish(const Task<Http::Response>& task) {
    while (!task.IsDone()) {
        Http::Work(0.05);
        Engine::RunFrame();
    }
    return task.Result();
}

TEST_F(HttpTest, HundredsOfRealRequestsComeBackWithTheirOwnStatusAndBody) {
    Http::SetTransport(Http::CreateCurlTransport());
    StatusServer server;
    constexpr int Statuses[] = {200, 302, 409};
    std::vector<Task<Http::Response>> tasks;
    // All 300 are started before any is awaited, so answers can overlap. Status and body both
    // depend on the index, which exposes an answer given to the wrong request. Redirects are not
    // followed, or each 302 would come back as the 200 it points to.
    for (int i = 0; i < 300; ++i)
        tasks.push_back(
            Http::Send({.url = fmt::format("{}/{}", server.address, Statuses[i % 3]), .followRedirects = false}));
    for (int i = 0; i < 300; ++i) {
        const Http::Response response = Finish(tasks[i]);
        EXPECT_EQ(response.status, Statuses[i % 3]);
        EXPECT_EQ(response.body, fmt::format("/{}", Statuses[i % 3]));
    }
    server.Stop();
    // Nothing listens at the address any more, which must be reported as a missing connection and
    // not as a status.
    EXPECT_EQ(Finish(Http::Send({.url = server.address + "/200"})).outcome, Outcome::NoConnection);
}

TEST_F(HttpTest, AnAnswerWakesTheIdleMainThreadAndIsHeardInTheNextFrame) {
    Http::SetTransport(Http::CreateCurlTransport());
    StatusServer server;
    const auto exchange = Http::Begin({.url = server.address + "/200"});
    const Task<Http::Response> task = exchange->Result();
    const auto idleFrom = std::chrono::steady_clock::now();
    // This may wait up to ten seconds. Returning in under five shows that the answer ended the
    // wait, and a single frame must then be enough to deliver it.
    Http::Work(10);
    EXPECT_LT(std::chrono::steady_clock::now() - idleFrom, std::chrono::seconds(5));
    Engine::RunFrame();
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result().status, 200);
    // The body is the path "/200", which is four bytes.
    EXPECT_EQ(exchange->receivedBytes, 4);
}

TEST_F(HttpTest, UnsafeRequestsAreNeverSent) {
    // In turn: plain HTTP to a host that is not local, a local address that is only the user name
    // before the real host, a scheme other than HTTP, a line break in the address, and a line
    // break in a header value.
    const Http::Request requests[] = {{.url = "http://example.invalid/"},
                                      {.url = "http://127.0.0.1@example.invalid/"},
                                      {.url = "file:///etc/passwd"},
                                      {.url = "http://127.0.0.1/a\r\nb"},
                                      {.url = "http://[::1]/", .headers = {{"Authorization", "Bearer a\r\nX-Key: b"}}}};
    // Twice, since what was found of an address is remembered.
    for (int round = 0; round < 2; ++round)
        for (const auto& request : requests)
            EXPECT_EQ(Await(Http::Send(request)).outcome, Outcome::InvalidRequest) << request.url;
    // Refusal must come before the transport, which therefore has no record of any request.
    EXPECT_TRUE(http->sent.empty());
}

TEST_F(HttpTest, ATimeOutAndAnAbortAreToldApart) {
    const auto slow = Http::Send({.url = "http://localhost/slow", .timeoutSeconds = 5});
    const auto dropped = Http::Begin({.url = "http://localhost/dropped"});
    RunFor(4);
    EXPECT_FALSE(slow.IsDone());
    // The answer arrives before the abort, but no frame has run since, so the abort must still
    // decide the outcome. The slow request is at four of its five seconds and ends by itself.
    http->Answer("dropped", 200);
    dropped->Abort();
    EXPECT_EQ(Await(dropped->Result()).outcome, Outcome::Aborted);
    EXPECT_EQ(Await(slow).outcome, Outcome::TimedOut);
}

TEST_F(HttpTest, ARequestInFlightAtQuitStillFinishes) {
    const auto save = Http::Send({.url = "http://localhost/save"});
    Http::Send({.url = "http://localhost/hangs"});
    http->Answer("save", 200);
    // No frame runs between the answer and the shutdown, so the shutdown itself has to deliver it.
    // The other request never gets an answer and must not hold the shutdown up.
    Engine::Shutdown();
    EXPECT_TRUE(save.IsDone());
}

}
}
