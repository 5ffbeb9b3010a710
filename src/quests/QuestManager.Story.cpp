/*
 * Takes the current story quest from offer through progress to reward, with either the server or
 * this device in charge. Under server authority the local event handlers count nothing, and state
 * arrives through RestoreConfirmedQuestState. Otherwise travel, map changes, damage and kills feed
 * SetProgress, which claims the reward as soon as the goal is reached and so moves on to the next
 * quest. Which quest was accepted or pinned is kept in preferences for each player and merged in
 * at every restore.
 */
#include "quests/QuestManager.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Preferences.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "quests/rules/StoryCampaignRules.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using Combat::Damageable;
using Online::GameSession;
using World::MapWorldManager;

namespace {

constexpr float NoticeSeconds = 3;
constexpr float PinNoticeSeconds = 2.5f;
constexpr float RewardNoticeSeconds = 4;
/// How long the journal shows the character's answer to an accept.
constexpr double AcceptedTextSeconds = 5;

// The player is part of the key, so accounts on one device keep separate choices. Without a player
// id the key reads, for instance, Galeborne.Quest.AcceptedIndex.local.
std::string QuestPreferenceKey(std::string_view suffix) {
    const std::string player = GameSession::PlayerId();
    return fmt::format("Galeborne.Quest.{}.{}", suffix, Text::IsBlank(player) ? "local" : player);
}

}

Task<> QuestManager::AcceptQuest() {
    if (!HasQuest() || state != QuestState::Available || storyAcceptPending) co_return;
    if (!UsesServerAuthority()) {
        toast.Show("GÖREV İÇİN SUNUCU BAĞLANTISI BEKLENİYOR", NoticeSeconds);
        co_return;
    }

    // Copied before the wait, because the quest index and the signed-in account may both change
    // while the request is under way.
    const int requestedIndex = questIndex;
    const std::string requestedPlayer = GameSession::PlayerId();
    // Stays raised until the coroutine ends, by whichever return, and makes a second call give up
    // at the top.
    const ScopedFlag pending(storyAcceptPending);
    const auto answer = co_await Online::HttpEconomyAuthority::AcceptQuestAsync(MapWorldManager::CurrentMapId());
    // An answer meant for another account, or for a manager that is gone, must not touch any
    // state.
    if (!IsAlive() || !GameSession::IsSignedInAs(requestedPlayer)) co_return;
    if (!answer) {
        toast.Show("GÖREV KABUL EDİLEMEDİ  •  SUNUCUYA ULAŞILAMADI", NoticeSeconds);
        co_return;
    }

    // Takes over the server's quest and progress even if they differ from what was asked for.
    RestoreConfirmedQuestState(answer->questIndex, float(answer->progress), QuestState::Active,
                               HighestUnlockedMapLevel(), answer->acceptedMap);
    if (auto* avatar = Online::NetworkPlayerAvatar::Local()) avatar->RequestQuestRefresh();
    // The restore may have landed on another quest, or found this one not accepted; then no
    // success is announced.
    if (questIndex != requestedIndex || state == QuestState::Available) co_return;

    // Has to follow the restore, which reloads this field from preferences and would overwrite it.
    acceptedQuestIndex = questIndex;
    SaveQuestPreferences();
    storyAcceptedUntil = Clock::PreciseUnscaledTime() + AcceptedTextSeconds;
    toast.Show("GÖREV KABUL EDİLDİ  •  " + Title(), NoticeSeconds);
}

void QuestManager::TogglePinned() {
    if (!HasQuest() || (state != QuestState::Active && state != QuestState::ReadyToClaim)) return;
    // -1 means that nothing is pinned. The message below asks IsPinned again and so reports the
    // new state.
    pinnedQuestIndex = IsPinned() ? -1 : questIndex;
    SaveQuestPreferences();
    toast.Show(IsPinned() ? "GÖREV SOL ÜSTE SABİTLENDİ" : "GÖREV TAKİBİ KALDIRILDI", PinNoticeSeconds);
}

