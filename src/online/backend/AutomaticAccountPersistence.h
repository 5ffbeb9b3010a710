#pragma once

#include "engine/core/Component.h"
#include "online/backend/IPlayerAccountDataService.h"

#include <memory>

namespace Galeborne::Online {

struct QuestState;

/// Loads the signed-in captain's account into the player ship, and from then on keeps saving its snapshot.
class AutomaticAccountPersistence : public Component {
public:
    /// Seconds of real time, between saves and between attempts to load.
    static constexpr double SaveInterval = 5;

    AutomaticAccountPersistence();

    /// The ship holds the account of the captain who is signed in now.
    [[nodiscard]] bool IsLoaded() const;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDisable() override;
    void OnDestroy() override;

    Task<> LoadAccount();
    /// False when the account went away meanwhile.
    Task<bool> LoadConfirmedState(std::string account, std::string designId);
    void ApplyConfirmedQuest(const QuestState& quest, std::string_view designId);
    [[nodiscard]] bool CurrentAccount(std::string_view account) const;
    void SaveNow();
    Task<> Save(std::string account, PlayerAccountSnapshot snapshot);

    [[nodiscard]] PlayerAccountSnapshot Capture() const;
    void Apply(const PlayerAccountSnapshot& snapshot);
    void ApplyDesign(std::string_view designId);
    /// Drops what only a snapshot would replace, since the next account may have none.
    void ForgetChoices();

    std::unique_ptr<IPlayerAccountDataService> service;
    std::string loadedAccount;
    /// Whose choices the ship may hold, which it does even after a load that was cut short.
    std::string restoredAccount;
    /// Only once the stored snapshot has been read: until then the ship holds a new captain's defaults, which a save
    /// would put in the place of the stored ones, and by which the tutorial would take the captain for a new one.
    bool loaded = false;
    bool loading = false;
    /// Whose save the store refused for the snapshot that it holds, which stays there.
    std::string refusedAccount;
    /// As the snapshot read last has it.
    bool storedTutorialCompleted = false;
    double nextLoadAttempt = 0;
    double nextSave = 0;
};

}
