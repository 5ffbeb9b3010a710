/*
 * Carries out HTTP requests with libcurl on one worker thread and brings the answers back to the
 * main thread. `Begin` and `Cancel` leave notes in a mailbox and wake the worker, which starts or
 * drops transfers and puts byte counts and responses back. Exchanges change only when the main
 * thread calls `Work`, so it must keep calling to see progress.
 */
#include "engine/http/CurlTransport.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Galeborne::Http {
namespace {

// 256 MiB. A body that would grow past it ends its transfer with an error.
constexpr size_t MaximumBodyBytes = size_t{256} << 20;
/// New work and libcurl's own timers wake the worker sooner.
constexpr int PollMilliseconds = 1000;

/// What the main thread and the worker hand each other, under one lock. A request goes by its number: the worker never
/// touches an exchange, and a late answer to a cancelled one finds nobody.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable answered;
    bool stopping = false;
    std::vector<std::pair<uint64_t, Request>> started;
    std::vector<uint64_t> cancelled;
    // Bytes that arrived since `Work` last emptied the map, summed for each request.
    std::unordered_map<uint64_t, int64_t> received;
    std::vector<std::pair<uint64_t, Response>> finished;
};

// Must stay at one address, since libcurl holds pointers to it, to its header list and to its
// request body. The map it lives in does not move its elements.
class Transfer {
public:
    Transfer(uint64_t id, Request started, Mailbox& mailbox) : id(id), request(std::move(started)), mailbox(mailbox) {
        for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
        // An empty value removes the header that libcurl may add to larger uploads, which would
        // make it wait for the server's go-ahead before sending the body.
        AddHeader("Expect:");
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // Keeps libcurl from using signals, which do not suit a program with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Otherwise a time-out or an abort holds the worker up until a slow name server has answered.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        // The star bypasses proxies for every host, so a loopback address is reached directly.
        // Null leaves the choice to libcurl's usual settings.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, Url::Parse(request.url).value().IsLoopback() ? "*" : nullptr);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long{request.followRedirects});
        // A redirect to any other scheme fails the transfer, and so does a ninth redirect.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (request.method == "GET") return;
        // libcurl does not copy these bytes, so `request` must live as long as the handle. Setting
        // them also makes the request a POST; for other methods the custom name below replaces
        // just the word sent.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    uint64_t Id() const { return id; }
    CURL* Easy() const { return easy; }

    // An HTTP error such as 404 is still a completed transfer and comes back with its status and
    // body. A failure in libcurl itself, time-outs included, becomes `NoConnection` and drops what
    // had arrived. The body is moved out, so call this once.
    Response Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK) return {.outcome = Outcome::NoConnection, .error = curl_easy_strerror(result)};
        return {.status = int(status), .body = std::move(body)};
    }

private:
    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    static size_t Receive(char* data, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Returning less than `count` tells libcurl to abort the transfer.
        if (transfer.body.size() + count > MaximumBodyBytes) return 0;
        transfer.body.append(data, count);
        const std::lock_guard lock(transfer.mailbox.mutex);
        transfer.mailbox.received[transfer.id] += int64_t(count);
        return count;
    }

    uint64_t id;
    Request request;
    Mailbox& mailbox;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string body;
};