void QuestManager::SetProgress(int value) {
    if (!HasQuest()) return;
    // Overshoot is cut off: 12 of 10 is stored as 10. The test below still uses the raw value.
    preciseProgress = float(Math::Clamp(value, 0, Required()));
    if (value < Required()) return;
    // Set before the claim, which refuses any other state. In an authenticated session ClaimReward
    // returns at once, and the quest stays ready to claim.
    state = QuestState::ReadyToClaim;
    ClaimReward();
}

void QuestManager::ClaimReward() {
    if (GameSession::IsAuthenticated() || state != QuestState::ReadyToClaim || !HasQuest()) return;
    if (auto* progression = Owner().Get<Combat::PlayerProgression>()) {
        // The reward, its message and the completed index all refer to the current quest, so they
        // must come before questIndex moves on.
        progression->AddReward(GoldReward(), XpReward());
        progression->CompleteStoryQuest(questIndex);
    }
    toast.Show(
        fmt::format("GÖREV TAMAMLANDI  •  {} ALTIN  +  {} XP", Text::Amount(GoldReward()), Text::Amount(XpReward())),
        RewardNoticeSeconds);

    questIndex = StoryCampaignRules::Next(questIndex);
    preciseProgress = 0;
    // HasQuest already looks at the new index here, so the state becomes Completed after the last
    // quest.
    state = HasQuest() ? QuestState::Available : QuestState::Completed;
    acceptedQuestIndex = pinnedQuestIndex = -1;
    acceptedMap.clear();
    SaveQuestPreferences();
}

// The common gate of the local handlers: no server authority, an active quest with this objective,
// and the quest's own target map.
bool QuestManager::CountsLocally(QuestObjectiveType objective, std::string_view mapId) const {
    return !UsesServerAuthority() && HasQuest() && state == QuestState::Active && Current().Objective == objective &&
           Current().TargetMap == mapId;
}

void QuestManager::CountTravel() {
    const Vec3 position = Owner().Position();
    // Moves lastPosition even when nothing counts, so that a distance sailed before the quest
    // became active is not added later in one leap.
    const float sailed = Math::FlatDistance(position, std::exchange(lastPosition, position));
    if (!CountsLocally(QuestObjectiveType::TravelDistance, MapWorldManager::CurrentMapId())) return;
    preciseProgress += sailed;
    // SetProgress takes whole numbers, so it is called only at the goal; until then the fractions
    // of each frame add up in preciseProgress.
    if (preciseProgress >= float(Required())) SetProgress(Required());
}

void QuestManager::HandleMapChanged(std::string_view mapId) {
    if (CountsLocally(QuestObjectiveType::VisitMap, mapId)) SetProgress(Required());
}

void QuestManager::HandleDamage(Damageable& target, Damageable* source, float amount) {
    // Only damage that this ship deals to an NPC counts; damage without a source is ignored.
    if (!source || &source->Owner() != &Owner() || target.Faction() != Combat::CombatFaction::Npc) return;
    if (CountsLocally(QuestObjectiveType::DealDamage, MapWorldManager::CurrentMapId()))
        SetProgress(Math::FloorToInt(preciseProgress + amount));
}

void QuestManager::HandleKill(Damageable& victim, Damageable* killer) {
    if (!killer || &killer->Owner() != &Owner()) return;
    if (!CountsLocally(QuestObjectiveType::KillNpc, MapWorldManager::CurrentMapId())) return;
    const auto* npc = victim.Owner().Get<World::NpcShipController>();
    // A kill counts only if the victim is of the archetype that the quest names.
    if (npc && npc->Archetype() == Current().TargetNpc) SetProgress(Progress() + 1);
}

void QuestManager::RestoreConfirmedQuestState(int index, float progress, QuestState savedState, int maps,
                                              std::optional<std::string> savedAcceptedMap) {
    storyStateConfirmed = true;
    // Kept apart from questIndex, which local play can advance; the journal judges design
    // ownership by this one.
    confirmedStoryQuestIndex = Math::Clamp(index, 0, StoryCampaignRules::QuestCount);
    RestoreAccountState(index, progress, savedState, maps, std::move(savedAcceptedMap));
}

