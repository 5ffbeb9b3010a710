#pragma once

#include "engine/audio/SoundSource.h"
#include "presentation/GameAudioBus.h"

namespace Galeborne::Presentation {

/// Keeps the sound source on its entity at its own volume times the player's volume for a category.
class CategorizedAudioSource final : public Component {
public:
    explicit CategorizedAudioSource(GameAudioCategory category = GameAudioCategory::Effects, float baseVolume = 1)
        : category(category), baseVolume(Math::Clamp01(baseVolume)) {}

    GameAudioCategory Category() const { return category; }
    float BaseVolume() const { return baseVolume; }
    void ApplyVolume();

    void OnEnable() override { GameAudioBus::Register(this); }
    void OnDisable() override { GameAudioBus::Unregister(this); }

private:
    GameAudioCategory category;
    float baseVolume;
    Handle<SoundSource> source;
};

}
