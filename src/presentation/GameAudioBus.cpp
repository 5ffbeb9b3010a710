/*
 * Plays the game's sounds through six sources on one entity, which EnsureBus creates when first
 * needed. One-shot effects and interface sounds overlap on their own sources, while ambience,
 * login music and the repair loop repeat. A host component on the same entity calls
 * UpdateRuntimeState each frame, which starts, ducks, fades or stops the ambience and login music
 * from the intro flags and the connection state. Other audio sources register here so that
 * ApplySettings can pass volume changes on to them.
 */
#include "presentation/GameAudioBus.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/net/Client.h"
#include "presentation/CategorizedAudioSource.h"
#include "ui/shell/GameSettings.h"

#include <set>

namespace Galeborne::Presentation {

using UI::GameSettings;

namespace {

// Volumes at or below this count as silence: sounds aren't started, and a fade that gets this low
// ends in a stop.
constexpr float Audible = 0.001f;
constexpr float AmbienceLevel = 0.22f;
constexpr float DuckedAmbienceLevel = 0.08f;
constexpr float AmbienceChangePerSecond = 0.35f;
constexpr float LoginMusicLevel = 0.55f;
constexpr float RepairLevel = 0.72f;
constexpr float VoiceLevel = 0.95f;

// Indexed by the tutorial step, so the order matters. Steps count from 0 while the file names
// count from 1.
constexpr std::string_view TutorialVoicePaths[] = {
    "Audio/Tutorial/tutorial1_hosgeldinkaptan",
    "Audio/Tutorial/tutorial2_gemihareket",
    "Audio/Tutorial/tutorial3_camera",
    "Audio/Tutorial/tutorial4_target",
    "Audio/Tutorial/tutorial5_attack",
    "Audio/Tutorial/tutorial6_ateskes",
    "Audio/Tutorial/tutorial7_loot",
    "Audio/Tutorial/tutorial8_repair",
    "Audio/Tutorial/tutorial9_gorev",
    "Audio/Tutorial/tutorial10_market",
};

struct Bus {
    Handle<SoundSource> interfaceSource;
    Handle<SoundSource> ambienceSource;
    Handle<SoundSource> loginMusicSource;
    Handle<SoundSource> effectsSource;
    Handle<SoundSource> repairSource;
    Handle<SoundSource> tutorialVoiceSource;
    std::set<Handle<CategorizedAudioSource>> Sources;
    float loginMusicFade = 1;
    bool brandIntroActive = false;
    bool tutorialIntroActive = false;
    bool damageTakenSoundEnabled = false;

