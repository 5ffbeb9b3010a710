#pragma once

#include "engine/audio/SoundClip.h"

#include <memory>

namespace Galeborne {

/// One sounding of a clip. Destroying it ends the sound.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void SetGain(float gain) = 0;
    virtual void SetPaused(bool paused) = 0;
};

/// The loudspeakers.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    /// Null when the device has no voice left.
    virtual std::unique_ptr<Voice> Start(SoundClipPtr clip, float gain, bool loops) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

/// The sound output as a whole. Without a device everything plays silently.
class Sound {
public:
    static float MasterVolume() { return masterVolume; }
    /// Clamped to 0..1.
    static void SetMasterVolume(float volume);

    static SoundDevice* Device() { return device; }
    static void SetDevice(SoundDevice* newDevice);

private:
    static inline SoundDevice* device = nullptr;
    static inline float masterVolume = 1;
};

}
