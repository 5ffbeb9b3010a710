#pragma once

#include "engine/http/Http.h"

#include <functional>

namespace Galeborne::Testing {

/// Stands in for the network: records requests, and answers them at once or when the test says so.
class FakeHttp : public Http::Transport {
public:
    /// Every request so far.
    std::vector<std::shared_ptr<Http::Exchange>> sent;
    /// When set it answers each request; otherwise a request waits for `Answer` or its time-out.
    std::function<Http::Response(const Http::Request&)> responder;

    void Begin(const std::shared_ptr<Http::Exchange>& exchange) override {
        sent.push_back(exchange);
        if (responder) exchange->response = responder(exchange->request);
    }

    /// Answers the oldest waiting request whose address holds the piece. False when there is none.
    bool Answer(std::string_view urlPiece, int status, std::string body = {}) {
        for (const auto& exchange : sent) {
            if (exchange->response || exchange->request.url.find(urlPiece) == std::string::npos) continue;
            exchange->response = Http::Response{.status = status, .body = std::move(body)};
            return true;
        }
        return false;
    }

    int Count(std::string_view urlPiece) const {
        return int(std::ranges::count_if(
            sent, [&](const auto& exchange) { return exchange->request.url.find(urlPiece) != std::string::npos; }));
    }
};

}