/// libcurl runs on a thread of its own, which owns the multi handle and every transfer. Exchanges stay on the main
/// thread, which hears of answers in `Work`.
class CurlTransport : public Transport {
public:
    CurlTransport() {
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 128L);
        // Started in the body, once all members exist, because `Run` uses them at once.
        worker = std::thread([this] { Run(); });
    }
    ~CurlTransport() override {
        Post([&] { mailbox.stopping = true; });
        // The worker must have let go of its transfers before the multi handle is cleaned up.
        // Requests still under way get no answer.
        worker.join();
        curl_multi_cleanup(multi);
    }

    void Begin(const std::shared_ptr<Exchange>& exchange) override {
        exchanges.emplace(++lastId, exchange);
        // The worker gets a copy of its own, made before the lock is taken.
        Request request = exchange->request;
        Post([&] { mailbox.started.emplace_back(lastId, std::move(request)); });
    }

    void Cancel(const std::shared_ptr<Exchange>& exchange) override {
        const auto found = std::ranges::find(exchanges, exchange, &decltype(exchanges)::value_type::second);
        if (found == exchanges.end()) return;
        // Posted before the erasure, which would leave `found` dangling. The worker may still
        // finish the request first; `Work` then finds no exchange for the number and drops the
        // answer.
        Post([&] { mailbox.cancelled.push_back(found->first); });
        exchanges.erase(found);
    }

    void Work(double maxSeconds) override {
        std::unique_lock lock(mailbox.mutex);
        // An answer ends the wait early; received bytes alone do not.
        mailbox.answered.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                  [&] { return !mailbox.finished.empty(); });
        const auto received = std::exchange(mailbox.received, {});
        auto finished = std::exchange(mailbox.finished, {});
        lock.unlock();
        // Byte counts go first, because handing over a response takes its exchange out of the map.
        for (const auto& [id, count] : received)
            if (const auto found = exchanges.find(id); found != exchanges.end()) found->second->receivedBytes += count;
        for (auto& [id, response] : finished)
            if (const auto node = exchanges.extract(id)) node.mapped()->response = std::move(response);
    }

private:
    /// Changes the mailbox, and wakes the worker to look at it.
    void Post(const std::function<void()>& change) {
        {
            const std::lock_guard lock(mailbox.mutex);
            change();
        }
        // One of the few multi calls that libcurl allows from another thread. If the worker is not
        // polling yet, its next poll returns at once, so the change is not left waiting.
        curl_multi_wakeup(multi);
    }

    void Run() {
        while (TakeWork()) {
            int count = 0;
            // Runs without the lock, since `Receive` takes it from inside this call.
            curl_multi_perform(multi, &count);
            std::vector<std::pair<uint64_t, Response>> finished;
            while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
                Transfer* transfer = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                // The result must be taken before `Remove`, which destroys the transfer and its
                // handle and makes the message invalid.
                finished.emplace_back(transfer->Id(), transfer->Finish(message->data.result));
                Remove(transfer->Id());
            }
            if (!finished.empty()) {
                const std::lock_guard lock(mailbox.mutex);
                std::ranges::move(finished, std::back_inserter(mailbox.finished));
                mailbox.answered.notify_one();
            }
            curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
        }
        // Handles must leave the multi handle before `clear` destroys them.
        for (const auto& [id, transfer] : transfers) curl_multi_remove_handle(multi, transfer.Easy());
        transfers.clear();
    }

    /// Starts and cancels what the main thread has asked for; false once it is time to stop.
    bool TakeWork() {
        std::vector<std::pair<uint64_t, Request>> started;
        std::vector<uint64_t> cancelled;
        {
            const std::lock_guard lock(mailbox.mutex);
            if (mailbox.stopping) return false;
            started = std::exchange(mailbox.started, {});
            cancelled = std::exchange(mailbox.cancelled, {});
        }
        // Starting comes before cancelling: a request begun and cancelled between two looks is
        // then in the map for `Remove` to find. In the other order it would run on with nobody to
        // receive it.
        for (auto& [id, request] : started) {
            const Transfer& transfer = transfers.try_emplace(id, id, std::move(request), mailbox).first->second;
            curl_multi_add_handle(multi, transfer.Easy());
        }
        for (const uint64_t id : cancelled) Remove(id);
        return true;
    }

    void Remove(uint64_t id) {
        // An unknown number, such as that of a finished transfer, does nothing. The extracted node
        // keeps the transfer alive until its handle has been detached.
        if (const auto node = transfers.extract(id)) curl_multi_remove_handle(multi, node.mapped().Easy());
    }

    CURLM* multi = curl_multi_init();
    Mailbox mailbox;
    // The main thread's.
    std::unordered_map<uint64_t, std::shared_ptr<Exchange>> exchanges;
    uint64_t lastId = 0;
    // The worker's.
    std::unordered_map<uint64_t, Transfer> transfers;
    std::thread worker;
};

}

std::shared_ptr<Transport> CreateCurlTransport() {
    // Has to come before the transport is made, whose members already call libcurl.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::make_shared<CurlTransport>();
}

}
