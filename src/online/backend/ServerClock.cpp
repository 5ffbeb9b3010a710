/*
 * Keeps one process-wide offset between the local clock and the backend's, and adds it to local
 * time on each read. Until the first success the offset is 0, so UtcNow returns local time.
 */
#include "online/backend/ServerClock.h"

#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Online {

namespace {

constexpr double HealthTimeout = 6;

}

DateTime ServerClock::UtcNow() {
    return {Clock::UtcNow().ticks + offsetTicks};
}

std::string_view ServerClock::Status() {
    if (syncing) return "Sunucu saati eşitleniyor…";
    return synchronized ? "Sunucu saatiyle eşitlendi" : "Yerel saat kullanılıyor";
}

Task<> ServerClock::SynchronizeAsync() {
    if (syncing) co_return;
    // Lowered again on the early returns too; otherwise one failed request would block later
    // calls.
    const ScopedFlag inFlight(syncing);

    const Http::Response response = co_await Http::Send(BackendRequest::Get("/health", HealthTimeout));
    if (!response.IsSuccess()) co_return;
    const auto backendTime =
        DateTime::Parse(Json::TryRead<HealthResponse>(response.body).value_or(HealthResponse{}).utc);
    if (!backendTime) co_return;
    // Backend ticks 1500 against local 1200 give 300. Subtracting the raw Clock, not UtcNow, keeps
    // an older offset out of the new one.
    offsetTicks = backendTime->ticks - Clock::UtcNow().ticks;
    synchronized = true;
}

}
