#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Galeborne {

struct DisplayMode {
    int Width = 0;
    int Height = 0;
    int RefreshRate = 60;

    bool operator==(const DisplayMode&) const = default;
};

/// What a frame of the world may cost.
struct RenderSettings {
    /// The world is drawn at this fraction of the window's size; the interface always at full size.
    float RenderScale = 1;
    /// Samples a pixel; 1 is no anti-aliasing.
    int Multisampling = 1;
    /// How far shadows reach from the point that the camera looks at; 0 is no shadows.
    float ShadowDistance = 0;
    int ShadowMapSize = 1024;
    bool SoftShadows = false;

    bool operator==(const RenderSettings&) const = default;
};

struct QualityPreset {
    std::string_view Name;
    RenderSettings Settings;
};

/// The wishes of the game for its window and picture. The window follows them at the start of the next frame.
class Display {
public:
    /// Everything that the monitor reports, duplicates included; empty without a window.
    static const std::vector<DisplayMode>& Modes() { return modes; }
    /// The size of the window and the refresh rate of its monitor.
    static DisplayMode CurrentMode();
    static bool IsFullscreen() { return fullscreen; }
    /// Full screen is a borderless window over the whole monitor, with the world drawn at the mode's size.
    static void SetMode(const DisplayMode& mode, bool wantFullscreen);

    static bool VerticalSync() { return verticalSync; }
    static void SetVerticalSync(bool value) { verticalSync = value; }

    /// From the cheapest to the finest.
    static std::span<const QualityPreset> QualityLevels();
    static int QualityLevel() { return qualityLevel; }
    static void SetQualityLevel(int level);
    /// The override when there is one, else the settings of the quality level.
    static RenderSettings ActiveSettings();
    static void OverrideSettings(std::optional<RenderSettings> settings) { settingsOverride = settings; }

    struct ModeRequest {
        DisplayMode Mode;
        bool Fullscreen = false;
    };

    /// For the window: reports what the monitor offers and what state the window is in.
    static void Report(std::vector<DisplayMode> monitorModes, int monitorRefreshRate, bool windowIsFullscreen);
    static std::optional<ModeRequest> TakeModeRequest();

private:
    static inline std::vector<DisplayMode> modes;
    static inline int refreshRate = 60;
    static inline bool fullscreen = false;
    static inline bool verticalSync = true;
    static inline int qualityLevel = 2;
    static inline std::optional<RenderSettings> settingsOverride;
    static inline std::optional<ModeRequest> modeRequest;
};

}
