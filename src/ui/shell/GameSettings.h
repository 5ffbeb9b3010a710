#pragma once

#include "engine/graphics/Display.h"
#include "engine/input/Key.h"
#include "ui/shell/GameAction.h"

#include <array>
#include <vector>

namespace Galeborne::UI {

/// The player's settings and key bindings, loaded and applied on first use.
/// Changes stay in memory until `Save`; `Load` discards them.
class GameSettings {
public:
    static constexpr int MinimumFps = 30;
    static constexpr float MinimumHudScale = 0.55f;
    static constexpr float MaximumHudScale = 1.1f;

    /// By `GameAction`.
    using Bindings = std::array<Galeborne::Key, 11>;
    static constexpr Bindings Defaults = {Galeborne::Key::Space,  Galeborne::Key::R, Galeborne::Key::E,
                                          Galeborne::Key::T,      Galeborne::Key::Q, Galeborne::Key::B,
                                          Galeborne::Key::C,      Galeborne::Key::L, Galeborne::Key::J,
                                          Galeborne::Key::Return, Galeborne::Key::M};

    struct Values {
        float master = 0.9f;
        float music = 0.65f;
        bool menuMusicEnabled = true;
        float menuMusicVolume = 1;
        float oceanVolume = 1;
        float effects = 0.85f;
        float interfaceVolume = 0.8f;
        bool fullscreen = true;
        bool vSync = true;
        int fpsLimit = 120;
        int quality = 0;
        int resolutionIndex = 0;
        float hudScale = 0.85f;
        bool tooltips = true;
        bool damageNumbers = true;
        bool shipNames = true;
        Bindings keys = Defaults;
    };

    /// For the pages that edit the settings.
    static Values& Edit();

    static float Master() { return Edit().master; }
    static float Music() { return Edit().music; }
    static bool MenuMusicEnabled() { return Edit().menuMusicEnabled; }
    static float MenuMusicVolume() { return Edit().menuMusicVolume; }
    static float OceanVolume() { return Edit().oceanVolume; }
    static float Effects() { return Edit().effects; }
    static float InterfaceVolume() { return Edit().interfaceVolume; }
    static bool Fullscreen() { return Edit().fullscreen; }
    static bool VSync() { return Edit().vSync; }
    static int FpsLimit() { return Edit().fpsLimit; }
    static int Quality() { return Edit().quality; }
    static int ResolutionIndex() { return Edit().resolutionIndex; }
    static float HudScale() { return Edit().hudScale; }
    static bool Tooltips() { return Edit().tooltips; }
    static bool DamageNumbers() { return Edit().damageNumbers; }
    static bool ShipNames() { return Edit().shipNames; }

    static void Load();
    static void Save();
    static void Apply();
    /// Lets the volumes be heard while their sliders move.
    static void ApplyVolumes();
    static void DefaultsReset();

    static Galeborne::Key Key(GameAction action);
    /// The action's key went down in this frame, whoever has the keyboard; see also `Shortcuts`.
    static bool Down(GameAction action);
    /// An action that held the key gets this action's old one.
    static void Rebind(GameAction action, Galeborne::Key key);

    /// Never empty; the smallest first.
    static const std::vector<DisplayMode>& AvailableResolutions();
    static const DisplayMode& SelectedResolution();
    static int MaximumFps();
    static int MaximumQuality();
};

}
