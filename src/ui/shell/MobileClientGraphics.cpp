/*
 * Turns a requested quality and frame rate into display settings, then adapts them to the session
 * and the device. `Apply` stores the clamped request and ends in `UpdateSession`, which samples
 * the frame rate, sets the target and hides or restores the main camera's picture. Two slow
 * samples in a row switch on the stable mode, which lasts until `ResetFrameSampling`. The state is
 * static, so the process has one set of it.
 */
#include "ui/shell/MobileClientGraphics.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Display.h"
#include "online/backend/GameSession.h"
#include "ui/shell/GameSettings.h"

namespace Galeborne::UI {
namespace {

constexpr int SmoothFps = 60;
constexpr int StableFps = 30;
constexpr float SampleSeconds = 3;
// A sample of exactly 3 seconds is slow with 140 frames, but not with 141.
constexpr float SlowFps = 47;
constexpr int SlowSamplesToGiveUp = 2;
constexpr float StableRenderScale = 0.62f;

int gameplayFps = SmoothFps;
// Negative until the first `Apply`; until then `InstallRenderSettings` does nothing.
int appliedQuality = -1;
bool worldActive = false;

float sampleStarted = 0;
int sampleFrames = 0;
int slowSamples = 0;
bool stableFrameMode = false;

// The two values below belong to this camera and mean nothing while the handle is empty.
Handle<Camera> hiddenCamera;
uint32_t originalMask = 0;
bool originalPostProcessing = false;

void InstallRenderSettings() {
    if (appliedQuality < 0) return;
    // Starts from the level's own settings, so the caps never pile up and leaving the stable mode
    // brings the larger scale back. Quality 2 drops from 0.78 to 0.62 in that mode; quality 0
    // stays at 0.6.
    RenderSettings settings = Display::QualityLevels()[size_t(appliedQuality)].Settings;
    settings.RenderScale =
        std::min(MobileClientGraphics::RenderScale(appliedQuality), stableFrameMode ? StableRenderScale : 1);
    settings.Multisampling = 1;
    settings.ShadowDistance = std::min(settings.ShadowDistance, appliedQuality == 0 ? 8.0f : 16.0f);
    Display::OverrideSettings(settings);
}

}

void MobileClientGraphics::Apply(int requestedQuality, int requestedFps) {
    const int quality = std::clamp(requestedQuality, 0, GameSettings::MaximumQuality());
    const int fps = requestedFps < SmoothFps ? StableFps : SmoothFps;
    if (fps != gameplayFps || quality != appliedQuality) {
        gameplayFps = fps;
        appliedQuality = quality;
        Display::SetQualityLevel(quality);
        ResetFrameSampling();
    }
    UpdateSession(Online::GameSession::IsAuthenticated());
}

float MobileClientGraphics::RenderScale(int quality) {
    return quality <= 0 ? 0.6f : quality == 1 ? 0.69f : 0.78f;
}

void MobileClientGraphics::UpdateSession(bool authenticated) {
    // Without the reset, the time spent at the login screen would count into the first sample and
    // make it look slow.
    if (std::exchange(worldActive, authenticated) != authenticated) ResetFrameSampling();
    if (authenticated && gameplayFps == SmoothFps && !stableFrameMode && Scene::HasFocus()) SampleGameplayFrame();
    const int target = authenticated && !stableFrameMode ? gameplayFps : StableFps;
    if (Engine::TargetFrameRate() != target) Engine::SetTargetFrameRate(target);

    if (!authenticated && hiddenCamera && hiddenCamera->IsActive()) return;
    // Must come before the next camera is hidden: hiding the same one twice would save 0 as its
    // original mask.
    RestoreWorldCamera();
    if (authenticated) return;
    hiddenCamera = Camera::Main();
    if (!hiddenCamera) return;
    originalMask = std::exchange(hiddenCamera->VisibleLayers, 0);
    originalPostProcessing = std::exchange(hiddenCamera->PostProcessing, false);
}

void MobileClientGraphics::RestoreWorldCamera() {
    if (Camera* camera = std::exchange(hiddenCamera, nullptr)) {
        camera->VisibleLayers = originalMask;
        camera->PostProcessing = originalPostProcessing;
    }
}

void MobileClientGraphics::ResetFrameSampling() {
    sampleFrames = slowSamples = 0;
    stableFrameMode = false;
    sampleStarted = Clock::UnscaledTime();
    InstallRenderSettings();
}

void MobileClientGraphics::SampleGameplayFrame() {
    ++sampleFrames;
    const float elapsed = Clock::UnscaledTime() - sampleStarted;
    if (elapsed < SampleSeconds) return;
    // One quick sample clears the count: 120 frames in 3 seconds (40 a second) add to it, 150 (50
    // a second) reset it.
    slowSamples = float(sampleFrames) / elapsed < SlowFps ? slowSamples + 1 : 0;
    sampleFrames = 0;
    sampleStarted = Clock::UnscaledTime();
    if (slowSamples < SlowSamplesToGiveUp) return;
    stableFrameMode = true;
    InstallRenderSettings();
}

}
