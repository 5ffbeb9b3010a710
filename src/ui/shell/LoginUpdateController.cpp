/*
 * Finds out at login whether the installed build is current and, if not, hands the update to a
 * separate helper process. `Begin` starts one check, which reads the local records, fetches the
 * manifest and compares the builds; on mobile, or without a helper name, the game is ready at
 * once. The helper reports back through a status file that `WaitForHelper` polls. Failures travel
 * as exceptions to `Check`, which turns them into the failed state and a message. `Retry` and
 * `Recheck` clear the state so that `Begin` can run again.
 */
#include "ui/shell/LoginUpdateController.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Math.h"
#include "engine/core/Process.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/text/Text.h"
#include "ui/shell/BuildSettings.h"
#include "ui/shell/LimitedDownload.h"

namespace Galeborne::UI {
namespace {

namespace fs = std::filesystem;

constexpr int HelperProtocol = 1;
constexpr int ManifestSchema = 2;
constexpr size_t SmallFileLimit = 16384;
constexpr size_t ManifestLimit = 8 << 20;
constexpr double HelperSilenceSeconds = 90;
constexpr double HelperPollSeconds = 0.2;
constexpr std::string_view RunnerPrefix = ".update-runner-";
constexpr std::string_view RunnerSuffix = ".exe";
constexpr std::string_view CurrentMessage = "Oyun güncel.";

/// Its message, like that of any other error of the check, is shown to the player.
using Refusal = std::runtime_error;

// A type of its own lets `ReadStatus` swallow unreadable files alone, while elsewhere the message
// goes on to the player like a `Refusal`.
struct Unreadable : std::runtime_error {
    using runtime_error::runtime_error;
};

// Older installers wrote these two records with capital initials.
struct VersionData {
    int32_t build = 0, Build = 0, loginUpdateProtocol = 0, LoginUpdateProtocol = 0;
    JSON_RECORD(build, Build, loginUpdateProtocol, LoginUpdateProtocol)
};

struct ConfigData {
    std::string manifestUrl, ManifestUrl;
    JSON_RECORD(manifestUrl, ManifestUrl)
};

struct ManifestData {
    int32_t build = 0, schema = 0, loginUpdateProtocol = 0;
    std::string version;
    JSON_RECORD(build, schema, loginUpdateProtocol, version)
};

struct StatusData {
    std::string phase, message;
    int64_t received = 0, total = 0;
    JSON_RECORD(phase, message, received, total)
};

std::string WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\uFEFF";
    while (text.starts_with(Mark)) text.remove_prefix(Mark.size());
    return std::string(text);
}

std::string ReadSmall(const fs::path& path) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    if (error) throw Unreadable(fmt::format("{}: {}", path.filename().string(), error.message()));
    // The size is checked first, so an oversized file is not loaded.
    const auto text = size <= SmallFileLimit ? Files::Read(path) : std::nullopt;
    if (!text) throw Unreadable("Güncelleme ayar dosyası geçersiz.");
    return WithoutByteOrderMark(*text);
}

/// Empty while the helper has not written the file, or it cannot be read.
std::string ReadStatus(const fs::path& path) {
    try {
        return ReadSmall(path);
    } catch (const Unreadable&) {
        return {};
    }
}

fs::path StatusFile(const fs::path& root, std::string_view run) {
    return root / fmt::format(".login-update-{}.json", run);
}

std::string ManifestAddress(const fs::path& root) {
    const ConfigData config = Json::Read<ConfigData>(ReadSmall(root / "launcher.json")).value_or(ConfigData{});
    std::string address = Text::IsBlank(config.manifestUrl) ? config.ManifestUrl : config.manifestUrl;
    if (!LoginUpdateController::ValidManifestUri(address)) throw Refusal("Güvenli güncelleme adresi bulunamadı.");
    return address;
}

Task<ManifestData> FetchManifest(std::string address) {
    // Redirects are off, so the answer comes from the address that was checked; a redirect is
    // refused at the status test.
    const auto response = co_await DownloadAtMost({.url = std::move(address),
                                                   .headers = {{"Cache-Control", "no-cache"}},
                                                   .timeoutSeconds = 20,
                                                   .followRedirects = false},
                                                  ManifestLimit);
    if (!response) throw Refusal("Güncelleme listesi çok büyük.");
    if (response->status != 200) throw Refusal("Güncelleme sunucusuna ulaşılamadı. Yeniden dene.");
    const auto manifest = Json::Read<ManifestData>(WithoutByteOrderMark(response->body));
    if (!manifest || manifest->build < 1 || Text::IsBlank(manifest->version) || manifest->schema != ManifestSchema)
        throw Refusal("Güncelleme listesi geçersiz.");
    co_return *manifest;
}

}

LoginUpdateController::LoginUpdateController()
    : installation{Process::ExecutablePath().parent_path(), std::string(BuildSettings::UpdateHelper)} {}

void LoginUpdateController::Begin() {
    // Only the first call gets past this, until `Reset` clears the flag.
    if (std::exchange(started, true)) return;
    if (Engine::IsMobile())
        BecomeReady("Android sürümü");
    else if (installation.helperName.empty())
        BecomeReady(CurrentMessage);
    else
        Check();
}

void LoginUpdateController::Retry() {
    if (!failed) return;
    Reset();
    Begin();
}

// Only clears the state; unlike `Retry`, it leaves it to the next `Begin` to start the new check.
void LoginUpdateController::Recheck() {
    if (!ready) return;
    updateMessage = PreparingMessage;
    Reset();
}

bool LoginUpdateController::ValidManifestUri(std::string_view text) {
    const auto url = Http::Url::Parse(text);
    return url && !url->hasCredentials && !Text::Contains(text, "#") && url->IsAllowed();
}

