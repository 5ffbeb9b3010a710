#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>

namespace Galeborne::Presentation {

class CategorizedAudioSource;

enum class GameAudioCategory : int32_t { Music = 0, Effects = 1, Interface = 2 };

/// The one place where the game plays sound. Nothing is positioned in the world.
class GameAudioBus {
public:
    static constexpr float LoginMusicFadeOutSeconds = 2.5f;

    /// Start-up hook.
    static void Install();

    static bool DamageTakenSoundEnabled();
    static void SetDamageTakenSoundEnabled(bool enabled);

    /// The player's volume for the category, without the master volume.
    static float CategoryVolume(GameAudioCategory category);
    static void ApplySettings();

    /// The position is ignored.
    static void PlayEffect(std::string_view clipName, const Vec3& position, float volume);
    static void SetRepairLoop(bool active, float volume);
    static void PlayInterface(std::string_view clipName, float volume);
    /// Interface clicks are silent.
    static void PlayInterfaceClick() {}

    /// The first step is 0.
    static void PlayTutorialVoice(int step);
    static void StopTutorialVoice();
    static void SetTutorialIntroActive(bool active);
    static void SetBrandIntroActive(bool active);

    static void Register(CategorizedAudioSource* source);
    static void Unregister(CategorizedAudioSource* source);

    /// Decides whether the ocean ambience and the login music play; runs every frame.
    static void UpdateRuntimeState();
};

}
