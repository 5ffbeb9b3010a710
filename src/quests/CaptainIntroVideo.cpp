/*
 * Plays a full-screen film on an entity made for it, fades it to black, uncovers the world and
 * then reports to a callback. TryPlay sets up the entity and calls Begin; from there the player's
 * events and OnFrame lead through the phases of Transition. Finish and destruction both go through
 * Release, which clears the shared `instance` handle. The frame, focus and GUI handlers test that
 * handle first, so a film that has ended does nothing more.
 */
#include "quests/CaptainIntroVideo.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/FilmPlayer.h"
#include "engine/graphics/Screen.h"
#include "presentation/GameAudioBus.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Shortcuts.h"

namespace Galeborne::Quests {
using namespace UI;
using Presentation::GameAudioBus;

namespace {

constexpr float FadeSeconds = 0.45f;
// Caps what one slow frame adds to a fade, so that each fade takes at least five frames.
constexpr float LongestFadeStep = 0.1f;
constexpr float PrepareTimeout = 15;
constexpr float StallTimeout = 20;
constexpr int FilmDepth = -32000;
constexpr GuiStyle SkipStyle = Skin::Button.Sized(18).Bold().Colored({1, 0.85f, 0.57f, 1});

Handle<CaptainIntroVideo> instance;
// The last frame in which input stays blocked after a film.
int64_t blockedThroughFrame = -1;

Rect SkipButtonRect(Rect screen) {
    const Rect safe = Screen::SafeArea().width < 1 ? screen : Screen::SafeArea();
    const float width = Math::Clamp(0.13f * screen.width, 110, 180);
    const float height = Math::Clamp(0.07f * screen.height, 40, 64);
    // The safe area's y is used as an inset from the bottom, while the result counts from the top.
    // With a height of 1080 and an inset of 40, the button is 64 high and starts at 960.
    return {safe.Right() - 16 - width, screen.height - safe.y - 16 - height, width, height};
}

}

bool CaptainIntroVideo::TryPlay(Completion onCompleted) {
    if (IsPlaying()) return false;
    // Loaded before the stage is created, so a missing film leaves no entity behind.
    const FilmPtr clip = Assets::LoadFilm("Cinematics/loginvideo");
    if (!clip) return false;

    Entity& stage = Scene::Create("Captain tutorial opening");
    instance = &stage.Add<CaptainIntroVideo>();
    instance->completed = std::move(onCompleted);
    instance->audioSource = &stage.Add<SoundSource>();
    instance->player = &stage.Add<FilmPlayer>();
    instance->player->Clip = clip;
    instance->Begin();
    return true;
}

bool CaptainIntroVideo::IsPlaying() {
    return instance;
}

bool CaptainIntroVideo::BlocksInput() {
    return IsPlaying() || Clock::FrameCount() <= blockedThroughFrame;
}

void CaptainIntroVideo::Skip() {
    if (instance) instance->BeginFade();
}

void CaptainIntroVideo::Cancel() {
    if (!instance) return;
    // Finish would call the callback with false, so it is dropped first.
    instance->completed = nullptr;
    instance->Finish(false);
}

void CaptainIntroVideo::ResetState() {
    instance = nullptr;
    blockedThroughFrame = -1;
}

void CaptainIntroVideo::Begin() {
    GameAudioBus::SetTutorialIntroActive(true);
    audioSource->SetVolume(GameSettings::Music());
    if (player->Clip->HasSound) player->SoundOutput = audioSource;
    player->Prepared.Subscribe(this, &CaptainIntroVideo::Prepared);
    player->Finished.Subscribe(this, &CaptainIntroVideo::BeginFade);
    player->Failed.Subscribe(this, &CaptainIntroVideo::Failed);
    // Comes after the subscriptions, so that no event raised by the preparation is missed.
    player->Prepare();
}

// The film may become ready while the window is in the background. It then stays paused, and
// OnFocus starts it.
void CaptainIntroVideo::Prepared() {
    paused = !Scene::HasFocus();
    if (!paused && transition != Transition::RevealWorld) player->Play();
}

void CaptainIntroVideo::Failed(const std::string& error) {
    Log::Warning("Tutorial opening could not play; continuing tutorial. {}", error);
    Finish(false);
}

void CaptainIntroVideo::BeginFade() {
    // Only the first request counts: a skip, or the film's own end, during a fade does not start
    // the fade again.
    if (transition == Transition::Playing) transition = Transition::ToBlack;
}

void CaptainIntroVideo::OnFrame() {
    if (instance != this) return;
    // Read in the background too, but the fade it asks for advances only with the focus.
    if (Shortcuts::TakeEscape()) BeginFade();
    // The clocks stand still in the background, so that a film never ends unseen.
    if (paused || !Scene::HasFocus()) return;
    if (transition != Transition::Playing) return UpdateFade();

    elapsed += Clock::UnscaledDeltaTime();
    audioSource->SetVolume(GameSettings::Music());
    // Gives up after 15 seconds without a prepared film, or 20 seconds past its length: a film of
    // 60 seconds is ended at 80. Time spent preparing counts towards both.
    if ((!player->IsPrepared() && elapsed > PrepareTimeout) || elapsed > player->Clip->Length + StallTimeout)
        Finish(false);
}

// Runs both fades, 0.45 seconds each. The sound sinks with the picture in the first and is silent
// in the second, and the film is paused between them.
void CaptainIntroVideo::UpdateFade() {
    transitionElapsed += std::min(Clock::UnscaledDeltaTime(), LongestFadeStep);
    audioSource->SetVolume(transition == Transition::ToBlack ? (1 - Faded()) * GameSettings::Music() : 0);
    if (transitionElapsed < FadeSeconds) return;
    if (transition == Transition::RevealWorld) return Finish(true);
    transition = Transition::RevealWorld;
    transitionElapsed = 0;
    player->Pause();
}

float CaptainIntroVideo::Faded() const {
    return Math::SmoothStep(0, 1, transitionElapsed / FadeSeconds);
}

// The return of the focus clears `paused` even while the world is being revealed, when the film
// must not play again. Otherwise OnFrame would keep returning early and the fade would never end.
void CaptainIntroVideo::OnFocus(bool focused) {
    if (instance != this) return;
    if (!focused && player->IsPlaying()) {
        paused = true;
        player->Pause();
    } else if (focused && std::exchange(paused, false) && transition != Transition::RevealWorld) {
        player->Play();
    }
}

void CaptainIntroVideo::Finish(bool acknowledged) {
    if (instance != this) return;
    // Taken out first and called last: by then `instance` is empty, so the callback may start
    // another film.
    const Completion callback = std::exchange(completed, nullptr);
    Release();
    Owner().Destroy();
    if (callback) callback(acknowledged);
}

// Destroying the entity leads here a second time, and the first test makes that call harmless.
void CaptainIntroVideo::Release() {
    if (instance != this) return;
    instance = nullptr;
    // A film that ends in frame 500 blocks input in frames 500 and 501.
    blockedThroughFrame = Clock::FrameCount() + 1;
    if (player) player->Stop();
    if (audioSource) audioSource->Stop();
    GameAudioBus::SetTutorialIntroActive(false);
}

void CaptainIntroVideo::OnGui() {
    if (instance != this) return;
    Gui::SetDepth(FilmDepth);
    const Rect screen = Screen::Area();
    if (transition != Transition::RevealWorld) {
        // Black lies under the picture and fills the bars beside a film of other proportions than
        // the screen.
        Gui::Fill(screen, Colors::Black);
        Gui::Picture(screen, player->Picture(), {.fit = PictureFit::Fit});
    }
    if (transition != Transition::Playing)
        Gui::Fill(screen, Colors::Black.WithAlpha(transition == Transition::ToBlack ? Faded() : 1 - Faded()));
    else if (LocalizedGUI::Button(SkipButtonRect(screen), "ATLA", SkipStyle))
        BeginFade();
    // The event is used up only after the skip button has had its chance at it.
    if (!Gui::IsPainting()) Gui::UseEvent();
}

}