void LoginUpdateController::Reset() {
    started = ready = failed = downloading = false;
    progress = 0;
}

void LoginUpdateController::BecomeReady(std::string_view text) {
    updateMessage = text;
    ready = true;
}

void LoginUpdateController::Fail(std::string text) {
    updateMessage = std::move(text);
    failed = true;
    ready = downloading = false;
}

// `Begin` does not wait for this task, so errors have to end here, as a state that can be shown.
Task<> LoginUpdateController::Check() {
    try {
        co_await CheckOrThrow();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

Task<> LoginUpdateController::CheckOrThrow() {
    const fs::path& game = installation.game;
    // The local checks come before the first step that touches files, so a refusal among them
    // leaves the installation as it was.
    if (!Text::EqualsIgnoreCase(game.filename().string(), "Game"))
        throw Refusal("Oyunu kurulum klasöründeki launcher ile aç.");
    const VersionData installed =
        Json::Read<VersionData>(ReadSmall(game / "client-version.json")).value_or(VersionData{});
    // The spelling missing from the record stays 0, so the larger value is the one written:
    // `Build` 41 alone gives max(0, 41) = 41.
    const int32_t build = std::max(installed.build, installed.Build);
    if (build < 1) throw Refusal("Kurulu sürüm kaydı geçersiz.");
    const std::string address = ManifestAddress(Root());
    if (!Files::Exists(game / installation.helperName))
        throw Refusal("Güncelleyici eksik. Kurulum paketini yeniden indir.");
    CleanupFinishedRunners();

    // An installation recorded with another protocol first goes through a helper run of its own,
    // which reports success as `current`.
    if (std::max(installed.loginUpdateProtocol, installed.LoginUpdateProtocol) != HelperProtocol) {
        StartHelper("--login-bootstrap");
        co_await WaitForHelper(false);
    }

    updateMessage = "Güncellemeler kontrol ediliyor...";
    const ManifestData manifest = co_await FetchManifest(address);
    // The download spans frames in which this controller may have gone away.
    if (!IsAlive()) co_return;
    // An installed build equal to or above the manifest's counts as current: 41 against 42
    // updates, 43 against 42 does not.
    if (build < manifest.build) {
        if (manifest.loginUpdateProtocol != HelperProtocol)
            throw Refusal("Yeni kurulum paketi gerekli. Site üzerinden indir.");
        StartHelper("--login-update");
        // True means that the helper reported `current`; false that the game is closing or this
        // object is gone, and then it must not become ready.
        if (!co_await WaitForHelper(true)) co_return;
    }
    BecomeReady(CurrentMessage);
}

void LoginUpdateController::StartHelper(std::string_view mode) {
    // A copy runs, outside the game's folder, so that it can replace everything in there.
    const std::string run = Guid::New().ToCompactString();
    // The run id ties together the copy's name, its status file and the last argument. Being new
    // each time, it also avoids a clash in `copy_file`, which fails if the target exists; `Check`
    // catches that exception.
    const fs::path runner = Root() / fmt::format("{}{}{}", RunnerPrefix, run, RunnerSuffix);
    fs::copy_file(installation.game / installation.helperName, runner);
    statusPath = StatusFile(Root(), run);
    if (!Process::Start(runner, {std::string(mode), std::to_string(Process::Id()), run}, Root()))
        throw Refusal("Güncelleyici başlatılamadı.");
    updateMessage = "Güncelleyici hazırlanıyor...";
}

Task<bool> LoginUpdateController::WaitForHelper(bool applying) {
    double lastSignal = Clock::RealTime();
    std::string lastContent;
    while (IsAlive()) {
        const std::string content = ReadStatus(statusPath);
        // Only changed content counts as a sign of life: a helper that leaves the same record for
        // more than 90 seconds is given up.
        if (!content.empty() && std::exchange(lastContent, content) != content) lastSignal = Clock::RealTime();
        if (const auto status = Json::Read<StatusData>(content)) {
            updateMessage = status->message;
            downloading = status->phase == "downloading";
            // Without a total the progress is 0; 30 of 120 gives 0.25.
            progress = status->total > 0 ? Math::Clamp01(float(double(status->received) / double(status->total))) : 0;
            if (status->phase == "error") throw Refusal(status->message);
            if (status->phase == "current") co_return true;
            // During the bootstrap `ready` ends nothing, and the polling goes on until `current`,
            // `error` or silence.
            if (status->phase == "ready" && applying) {
                updateMessage = "Dosyalar doğrulandı. Yeniden başlatılıyor...";
                Engine::Quit();
                break;
            }
        }
        if (Clock::RealTime() - lastSignal > HelperSilenceSeconds)
            throw Refusal("Güncelleyiciden yanıt alınamadı. Yeniden dene.");
        co_await Delay::RealSeconds(HelperPollSeconds);
    }
    co_return false;
}

void LoginUpdateController::CleanupFinishedRunners() const {
    constexpr size_t RunLength = 32;
    for (const fs::path& runner : Files::ListOldestFirst(Root(), RunnerPrefix, RunnerSuffix)) {
        const std::string run = runner.stem().string().substr(RunnerPrefix.size());
        // Skips files that share the prefix and suffix but carry no id of the form that
        // `StartHelper` makes.
        if (run.size() != RunLength || !Guid::Parse(run)) continue;
        const fs::path statusFile = StatusFile(Root(), run);
        const std::string phase = Json::TryRead<StatusData>(ReadStatus(statusFile)).value_or(StatusData{}).phase;
        // The runner goes first, as its status file is the record that it has finished: if the
        // removal fails, the record stays and a later check tries again. A runner without a
        // readable status is left alone.
        if ((phase == "complete" || phase == "current" || phase == "error") && Files::Remove(runner))
            Files::Remove(statusFile);
    }
}

}
