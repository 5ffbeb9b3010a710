/*
 * Carries the signed-in captain's own reads and changes for economy, quests, crew, upgrades and
 * fleets to the backend. Reads mostly go through ReadOwn, which answers nullopt without a token.
 * Most changes go through Change, which sends the request and passes the parsed answer to one of
 * the From functions; the function given also fixes the result and answer types. Those functions
 * decide which parts an answer must hold to count as a success. No balance or inventory is kept
 * here: each result carries what the backend returned.
 */
#include "online/backend/HttpEconomyAuthority.h"

#include "engine/core/Guid.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Online {

using namespace BackendRequest;
using Social::FleetStateData;

namespace {

constexpr std::string_view PurchaseRefused = "Satın alma reddedildi.";
constexpr std::string_view AccountsUnreachable = "Hesap sunucusuna ulaşılamadı: ";
constexpr std::string_view FleetsUnreachable = "Filo sunucusuna ulaşılamadı: ";
constexpr std::string_view ApplicationRefused = "Başvuru gönderilemedi.";

// Change holds these views across its wait, so they must refer to text that outlives the request,
// as the literals used below do.
struct FailureTexts {
    /// For a failure that the backend did not explain.
    std::string_view refused;
    /// Put before the error's own text when the request could not be sent or its answer not read.
    std::string_view unreachable;
};

/// Sends nothing while there is no token.
template <class Record>
Task<std::optional<Record>> ReadOwn(std::string path) {
    if (Text::IsBlank(GameSession::AccessToken())) co_return std::nullopt;
    co_return co_await Fetch<Record>(AsCaptain(Get(path)));
}

/// A change whose every outcome, an unreadable answer too, becomes a result with a text for the captain.
template <class Result, class Answer>
Task<Result> Change(Http::Request request, FailureTexts texts, Result (*toResult)(const std::optional<Answer>&)) {
    const Http::Response response = co_await Http::Send(AsCaptain(std::move(request)));
    // Copied up front because it is the text for a request that was never sent; the catch replaces
    // it when an answer arrived but could not be read.
    std::string error = response.error;
    try {
        if (response.IsSuccess()) co_return toResult(Json::Read<Answer>(response.body));
        // A timeout or lost connection also takes this branch, with the refused text.
        // InvalidRequest alone skips it and falls through to the unreachable text.
        if (response.outcome != Http::Outcome::InvalidRequest)
            co_return Result{.Message = RefusalText(response, texts.refused)};
    } catch (const Json::Error& unreadable) {
        error = unreadable.what();
    }
    co_return Result{.Message = std::string(texts.unreachable) + error};
}

// The balance alone decides success, so a successful result may still have no inventory; callers
// must check it before use.
PurchaseResult FromPurchase(const std::optional<PurchaseResponse>& answer) {
    if (!answer) return {};
    return {.Success = answer->economy.has_value(), .Balance = answer->economy, .Inventory = answer->inventory};
}

// Reuses the purchase mapping, then tightens it: an answer with a balance but no inventory is a
// success for FromPurchase and a failure here. The balance stays in the result either way.
PurchaseResult FromCannonAction(const std::optional<PurchaseResponse>& answer) {
    PurchaseResult result = FromPurchase(answer);
    result.Success = result.Balance && result.Inventory;
    return result;
}

CrewPurchaseResult FromCrewPurchase(const std::optional<CrewPurchaseResponse>& answer) {
    if (!answer) return {};
    return {.Success = answer->crew && answer->economy, .Crew = answer->crew, .Balance = answer->economy};
}

// Both balance and upgrades are required, while the inventory is passed on as it came, possibly
// empty.
UpgradeResult FromUpgrade(const std::optional<UpgradeResponse>& answer) {
    if (!answer) return {};
    return {.Success = answer->economy && answer->upgrades,
            .Balance = answer->economy,
            .Upgrades = answer->upgrades,
            .Inventory = answer->inventory};
}

// Used where fleet and money change together. If either half is missing the whole result is empty,
// so a caller never gets a new balance without its fleet.
FleetResult FromFleetPayment(const std::optional<FleetMutationResponse>& answer) {
    if (!answer || !answer->economy || !answer->fleet) return {};
    return {.Success = true, .Balance = answer->economy, .Fleet = answer->fleet};
}

FleetResult FromFleet(const std::optional<FleetStateData>& fleet) {
    return {.Success = fleet.has_value(), .Fleet = fleet};
}

// The backend can refuse inside a successful response, so the success field is checked as well as
// the presence of an answer. No fleet is returned in either case.
FleetResult FromApplication(const std::optional<SuccessResponse>& answer) {
    if (!answer || !answer->success) return {.Message = std::string(ApplicationRefused)};
    return {.Success = true, .Message = "Başvuru gönderildi."};
}

/// A successful answer without the list counts as an empty list.
template <class Answer, class Item>
Task<std::optional<std::vector<Item>>> ReadList(std::string path, std::vector<Item> Answer::* list) {
    const Http::Response response = co_await Http::Send(AsCaptain(Get(path)));
    // Nullopt is kept for a failed request, which lets the caller tell "nothing found" from "could
    // not ask".
    if (!response.IsSuccess()) co_return std::nullopt;
    co_return Json::Read<Answer>(response.body).value_or(Answer{}).*list;
}

}

