/*
 * Counts damage, sinkings and played time for one account and keeps them in the preferences under
 * keys that contain the account. Local combat events pass through the same Count methods that
 * outside callers use. A sinking saves at once, while damage and time wait for the periodic save,
 * a sinking, disabling or a change of account.
 */
#include "ui/shell/PlayerCareerStats.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/io/Preferences.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"

namespace Galeborne::UI {
namespace {

using Combat::Damageable;
using Online::GameSession;

constexpr float SaveInterval = 30;

std::string SignedInAccount() {
    return GameSession::PlayerId().empty() ? "local" : GameSession::PlayerId();
}

}

void PlayerCareerStats::CountDamage(double amount) {
    // A single NaN or infinity would stay in the running sum through every later addition.
    if (amount > 0 && std::isfinite(amount)) totalDamage += amount;
}

void PlayerCareerStats::CountNpcSunk() {
    ++npcsSunk;
    Save();
}

void PlayerCareerStats::CountPlayerSunk() {
    ++playersSunk;
    Save();
}

void PlayerCareerStats::OnCreate() {
    localHealth = Owner().Get<Damageable>();
    account = SignedInAccount();
    Load();
    GameSession::Authenticated.Subscribe(this, &PlayerCareerStats::FollowAccount);
    GameSession::SignedOut.Subscribe(this, &PlayerCareerStats::FollowAccount);
}

void PlayerCareerStats::OnEnable() {
    Damageable::AnyDamaged.Subscribe(this, [this](Damageable& victim, Damageable* source, float amount) {
        // The null test keeps a hit without a source from matching an empty `localHealth`; damage
        // to oneself does not count.
        if (source && source == localHealth && &victim != source) CountDamage(amount);
    });
    Damageable::AnyKilled.Subscribe(this, [this](Damageable& victim, Damageable* killer) {
        if (!killer || killer != localHealth) return;
        if (victim.Faction() == Combat::CombatFaction::Npc)
            CountNpcSunk();
        else
            CountPlayerSunk();
    });
}

void PlayerCareerStats::OnFrame() {
    // Without a sign-in neither the played time nor the periodic save runs, though combat still
    // counts for "local".
    if (!GameSession::IsAuthenticated()) return;
    playedSeconds += Clock::UnscaledDeltaTime();
    // `saveAt` starts at 0, so the first signed-in frame saves as well; after that 30 unscaled
    // seconds pass between saves.
    if (Clock::UnscaledTime() < saveAt) return;
    saveAt = Clock::UnscaledTime() + SaveInterval;
    Save();
}

void PlayerCareerStats::OnDisable() {
    Damageable::AnyDamaged.Unsubscribe(this);
    Damageable::AnyKilled.Unsubscribe(this);
    Save();
}

void PlayerCareerStats::FollowAccount() {
    if (account == SignedInAccount()) return;
    // The old counters must be saved before `account` changes, because `Key` builds the names from
    // it; `Load` then replaces them all.
    Save();
    account = SignedInAccount();
    Load();
}

std::string PlayerCareerStats::Key(std::string_view suffix) const {
    return fmt::format("Galeborne.Career.{}.{}", account, suffix);
}

void PlayerCareerStats::Load() {
    totalDamage = std::max(0.0, Text::ParseDouble(Preferences::GetString(Key("Damage"))).value_or(0));
    playedSeconds = Text::ParseDouble(Preferences::GetString(Key("Played"))).value_or(0);
    playersSunk = Preferences::GetInt(Key("Players"));
    npcsSunk = Preferences::GetInt(Key("Npcs"));
    stored = {totalDamage, playersSunk, npcsSunk, playedSeconds};
}

void PlayerCareerStats::Save() {
    const Counters now{totalDamage, playersSunk, npcsSunk, playedSeconds};
    if (now == stored) return;
    stored = now;
    Preferences::SetString(Key("Damage"), fmt::to_string(totalDamage));
    Preferences::SetString(Key("Played"), fmt::to_string(playedSeconds));
    Preferences::SetInt(Key("Players"), playersSunk);
    Preferences::SetInt(Key("Npcs"), npcsSunk);
    Preferences::Save();
}

}
