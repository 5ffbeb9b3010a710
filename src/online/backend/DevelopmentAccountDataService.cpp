/*
 * Stores each player's snapshot as JSON text under a preferences key built from the player id;
 * text that does not parse loads as a default snapshot, so a load never answers nullopt.
 */
#include "online/backend/DevelopmentAccountDataService.h"

#include "engine/io/Preferences.h"

namespace Galeborne::Online {

namespace {

std::string KeyOf(const std::string& playerId) {
    return "Galeborne.Account.v1." + playerId;
}

}

Task<std::optional<PlayerAccountSnapshot>> DevelopmentAccountDataService::LoadAsync(std::string playerId) {
    co_return Json::TryRead<PlayerAccountSnapshot>(Preferences::GetString(KeyOf(playerId)))
        .value_or(PlayerAccountSnapshot{});
}

Task<SaveOutcome> DevelopmentAccountDataService::SaveAsync(std::string playerId, PlayerAccountSnapshot snapshot) {
    Preferences::SetString(KeyOf(playerId), Json::Write(snapshot));
    Preferences::Save();
    co_return SaveOutcome::Saved;
}

}
