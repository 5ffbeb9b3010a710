/*
 * Holds one set of settings in memory, fills it from the preferences and passes it on to sound,
 * display and interface. The value getters go through `Edit`, which loads on first use; `Load` and
 * `Save` both end in `Apply`. Most plain numbers and switches are listed in two tables that
 * loading and saving share, while limits, resolution and keys have lines of their own.
 */
#include "ui/shell/GameSettings.h"

#include "engine/audio/Sound.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/gui/Gui.h"
#include "engine/io/Preferences.h"
#include "presentation/GameAudioBus.h"
#include "ui/shell/MobileClientGraphics.h"

#include <algorithm>

namespace Galeborne::UI {
namespace {

using Values = GameSettings::Values;

// The names are storage keys: if one is changed, the value that players have saved under it is no
// longer found.
constexpr std::pair<std::string_view, float Values::*> Numbers[] = {
    {"Master", &Values::master},           {"Music", &Values::music},     {"MenuMusicVolume", &Values::menuMusicVolume},
    {"OceanVolume", &Values::oceanVolume}, {"Effects", &Values::effects}, {"UI", &Values::interfaceVolume},
    {"HudScale", &Values::hudScale},
};

constexpr std::pair<std::string_view, bool Values::*> Switches[] = {
    {"MenuMusicEnabled", &Values::menuMusicEnabled},
    {"Fullscreen", &Values::fullscreen},
    {"VSync", &Values::vSync},
    {"Tooltips", &Values::tooltips},
    {"DamageNumbers", &Values::damageNumbers},
    {"ShipNames", &Values::shipNames},
};

/// By `GameAction`.
constexpr std::array<std::string_view, GameSettings::Defaults.size()> BindingNames = {
    "Key.Attack", "Key.Stop",  "Key.Board", "Key.Repair", "Key.Recenter", "Key.Market",
    "Key.Crew",   "Key.Fleet", "Key.Quest", "Key.Chat",   "Key.WorldMap"};

/// The default of the versions that stored no "HudScaleVersion".
constexpr float OldDefaultHudScale = 0.8f;

Values values;
bool loaded = false;
// The last choice handled by `ApplyDisplay`, empty until its first run.
std::optional<std::pair<DisplayMode, bool>> appliedDisplay;

std::string Stored(std::string_view name) {
    return "Galeborne.Settings." + std::string(name);
}

int LastResolution() {
    return int(GameSettings::AvailableResolutions().size()) - 1;
}

// The defaults, fitted to the device: the limit of 120 frames becomes 60 on mobile, quality starts
// at the highest level allowed but at no more than 1 on mobile, and the resolution is the largest.
Values Fresh() {
    Values fresh;
    fresh.fpsLimit = std::min(fresh.fpsLimit, GameSettings::MaximumFps());
    fresh.quality = Engine::IsMobile() ? std::min(GameSettings::MaximumQuality(), 1) : GameSettings::MaximumQuality();
    fresh.resolutionIndex = LastResolution();
    return fresh;
}

bool SameSize(const DisplayMode& a, const DisplayMode& b) {
    return a.Width == b.Width && a.Height == b.Height;
}

int StoredResolutionIndex() {
    const DisplayMode now = Display::CurrentMode();
    // Looked up by size first, because an index may mean another size once the list differs. With
    // no size stored, the current one is sought.
    const DisplayMode wanted{Preferences::GetInt(Stored("ResolutionWidth"), now.Width),
                             Preferences::GetInt(Stored("ResolutionHeight"), now.Height)};
    const auto& modes = GameSettings::AvailableResolutions();
    const auto found = std::ranges::find_if(modes, [&](const DisplayMode& mode) { return SameSize(mode, wanted); });
    if (found != modes.end()) return int(found - modes.begin());
    // A window that the player has resized is none of the list's, and is left as it is.
    const int fallback =
        appliedDisplay ? int(std::ranges::find(modes, appliedDisplay->first) - modes.begin()) : LastResolution();
    // The stored index counts only when the size isn't listed. With five modes, an index of 9
    // becomes 4.
    return std::clamp(Preferences::GetInt(Stored("Resolution"), fallback), 0, LastResolution());
}

/// Only a new choice moves the window, so a size from the command line or from the player's hand stays.
void ApplyDisplay() {
    const std::pair choice(GameSettings::SelectedResolution(), values.fullscreen);
    // On the first run a "-window=" option keeps the window; later an unchanged choice does.
    const bool keepsWindow = appliedDisplay ? *appliedDisplay == choice : Process::Option("-window=").has_value();
    // Noted even if the window is kept, so that the next `Save` with the same choice leaves it
    // alone too.
    appliedDisplay = choice;
    if (keepsWindow || (SameSize(choice.first, Display::CurrentMode()) && choice.second == Display::IsFullscreen()))
        return;
    Display::SetMode(choice.first, choice.second);
}

}

Values& GameSettings::Edit() {
    if (!loaded) Load();
    return values;
}

void GameSettings::Load() {
    // Set before anything else, because `Apply` reads through the getters, and these would start
    // `Load` again without end.
    loaded = true;
    values = Fresh();
    // Without stored values, the window mode and the desktop quality stay as the display has them
    // now.
    values.fullscreen = Display::IsFullscreen();
    if (!Engine::IsMobile()) values.quality = Display::QualityLevel();

    // Each member is its own fallback, so a missing entry keeps the value set above.
    for (const auto& [name, member] : Numbers) values.*member = Preferences::GetFloat(Stored(name), values.*member);
    for (const auto& [name, member] : Switches) values.*member = Preferences::GetInt(Stored(name), values.*member) == 1;
    values.fpsLimit = std::clamp(Preferences::GetInt(Stored("Fps"), values.fpsLimit), MinimumFps, MaximumFps());
    values.quality = std::clamp(Preferences::GetInt(Stored("Quality"), values.quality), 0, MaximumQuality());
    values.resolutionIndex = StoredResolutionIndex();
    // Without the version mark, 0.8 is taken for the old default and becomes 0.55, while 0.7
    // stays. `Save` writes the mark, so a later choice of 0.8 is kept.
    if (!Preferences::Has(Stored("HudScaleVersion")) && std::abs(values.hudScale - OldDefaultHudScale) < 0.0001f)
        values.hudScale = MinimumHudScale;
    values.hudScale = std::clamp(values.hudScale, MinimumHudScale, MaximumHudScale);
    // Keys are stored by number, so renumbering `Key` would change saved bindings.
    for (size_t i = 0; i < Defaults.size(); ++i)
        values.keys[i] =
            Galeborne::Key{Preferences::GetInt(Stored(BindingNames[i]), static_cast<int32_t>(Defaults[i]))};
    Apply();
}

void GameSettings::Save() {
    const Values& now = Edit();
    for (const auto& [name, member] : Numbers) Preferences::SetFloat(Stored(name), now.*member);
    for (const auto& [name, member] : Switches) Preferences::SetInt(Stored(name), now.*member ? 1 : 0);
    Preferences::SetInt(Stored("Fps"), now.fpsLimit);
    Preferences::SetInt(Stored("Quality"), now.quality);
    Preferences::SetInt(Stored("Resolution"), now.resolutionIndex);
    Preferences::SetInt(Stored("ResolutionWidth"), SelectedResolution().Width);
    Preferences::SetInt(Stored("ResolutionHeight"), SelectedResolution().Height);
    Preferences::SetInt(Stored("HudScaleVersion"), 1);
    for (size_t i = 0; i < Defaults.size(); ++i)
        Preferences::SetInt(Stored(BindingNames[i]), static_cast<int32_t>(now.keys[i]));
    Preferences::Save();
    Apply();
}

void GameSettings::Apply() {
    ApplyVolumes();
    Display::SetVerticalSync(VSync());
    Gui::SetTooltipsShown(Tooltips());
    // Mobile stops here, so the window, the frame rate and the quality level below are set on
    // other platforms only.
    if (Engine::IsMobile()) return MobileClientGraphics::Apply(Quality(), FpsLimit());

    ApplyDisplay();
    // Without a window no vertical sync would hold the frames back.
    if (!Engine::IsHeadless()) Engine::SetTargetFrameRate(VSync() ? 0 : FpsLimit());
    if (Display::QualityLevel() != Quality()) Display::SetQualityLevel(Quality());
}

void GameSettings::ApplyVolumes() {
    Sound::SetMasterVolume(Master());
    Presentation::GameAudioBus::ApplySettings();
}

void GameSettings::DefaultsReset() {
    // Changes memory only; `Save` must follow to store and apply it. `Edit` makes sure that
    // loading is done, or a later first load would overwrite the defaults.
    Edit() = Fresh();
}
Key GameSettings::Key(GameAction action) {
    return Edit().keys.at(static_cast<size_t>(action));
}
bool GameSettings::Down(GameAction action) {
    return Input::Pressed(Key(action));
}

void GameSettings::Rebind(GameAction action, Galeborne::Key key) {
    Bindings& keys = Edit().keys;
    Galeborne::Key& bound = keys.at(static_cast<size_t>(action));
    // The holder takes the old key before `bound` is overwritten. With Attack on Space and Stop on
    // R, giving Space to Stop puts Attack on R.
    if (auto* holder = std::ranges::find(keys, key); holder != keys.end()) *holder = bound;
    bound = key;
}

const std::vector<DisplayMode>& GameSettings::AvailableResolutions() {
    // Built once, so references into the list stay valid, and modes that appear later aren't
    // added.
    static const std::vector<DisplayMode> available = [] {
        // The size that the window started in is on offer too, so that a first start does not change it.
        std::vector<DisplayMode> reported = Display::Modes();
        reported.push_back(Display::CurrentMode());
        std::vector<DisplayMode> modes;
        for (const DisplayMode& mode : reported) {
            // Modes that differ only in refresh rate become one with the highest: 1920x1080 at 60
            // and at 144 is listed once, with 144.
            const auto known =
                std::ranges::find_if(modes, [&](const DisplayMode& other) { return SameSize(mode, other); });
            if (known == modes.end())
                modes.push_back(mode);
            else
                known->RefreshRate = std::max(known->RefreshRate, mode.RefreshRate);
        }
        std::ranges::stable_sort(modes, {}, [](const DisplayMode& mode) { return mode.Width * mode.Height; });
        return modes;
    }();
    return available;
}

const DisplayMode& GameSettings::SelectedResolution() {
    // Clamped because pages can write any index through `Edit`.
    return AvailableResolutions()[size_t(std::clamp(ResolutionIndex(), 0, LastResolution()))];
}

int GameSettings::MaximumFps() {
    return Engine::IsMobile() ? 60 : 240;
}

int GameSettings::MaximumQuality() {
    const int highest = int(Display::QualityLevels().size()) - 1;
    return Engine::IsMobile() ? std::min(highest, 2) : highest;
}

}