Task<std::optional<EconomyBalance>> HttpEconomyAuthority::GetAsync() {
    return ReadOwn<EconomyBalance>("/api/economy");
}

Task<std::optional<InventoryState>> HttpEconomyAuthority::GetInventoryAsync() {
    return ReadOwn<InventoryState>("/api/inventory");
}

Task<std::optional<UpgradeState>> HttpEconomyAuthority::GetUpgradesAsync() {
    return ReadOwn<UpgradeState>("/api/upgrades");
}

Task<std::optional<QuestState>> HttpEconomyAuthority::GetQuestAsync() {
    return ReadOwn<QuestState>("/api/quests");
}

Task<std::optional<QuestState>> HttpEconomyAuthority::AcceptQuestAsync(std::string mapId) {
    // Unlike the timed quest calls below, which yield only a bool, this returns the quest state
    // that the backend answers with.
    return Fetch<QuestState>(AsCaptain(Post("/api/quests/accept", QuestAcceptBody{mapId})));
}

Task<bool> HttpEconomyAuthority::AcceptTimedQuestAsync(std::string questId, std::string mapId) {
    return Submit(AsCaptain(Post("/api/quests/timed/accept", TimedQuestBody{questId, mapId})));
}

Task<bool> HttpEconomyAuthority::CancelTimedQuestAsync(std::string questId, std::string mapId) {
    return Submit(AsCaptain(Post("/api/quests/timed/cancel", TimedQuestBody{questId, mapId})));
}

Task<std::optional<TimedQuestClaimResult>> HttpEconomyAuthority::ClaimTimedQuestAsync(std::string questId,
                                                                                      std::string mapId) {
    const auto answer = co_await Fetch<TimedQuestClaimResponse>(
        AsCaptain(Post("/api/quests/timed/claim", TimedQuestBody{questId, mapId})));
    // A claim counts only with both economy and inventory, since the result holds them by value.
    // The reward text is passed on without a check.
    if (!answer || !answer->economy || !answer->inventory) co_return std::nullopt;
    co_return TimedQuestClaimResult{*answer->economy, *answer->inventory, answer->fragmentRewardText};
}

Task<PurchaseResult> HttpEconomyAuthority::PurchaseAsync(std::string productCode, int32_t amount) {
    // The id is made per call, not per purchase intent: a caller that repeats the call sends a
    // different id.
    const PurchaseBody body{Guid::NewText(), productCode, amount};
    return Change(Post("/api/economy/purchase", body), {PurchaseRefused, AccountsUnreachable}, FromPurchase);
}

Task<PurchaseResult> HttpEconomyAuthority::CannonActionAsync(std::string action, int32_t cannonType, int32_t amount) {
    const CannonActionBody body{Guid::NewText(), action, cannonType, amount};
    return Change(Post("/api/cannons/action", body), {"Top işlemi reddedildi.", "Top sunucusuna ulaşılamadı: "},
                  FromCannonAction);
}