    // The first source stands for all six, since EnsureBus creates them together.
    bool Exists() const { return interfaceSource != nullptr; }
} bus;

class GameAudioRuntimeHost final : public Component {
    void OnFrame() override { GameAudioBus::UpdateRuntimeState(); }
};

float EffectsVolume() {
    return GameAudioBus::CategoryVolume(GameAudioCategory::Effects);
}

// With the ocean at 1 and effects at 0.5, the normal level gives 0.11 and the ducked level 0.04.
float AmbienceVolume(float level) {
    return GameSettings::OceanVolume() * level * EffectsVolume();
}

float LoginMusicVolume() {
    return GameSettings::MenuMusicVolume() * LoginMusicLevel * bus.loginMusicFade *
           GameAudioBus::CategoryVolume(GameAudioCategory::Music);
}

void EnsureBus() {
    if (bus.Exists()) return;
    Entity& entity = Scene::Create("Game Audio Bus");
    for (Handle<SoundSource>* source : {&bus.interfaceSource, &bus.ambienceSource, &bus.loginMusicSource,
                                        &bus.effectsSource, &bus.repairSource, &bus.tutorialVoiceSource})
        *source = &entity.Add<SoundSource>();
    bus.ambienceSource->Loops = bus.loginMusicSource->Loops = bus.repairSource->Loops = true;
    entity.Add<GameAudioRuntimeHost>();
    // Must follow the creation of the sources, because ApplySettings writes to all six.
    GameAudioBus::ApplySettings();
}

// Safe to call every frame: a source that is already playing is not restarted.
void KeepPlaying(SoundSource& source) {
    if (!source.IsPlaying()) source.Play();
}

void UpdateAmbience(bool inWorld) {
    SoundSource& ambience = *bus.ambienceSource;
    if (!inWorld || !ambience.Clip) return ambience.Stop();
    KeepPlaying(ambience);
    // The ambience drops while a tutorial voice speaks. Going from 0.22 to 0.08 at full settings
    // takes 0.14 / 0.35 = 0.4 s.
    const float target = AmbienceVolume(bus.tutorialVoiceSource->IsPlaying() ? DuckedAmbienceLevel : AmbienceLevel);
    ambience.SetVolume(
        Math::MoveTowards(ambience.Volume(), target, AmbienceChangePerSecond * Clock::UnscaledDeltaTime()));
}

void UpdateLoginMusic(bool inWorld) {
    SoundSource& music = *bus.loginMusicSource;
    // The brand intro cuts the music at once, without the fade used below.
    if (bus.brandIntroActive) return music.Stop();
    if (!inWorld && GameSettings::MenuMusicEnabled() && music.Clip) {
        // Resetting the fade lets music that was fading out return at full level when the player
        // is back in the menu.
        bus.loginMusicFade = 1;
        music.SetVolume(LoginMusicVolume());
        KeepPlaying(music);
    } else if (music.IsPlaying()) {
        // Reached on entering the world, and also when menu music is switched off while it plays.
        // A full fade takes 2.5 s; at 0.05 s a frame, each step takes off 0.02.
        const float step = Clock::UnscaledDeltaTime() / GameAudioBus::LoginMusicFadeOutSeconds;
        bus.loginMusicFade = Math::MoveTowards(bus.loginMusicFade, 0, step);
        music.SetVolume(LoginMusicVolume());
        if (bus.loginMusicFade <= Audible) music.Stop();
    }
}

}

void GameAudioBus::Install() {
    EnsureBus();
    bus.ambienceSource->Clip = Assets::LoadSound("Audio/Ambience/ocean_loop");
    if (!bus.ambienceSource->Clip) return;
    bus.loginMusicSource->Clip = Assets::LoadSound("Audio/Music/loginmusic");
    UpdateRuntimeState();
}

bool GameAudioBus::DamageTakenSoundEnabled() {
    return bus.damageTakenSoundEnabled;
}

void GameAudioBus::SetDamageTakenSoundEnabled(bool enabled) {
    bus.damageTakenSoundEnabled = enabled;
}

float GameAudioBus::CategoryVolume(GameAudioCategory category) {
    switch (category) {
    case GameAudioCategory::Music: return Math::Clamp01(GameSettings::Music());
    case GameAudioCategory::Interface: return Math::Clamp01(GameSettings::InterfaceVolume());
    // Effects, and any value outside the enum, end up here.
    default: return Math::Clamp01(GameSettings::Effects());
    }
}

void GameAudioBus::ApplySettings() {
    // Destroyed sources must go first, since the loop below dereferences every handle. Registered
    // sources are updated even when the bus doesn't exist yet.
    std::erase_if(bus.Sources, [](const auto& source) { return !source; });
    for (const auto& source : bus.Sources) source->ApplyVolume();
    if (!bus.Exists()) return;
    bus.interfaceSource->SetVolume(CategoryVolume(GameAudioCategory::Interface));
    bus.ambienceSource->SetVolume(AmbienceVolume(AmbienceLevel));
    bus.loginMusicSource->SetVolume(LoginMusicVolume());
    bus.effectsSource->SetVolume(EffectsVolume());
    bus.repairSource->SetVolume(EffectsVolume() * RepairLevel);
    bus.tutorialVoiceSource->SetVolume(EffectsVolume() * VoiceLevel);
}

void GameAudioBus::PlayEffect(std::string_view clipName, const Vec3&, float volume) {
    if (Engine::IsHeadless() || (clipName == "damage_taken" && !DamageTakenSoundEnabled())) return;
    EnsureBus();
    volume = Math::Clamp01(volume);
    // The effects volume only decides whether the sound is worth playing. The source already
    // carries it, so just the clip's own volume is passed on; otherwise it would count twice.
    if (volume * EffectsVolume() > Audible)
        bus.effectsSource->PlayOverlapping(Assets::LoadSound(fmt::format("Audio/SFX/{}", clipName)), volume);
}

void GameAudioBus::SetRepairLoop(bool active, float volume) {
    if (Engine::IsHeadless()) return;
    // A ship that is torn down with the scene stops its loop; that must not bring the bus back.
    if (!active && !bus.Exists()) return;
    EnsureBus();
    SoundSource& repair = *bus.repairSource;
    repair.SetVolume(Math::Clamp01(volume) * EffectsVolume());
    if (!active) return repair.Stop();
    repair.Clip = Assets::LoadSound("Audio/SFX/repair");
    // An active loop that is too quiet isn't started, but one already running is only turned down.
    if (repair.Volume() > Audible) KeepPlaying(repair);
}

void GameAudioBus::PlayInterface(std::string_view clipName, float volume) {
    EnsureBus();
    if (CategoryVolume(GameAudioCategory::Interface) > Audible)
        bus.interfaceSource->PlayOverlapping(Assets::LoadSound(fmt::format("Audio/UI/{}", clipName)),
                                             Math::Clamp01(volume));
}

void GameAudioBus::PlayTutorialVoice(int step) {
    if (Engine::IsHeadless() || step < 0 || step >= std::ssize(TutorialVoicePaths)) return;
    EnsureBus();
    SoundClipPtr clip = Assets::LoadSound(TutorialVoicePaths[step]);
    // Checked before the stop, so a missing clip leaves the current voice line playing.
    if (!clip) return;
    SoundSource& voice = *bus.tutorialVoiceSource;
    voice.Stop();
    voice.Clip = std::move(clip);
    voice.SetVolume(EffectsVolume() * VoiceLevel);
    if (voice.Volume() > Audible) voice.Play();
}

void GameAudioBus::StopTutorialVoice() {
    if (!bus.Exists()) return;
    bus.tutorialVoiceSource->Stop();
    bus.tutorialVoiceSource->Clip = nullptr;
}

// Doesn't create the bus; the flag is kept and takes effect once the bus exists. Ending the intro
// lets the update below bring back ambience or login music straight away.
void GameAudioBus::SetTutorialIntroActive(bool active) {
    bus.tutorialIntroActive = active;
    if (active) StopTutorialVoice();
    UpdateRuntimeState();
}

void GameAudioBus::SetBrandIntroActive(bool active) {
    // The flag is stored even while quitting, but the bus must not be created then. When the intro
    // ends, the next runtime update starts the music again.
    bus.brandIntroActive = active;
    if (Engine::IsQuitting()) return;
    EnsureBus();
    if (active) bus.loginMusicSource->Stop();
}

void GameAudioBus::Register(CategorizedAudioSource* source) {
    if (!source) return;
    // The collection is a set, so registering the same source twice keeps one entry.
    bus.Sources.emplace(source);
    source->ApplyVolume();
}

void GameAudioBus::Unregister(CategorizedAudioSource* source) {
    bus.Sources.erase(source);
}

void GameAudioBus::UpdateRuntimeState() {
    if (!bus.Exists()) return;
    if (bus.tutorialIntroActive) {
        // Repeated every frame while the tutorial intro runs, so a sound started meanwhile is cut
        // off too. The interface source is left out and stays audible. A stopped repair loop needs
        // a new SetRepairLoop call.
        for (SoundSource* source :
             {bus.ambienceSource, bus.loginMusicSource, bus.effectsSource, bus.repairSource, bus.tutorialVoiceSource})
            source->Stop();
        return;
    }
    // In the world means that the client is active and already has a local player.
    const bool inWorld = Net::Client::Active() && Net::Client::LocalPlayer();
    UpdateAmbience(inWorld);
    UpdateLoginMusic(inWorld);
}

}