void QuestManager::RestoreAccountState(int savedIndex, float savedProgress, QuestState savedState,
                                       int /*unlockedMapLevel*/, std::optional<std::string> savedAcceptedMap) {
    // The quest count itself is allowed and means that the campaign is finished.
    questIndex = Math::Clamp(savedIndex, 0, StoryCampaignRules::QuestCount);
    preciseProgress = savedProgress > 0 ? std::min(savedProgress, float(Required())) : 0;
    // Travel is measured from here on, so a ship moved before the restore gains no distance from
    // it.
    lastPosition = Owner().Position();

    // Loaded before the caller's map is applied, so that the given map wins over the one stored on
    // this device.
    LoadQuestPreferences();
    if (savedAcceptedMap) acceptedMap = *savedAcceptedMap;
    const bool acceptedOnThisDevice = acceptedQuestIndex == questIndex || preciseProgress > 0.001f;
    // A map that is given but blank means not accepted, whatever this device remembers. Only when
    // no map is given do the stored index or existing progress count as acceptance.
    const bool accepted = !Text::IsBlank(acceptedMap) || (!savedAcceptedMap && acceptedOnThisDevice);

    if (!HasQuest()) {
        state = QuestState::Completed;
        acceptedMap.clear();
    } else if (savedState == QuestState::ReadyToClaim) {
        state = QuestState::ReadyToClaim;
    } else {
        // Apart from ReadyToClaim, savedState is not consulted: acceptance alone decides between
        // these two.
        state = accepted ? QuestState::Active : QuestState::Available;
    }
}

void QuestManager::ClearStoryConfirmation() {
    confirmedStoryQuestIndex = 0;
    storyStateConfirmed = false;
}

void QuestManager::RecordStoryRewardResult(int completedIndex, std::string_view serverText) {
    AdoptReceiptOwner();
    // Ignores an index outside the campaign and blank text; a later text for the same quest
    // replaces the earlier one.
    if (completedIndex < 0 || completedIndex >= StoryCampaignRules::QuestCount || Text::IsBlank(serverText)) return;
    storyRewardReceipts[completedIndex] = serverText;
}

std::optional<std::string> QuestManager::StoryRewardReceipt(int index) {
    // May clear the receipts, which is why this lookup is not const. An empty result means that no
    // receipt is held for the quest.
    AdoptReceiptOwner();
    const auto found = storyRewardReceipts.find(index);
    if (found == storyRewardReceipts.end()) return std::nullopt;
    return found->second;
}

// Receipts live in memory for one player at a time. Reading and recording both pass through here,
// so none carries over when the player id changes.
void QuestManager::AdoptReceiptOwner() {
    if (receiptOwner == GameSession::PlayerId()) return;
    storyRewardReceipts.clear();
    receiptOwner = GameSession::PlayerId();
}

void QuestManager::LoadQuestPreferences() {
    acceptedQuestIndex = Preferences::GetInt(QuestPreferenceKey("AcceptedIndex"), -1);
    pinnedQuestIndex = Preferences::GetInt(QuestPreferenceKey("PinnedIndex"), -1);
    // Falls back to the map in memory, while a missing index falls back to -1, which stands for
    // none.
    acceptedMap = Preferences::GetString(QuestPreferenceKey("AcceptedMap"), acceptedMap);
}

void QuestManager::SaveQuestPreferences() const {
    Preferences::SetInt(QuestPreferenceKey("AcceptedIndex"), acceptedQuestIndex);
    Preferences::SetInt(QuestPreferenceKey("PinnedIndex"), pinnedQuestIndex);
    Preferences::SetString(QuestPreferenceKey("AcceptedMap"), acceptedMap);
    Preferences::Save();
}

}