Task<CrewPurchaseResult> HttpEconomyAuthority::PurchaseCrewAsync(std::string productCode, int32_t amount) {
    // Raises zero or negative amounts to 1, so -3 is sent as 1. The other purchases send the
    // amount unchanged.
    const CrewPurchaseBody body{Guid::NewText(), productCode, std::max(amount, 1)};
    return Change(Post("/api/crew/purchase", body), {PurchaseRefused, "Mürettebat sunucusuna ulaşılamadı: "},
                  FromCrewPurchase);
}

Task<UpgradeResult> HttpEconomyAuthority::UpgradeAsync(std::string upgradeCode) {
    const UpgradeBody body{Guid::NewText(), upgradeCode};
    return Change(Post("/api/upgrades/buy", body), {"Geliştirme reddedildi.", AccountsUnreachable}, FromUpgrade);
}

Task<std::optional<FleetStateData>> HttpEconomyAuthority::GetFleetAsync() {
    return ReadOwn<FleetStateData>("/api/fleets/me");
}

Task<std::optional<std::vector<FleetSearchData>>> HttpEconomyAuthority::SearchFleetsAsync(std::string query) {
    if (Text::IsBlank(GameSession::AccessToken())) co_return std::nullopt;
    // Escaping keeps characters such as & or # in the typed query from ending the parameter early.
    co_return co_await ReadList("/api/fleets/search?query=" + Escape(query), &FleetSearchResponse::fleets);
}

Task<std::optional<std::vector<FleetOwnApplicationData>>> HttpEconomyAuthority::GetOwnFleetApplicationsAsync() {
    return ReadList("/api/fleets/applications/me", &FleetOwnApplicationsResponse::applications);
}

Task<FleetResult> HttpEconomyAuthority::CreateFleetAsync(std::string name, std::string tag, std::string description,
                                                         int32_t emblemIndex) {
    const FleetCreateBody body{Guid::NewText(), name, tag, description, emblemIndex};
    return Change(Post("/api/fleets", body), {"Filo kurulamadı.", FleetsUnreachable}, FromFleetPayment);
}

Task<FleetResult> HttpEconomyAuthority::MutateFleetAsync(std::string action, std::string targetPlayerId, int32_t rank,
                                                         bool applicationsOpen) {
    // One endpoint serves every action, so target, rank and the applications flag are sent each
    // time, whichever action is named.
    const FleetActionBody body{Guid::NewText(), action, targetPlayerId, rank, applicationsOpen};
    return Change(Post("/api/fleets/mutate", body), {"Filo işlemi reddedildi.", FleetsUnreachable}, FromFleet);
}

Task<FleetResult> HttpEconomyAuthority::DonateFleetAsync(std::string currency, int32_t amount) {
    const FleetDonationBody body{Guid::NewText(), currency, amount};
    return Change(Post("/api/fleets/donate", body), {"Bağış reddedildi.", "Filo kasasına ulaşılamadı: "},
                  FromFleetPayment);
}

Task<FleetResult> HttpEconomyAuthority::EditFleetAsync(std::string description, std::string announcement) {
    const FleetEditBody body{Guid::NewText(), description, announcement};
    return Change(Post("/api/fleets/edit", body), {"Filo bilgileri kaydedilemedi.", "Filo bilgilerine ulaşılamadı: "},
                  FromFleet);
}

Task<FleetResult> HttpEconomyAuthority::ApplyFleetAsync(std::string fleetId, std::string message) {
    return Change(Post("/api/fleets/apply", FleetApplyBody{fleetId, message}),
                  {ApplicationRefused, "Başvuru sunucusuna ulaşılamadı: "}, FromApplication);
}

Task<FleetResult> HttpEconomyAuthority::WithdrawFleetApplicationAsync(std::string fleetId) {
    const Http::Response response =
        co_await Http::Send(AsCaptain(Make("DELETE", "/api/fleets/applications/" + Escape(fleetId))));
    if (response.IsSuccess()) co_return FleetResult{.Success = true, .Message = "Başvuru geri çekildi."};
    // Only an InvalidRequest is certain not to have reached the backend. After a timeout the
    // withdrawal may have gone through, so the other text asks the captain to refresh the list.
    const bool neverSent = response.outcome == Http::Outcome::InvalidRequest;
    co_return FleetResult{.Message = neverSent ? "Sunucuya ulaşılamadı." : "Başvuru geri çekilemedi. Listeyi yenile."};
}

}
