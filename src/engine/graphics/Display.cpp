/*
 * Holds the game's display wishes and the window's reported state in static fields, to be
 * exchanged through Report and TakeModeRequest.
 */
#include "engine/graphics/Display.h"

#include "engine/graphics/Screen.h"

#include <utility>

namespace Galeborne {

namespace {

// Fields left out keep the defaults of RenderSettings, so the first two levels have no
// multisampling and the first has no shadows. The order matters, as a quality level is an index
// into this table.
constexpr QualityPreset Presets[] = {
    {"Düşük", {.RenderScale = 0.7f}},
    {"Orta", {.ShadowDistance = 40, .ShadowMapSize = 1024}},
    {"Yüksek", {.Multisampling = 4, .ShadowDistance = 50, .ShadowMapSize = 2048, .SoftShadows = true}},
    {"En Yüksek", {.Multisampling = 8, .ShadowDistance = 60, .ShadowMapSize = 4096, .SoftShadows = true}},
};

}

DisplayMode Display::CurrentMode() {
    return {Screen::Width(), Screen::Height(), refreshRate};
}

void Display::SetMode(const DisplayMode& mode, bool wantFullscreen) {
    // A later request replaces one that has not been taken yet.
    modeRequest = {mode, wantFullscreen};
}

std::span<const QualityPreset> Display::QualityLevels() {
    return Presets;
}

void Display::SetQualityLevel(int level) {
    qualityLevel = Math::Clamp(level, 0, static_cast<int>(std::size(Presets)) - 1);
}

RenderSettings Display::ActiveSettings() {
    return settingsOverride.value_or(Presets[qualityLevel].Settings);
}

void Display::Report(std::vector<DisplayMode> monitorModes, int monitorRefreshRate, bool windowIsFullscreen) {
    modes = std::move(monitorModes);
    refreshRate = monitorRefreshRate;
    fullscreen = windowIsFullscreen;
}

std::optional<Display::ModeRequest> Display::TakeModeRequest() {
    // Clears the request as it is taken, so that it is handed out once.
    return std::exchange(modeRequest, std::nullopt);
}

}
