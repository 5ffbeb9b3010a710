/*
 * Plays the audio bus into a device that only notes the gain of each clip, and checks what is
 * heard and how loudly. A sound's gain is its own level times the setting of its category, so
 * tests change GameSettings and compare products. Device and settings are global, so the fixture
 * sets both before it installs the bus.
 */
#include "presentation/GameAudioBus.h"

#include "engine/graphics/Assets.h"
#include "presentation/CategorizedAudioSource.h"
#include "support/PresentationTest.h"
#include "ui/shell/GameSettings.h"

using namespace Galeborne;
using namespace Galeborne::Presentation;
using UI::GameSettings;

namespace {

constexpr std::string_view Music = "Audio/Music/loginmusic", Cannon = "Audio/SFX/cannon_fire";
constexpr std::string_view Damage = "Audio/SFX/damage_taken", Repair = "Audio/SFX/repair";
constexpr std::string_view FirstVoice = "Audio/Tutorial/tutorial1_hosgeldinkaptan";
constexpr std::string_view SecondVoice = "Audio/Tutorial/tutorial2_gemihareket";

/// Knows how loud each clip is sounding.
struct Ears : SoundDevice {
    // Writes its gain straight into the device's map and sets it to 0 when destroyed, so a stopped
    // clip reads as silent. The reference stays valid because a std::map does not move its entries
    // when others are added.
    struct Heard : Voice {
        explicit Heard(float& level) : level(level) {}
        ~Heard() override { level = 0; }
        void SetGain(float gain) override { level = gain; }
        void SetPaused(bool) override {}
        float& level;
    };

    std::unique_ptr<Voice> Start(SoundClipPtr clip, float gain, bool) override {
        return std::make_unique<Heard>(levels[clip] = gain);
    }
    void SetMasterVolume(float) override {}
    // Works because loading a path gives the same clip pointer that the bus started. A clip that
    // never played reads 0, as the lookup adds a zero entry.
    float Level(std::string_view path) { return levels[Assets::LoadSound(path)]; }

    std::map<SoundClipPtr, float> levels;
} ears;

struct AudioBus : Testing::PresentationTest {
    AudioBus() {
        for (const std::string_view path :
             {Music, Cannon, Damage, Repair, FirstVoice, SecondVoice, std::string_view("Audio/Ambience/ocean_loop")})
            Assets::Provide(path, std::make_shared<SoundClip>(std::vector<int16_t>(60), 1, 1));
        Sound::SetDevice(&ears);
        GameSettings::Edit().music = 1;
        GameSettings::Edit().effects = 0.5f;
        GameAudioBus::Install();
    }
};

TEST_F(AudioBus, LoginMusicWaitsForTheBrandIntroAndFadesOutWhenSwitchedOff) {
    GameAudioBus::SetBrandIntroActive(true);
    RunFrame();
    EXPECT_EQ(ears.Level(Music), 0);
    GameAudioBus::SetBrandIntroActive(false);
    RunFrame();
    EXPECT_FLOAT_EQ(ears.Level(Music), 0.55f);

    GameSettings::Edit().menuMusicEnabled = false;
    // The fade takes 2.5 seconds: half of 0.55 is left after 1.25, and nothing after as long
    // again.
    RunFrame(1.25);
    EXPECT_FLOAT_EQ(ears.Level(Music), 0.275f);
    RunFrame(1.25);
    EXPECT_EQ(ears.Level(Music), 0);
}

TEST_F(AudioBus, EffectsFollowTheirCategoryAndDamageIsSilentUntilEnabled) {
    Entity& bell = Scene::Create("Bell");
    const auto& source = bell.Add<SoundSource>();
    bell.Add<CategorizedAudioSource>(GameAudioCategory::Effects, 0.4f);
    GameAudioBus::PlayEffect("cannon_fire", {}, 0.82f);
    GameAudioBus::PlayEffect("damage_taken", {}, 1);
    // 0.82 times the effects setting of 0.5.
    EXPECT_FLOAT_EQ(ears.Level(Cannon), 0.41f);
    EXPECT_EQ(ears.Level(Damage), 0);

    // A setting of 7 counts as 1, and ApplySettings carries it to sounds already playing: the
    // cannon rises to 0.82 and the bell's source to its own 0.4.
    GameSettings::Edit().effects = 7;
    GameAudioBus::ApplySettings();
    GameAudioBus::SetDamageTakenSoundEnabled(true);
    GameAudioBus::PlayEffect("damage_taken", {}, 1);
    EXPECT_FLOAT_EQ(ears.Level(Cannon), 0.82f);
    EXPECT_EQ(ears.Level(Damage), 1);
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
}

TEST_F(AudioBus, ANewVoiceLineCutsTheLastOffAndTheFilmSilencesEverything) {
    // Steps 0 and 1 play the two lines, the second cutting off the first. The steps after them
    // play neither clip and must leave the second one sounding.
    for (const int step : {0, 1, 10, -1, 5}) GameAudioBus::PlayTutorialVoice(step);
    EXPECT_EQ(ears.Level(FirstVoice), 0);
    EXPECT_FLOAT_EQ(ears.Level(SecondVoice), 0.475f);

    GameAudioBus::SetTutorialIntroActive(true);
    GameAudioBus::SetRepairLoop(true, 0.72f);
    // The loop still starts at 0.72 × 0.5 while the film is on; the silence comes with the next
    // frame.
    EXPECT_FLOAT_EQ(ears.Level(Repair), 0.36f);
    RunFrame();
    for (const std::string_view path : {Music, Repair, SecondVoice}) EXPECT_EQ(ears.Level(path), 0) << path;
}

}
