/*
 * Runs a request while comparing its received bytes with a limit once a frame.
 */
#include "ui/shell/LimitedDownload.h"

namespace Galeborne::UI {

Task<std::optional<Http::Response>> DownloadAtMost(Http::Request request, size_t maxBytes) {
    const auto exchange = Http::Begin(std::move(request));
    const Task<Http::Response> transfer = exchange->Result();
    while (!transfer.IsDone()) {
        if (size_t(exchange->receivedBytes) > maxBytes) {
            exchange->Abort();
            co_return std::nullopt;
        }
        co_await Delay::NextFrame();
    }
    Http::Response response = transfer.Result();
    // The last bytes may arrive after the last look at the counter, so the finished body is
    // measured too.
    if (response.body.size() > maxBytes) co_return std::nullopt;
    co_return response;
}

}
