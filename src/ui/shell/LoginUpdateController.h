#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <string>

namespace Galeborne::UI {

/// Holds the login back until the installed game is known to be current. The downloading is done by the update
/// helper, a separate program of the installation that reports through a status file.
class LoginUpdateController : public Component {
public:
    struct Installation {
        /// The folder of the executable, inside the installation's folder.
        std::filesystem::path game;
        /// Without a helper there is nothing to check.
        std::string helperName;
    };

    LoginUpdateController();
    explicit LoginUpdateController(Installation installation) : installation(std::move(installation)) {}

    bool CanAuthenticate() const { return ready; }
    const std::string& Message() const { return updateMessage; }
    bool Failed() const { return failed; }
    bool Downloading() const { return downloading; }
    /// 0 to 1.
    float Progress() const { return progress; }

    /// Does nothing once started.
    void Begin();
    /// Only after a failure.
    void Retry();
    /// Only when ready: the next `Begin` checks again.
    void Recheck();

    static bool ValidManifestUri(std::string_view text);

private:
    static constexpr std::string_view PreparingMessage = "Sürüm kontrolü hazırlanıyor...";

    void Reset();
    void BecomeReady(std::string_view text);
    void Fail(std::string text);
    Task<> Check();
    Task<> CheckOrThrow();
    void StartHelper(std::string_view mode);
    /// True when the helper found the game current, false when the game is quitting to be replaced.
    Task<bool> WaitForHelper(bool applying);
    void CleanupFinishedRunners() const;
    std::filesystem::path Root() const { return installation.game.parent_path(); }

    Installation installation;
    std::filesystem::path statusPath;
    std::string updateMessage{PreparingMessage};
    float progress = 0;
    bool started = false;
    bool ready = false;
    bool failed = false;
    bool downloading = false;
};

}
