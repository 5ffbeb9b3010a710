#include "engine/http/CurlTransport.h"

#include <curl/curl.h>

#include <cmath>
#include <unordered_map>

namespace Galeborne::Http {
namespace {

constexpr size_t MaximumBodyBytes = size_t{256} << 20;

class Transfer {
public:
    explicit Transfer(std::shared_ptr<Exchange> started) : exchange(std::move(started)) {
        const Request& request = exchange->request;
        for (const auto& [name, value] : request.headers) AddHeader(name + ": " + value);
        AddHeader("Expect:");
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Otherwise a time-out or an abort holds the frame up until a slow name server has answered.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, Url::Parse(request.url).value().IsLoopback() ? "*" : nullptr);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, long{request.followRedirects});
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        if (request.method == "GET") return;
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

    CURL* Easy() const { return easy; }

    void Finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result == CURLE_OK)
            exchange->response = Response{.status = int(status), .body = std::move(body)};
        else
            exchange->response = Response{.outcome = Outcome::NoConnection, .error = curl_easy_strerror(result)};
    }

private:
    void AddHeader(const std::string& line) { headers = curl_slist_append(headers, line.c_str()); }

    static size_t Receive(char* data, size_t, size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.body.size() + count > MaximumBodyBytes) return 0;
        transfer.body.append(data, count);
        transfer.exchange->receivedBytes += int64_t(count);
        return count;
    }

    std::shared_ptr<Exchange> exchange;
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    std::string body;
};

class CurlTransport : public Transport {
public:
    CurlTransport() { curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 128L); }
    ~CurlTransport() override {
        transfers.clear();
        curl_multi_cleanup(multi);
    }

    void Begin(const std::shared_ptr<Exchange>& exchange) override {
        const Transfer& transfer = transfers.try_emplace(exchange.get(), exchange).first->second;
        curl_easy_setopt(transfer.Easy(), CURLOPT_PRIVATE, exchange.get());
        curl_multi_add_handle(multi, transfer.Easy());
    }

    void Cancel(const std::shared_ptr<Exchange>& exchange) override { Remove(exchange.get()); }

    void Work(double maxSeconds) override {
        if (maxSeconds > 0) curl_multi_poll(multi, nullptr, 0, int(std::ceil(maxSeconds * 1000)), nullptr);
        int count = 0;
        curl_multi_perform(multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
            Exchange* exchange = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
            transfers.at(exchange).Finish(message->data.result);
            Remove(exchange);
        }
    }

private:
    void Remove(Exchange* exchange) {
        if (const auto node = transfers.extract(exchange)) curl_multi_remove_handle(multi, node.mapped().Easy());
    }

    CURLM* multi = curl_multi_init();
    std::unordered_map<Exchange*, Transfer> transfers;
};

}

std::shared_ptr<Transport> CreateCurlTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::make_shared<CurlTransport>();
}

}
