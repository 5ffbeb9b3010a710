#pragma once

namespace Galeborne::UI {

/// Keeps a phone cool: a reduced picture, 60 frames a second only while the device holds them, and no world behind
/// the login screen.
class MobileClientGraphics {
public:
    static void Apply(int requestedQuality, int requestedFps);
    /// Every frame.
    static void UpdateSession(bool authenticated);
    static void RestoreWorldCamera();
    static float RenderScale(int quality);

private:
    static void ResetFrameSampling();
    static void SampleGameplayFrame();
};

}
