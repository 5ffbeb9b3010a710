#include "online/backend/HttpAccountDataService.h"

#include "engine/core/Log.h"
#include "online/backend/BackendRequest.h"

namespace Galeborne::Online {

using namespace BackendRequest;

namespace {

constexpr std::string_view StatePath = "/api/player/state";
constexpr double StateTimeout = 15;
/// The backend keeps a snapshot, and this one came from revision 0.
constexpr int OutdatedStatus = 409;

}

Task<std::optional<PlayerAccountSnapshot>> HttpAccountDataService::LoadAsync(std::string playerId) {
    // What was read or saved before may have been replaced elsewhere since, so each load starts from revision 0, and a
    // late answer to a save of the last one cannot reach this one's counter.
    account = playerId;
    revision = std::make_shared<int64_t>(0);
    const std::shared_ptr<int64_t> known = revision;
    const Http::Response response = co_await Http::Send(AsCaptain(Get(StatePath, StateTimeout)));
    if (!response.IsSuccess()) {
        Log::Error("Oyuncu kaydı yüklenemedi: HTTP {} {}", response.status, response.error);
        co_return std::nullopt;
    }
    // Only a record says whether a snapshot is stored: an empty body, null or anything else says nothing of it.
    const auto answer = Json::TryRead<StateResponse>(response.body);
    if (!answer) {
        Log::Error("Oyuncu kaydı yüklenemedi: HTTP {} yanıtı bir kayıt değil", response.status);
        co_return std::nullopt;
    }
    *known = answer->revision;
    co_return answer->state ? *answer->state : PlayerAccountSnapshot{};
}

Task<SaveOutcome> HttpAccountDataService::SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) {
    const std::shared_ptr<int64_t> known = RevisionOf(playerId);
    const StateRequest body{*known, std::move(snapshot)};
    const Http::Response response = co_await Http::Send(AsCaptain(Put(StatePath, body, StateTimeout)));
    // The answer names the stored revision, which this service learns by reading that snapshot, not by taking the
    // number: the next save would replace a snapshot that nobody here has seen.
    if (response.status == OutdatedStatus) {
        Log::Warning("Oyuncu kaydı gönderilmedi: sunucuda okunmamış bir kayıt var.");
        co_return SaveOutcome::Outdated;
    }
    if (!response.IsSuccess()) {
        Log::Error("Oyuncu kaydı gönderilemedi: HTTP {} {}", response.status, response.error);
        co_return SaveOutcome::Failed;
    }
    if (const auto answer = Json::Read<SaveResponse>(response.body)) *known = answer->revision;
    co_return SaveOutcome::Saved;
}

std::shared_ptr<int64_t> HttpAccountDataService::RevisionOf(const std::string& playerId) {
    if (!revision || account != playerId) revision = std::make_shared<int64_t>(0);
    account = playerId;
    return revision;
}

}
