#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "quests/QuestToast.h"
#include "quests/rules/QuestDefinition.h"
#include "quests/rules/QuestState.h"
#include "world/rules/NpcArchetype.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::World {
class ShipDesignUnlockTracker;
}

namespace Galeborne::Quests {

class QuestJournal;

/// The captain's place in the story campaign and the daily quests, with the journal and the toast that show them.
/// While connected the backend owns all progress and this only mirrors it; otherwise progress is counted here.
class QuestManager : public Component {
public:
    static constexpr int QuestsPerLevel = 7;

    QuestManager();
    ~QuestManager() override;

    static QuestManager* Instance();

    /// Replaces the toast. Every toast is drawn white, whatever the colour.
    void ShowNotification(std::string_view message, Color color, float duration);
    /// Shows the toast on the live manager, if there is one.
    static void Notify(std::string_view message, float duration = 3);
    /// Lets the toast fade out now, if it still shows that message.
    static void EndNotice(std::string_view message);
    [[nodiscard]] const QuestToast& Toast() const { return toast; }

    static bool IsJournalOpen() { return journalOpen; }
    void OpenJournal(int tab = 0);
    void ToggleJournal();
    void CloseJournal();

    static bool UsesServerAuthority();
    [[nodiscard]] const std::vector<QuestDefinition>& AllQuests() const { return quests; }
    [[nodiscard]] int QuestIndex() const { return questIndex; }
    [[nodiscard]] QuestState State() const { return state; }
    [[nodiscard]] bool HasQuest() const;
    /// Only while `HasQuest`.
    [[nodiscard]] const QuestDefinition& Current() const;
    [[nodiscard]] int Progress() const;
    [[nodiscard]] float PreciseProgress() const { return preciseProgress; }
    [[nodiscard]] int Required() const;
    [[nodiscard]] int GoldReward() const;
    [[nodiscard]] int XpReward() const;
    [[nodiscard]] std::string Title() const;
    [[nodiscard]] std::string Description() const;
    [[nodiscard]] std::string EffectiveTargetMap() const;
    [[nodiscard]] std::string TargetName() const;
    [[nodiscard]] bool IsPinned() const;
    [[nodiscard]] int HighestUnlockedMapLevel() const;
    [[nodiscard]] int ConfirmedStoryQuestIndex() const { return confirmedStoryQuestIndex; }
    [[nodiscard]] bool StoryStateConfirmed() const { return storyStateConfirmed; }
    [[nodiscard]] bool IsAcceptPending() const { return storyAcceptPending; }
    /// True for a few seconds after the backend confirmed an accept.
    [[nodiscard]] bool WasJustAccepted() const;
    static std::string ObjectiveText(const QuestDefinition& quest, std::string_view map);

    Task<> AcceptQuest();
    void TogglePinned();
    /// Pays only while nobody is signed in; otherwise the backend does.
    void ClaimReward();
    void SetProgress(int value);

    /// A blank map means "not accepted"; without one, this device's preferences decide.
    void RestoreConfirmedQuestState(int index, float progress, QuestState savedState, int maps,
                                    std::optional<std::string> savedAcceptedMap);
    void RestoreAccountState(int savedIndex, float savedProgress, QuestState savedState, int unlockedMapLevel,
                             std::optional<std::string> savedAcceptedMap = std::nullopt);
    void ClearStoryConfirmation();
    void RecordStoryRewardResult(int completedIndex, std::string_view serverText);
    /// What the server added to the reward of a quest that this captain finished since the client started.
    [[nodiscard]] std::optional<std::string> StoryRewardReceipt(int index);

    void RestoreDailyState(std::string_view key, int pirates, int elites, bool pirateClaimed, bool eliteClaimed);
    [[nodiscard]] const std::string& DailyKey() const { return dailyKey; }
    [[nodiscard]] int DailyPirateProgress() const { return dailyPirateProgress; }
    [[nodiscard]] int DailyEliteProgress() const { return dailyEliteProgress; }
    [[nodiscard]] bool DailyPirateClaimed() const { return dailyPirateClaimed; }
    [[nodiscard]] bool DailyEliteClaimed() const { return dailyEliteClaimed; }
    [[nodiscard]] int DailyLevel() const;
    [[nodiscard]] int DailyMinimumMapLevel() const;
    [[nodiscard]] int DailyPirateTarget() const;
    [[nodiscard]] int DailyEliteTarget() const;
    [[nodiscard]] int DailyPirateGold() const;
    [[nodiscard]] int DailyPirateXp() const;
    [[nodiscard]] int DailyEliteGold() const;
    [[nodiscard]] int DailyEliteXp() const;

    // The game offers no timed quests, so nothing counts these reports.
    void RegisterNetworkTimedNpcKill(World::NpcArchetype /*type*/, std::string_view /*defeatedMap*/) {}
    void RegisterTimedPlayerKill() {}
    void RegisterTimedChestCollected() {}

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;

private:
    void ReadJournalKeys();
    [[nodiscard]] bool CountsLocally(QuestObjectiveType objective, std::string_view mapId) const;
    void CountTravel();
    void HandleKill(Combat::Damageable& victim, Combat::Damageable* killer);
    void HandleDamage(Combat::Damageable& target, Combat::Damageable* source, float amount);
    void HandleMapChanged(std::string_view mapId);
    void AnnounceDesignUnlocks();
    void AnnounceAccountLoading();
    void ResetDailyIfNeeded();
    void AdoptReceiptOwner();
    void LoadQuestPreferences();
    void SaveQuestPreferences() const;

    static inline bool journalOpen = false;

    const std::vector<QuestDefinition>& quests;
    int questIndex = 0;
    float preciseProgress = 0;
    QuestState state = QuestState::Available;
    int confirmedStoryQuestIndex = 0;
    bool storyStateConfirmed = false;
    Vec3 lastPosition{};

    int acceptedQuestIndex = -1;
    int pinnedQuestIndex = -1;
    std::string acceptedMap;
    bool storyAcceptPending = false;
    double storyAcceptedUntil = 0;

    /// The UTC day, "yyyyMMdd", that the daily counts belong to.
    std::string dailyKey;
    int dailyPirateProgress = 0;
    int dailyEliteProgress = 0;
    bool dailyPirateClaimed = false;
    bool dailyEliteClaimed = false;

    std::map<int, std::string> storyRewardReceipts;
    std::string receiptOwner;

    QuestToast toast;
    /// Unscaled time since when the signed-in captain's account has been on its way.
    std::optional<double> accountAwaitedSince;
    std::unique_ptr<QuestJournal> journal;
    std::unique_ptr<World::ShipDesignUnlockTracker> designUnlocks;
};

}
