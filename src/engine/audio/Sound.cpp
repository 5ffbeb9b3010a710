/*
 * Keeps the master volume apart from the device, so a newly set device receives the current
 * volume.
 */
#include "engine/audio/Sound.h"

#include "engine/core/Math.h"

namespace Galeborne {

void Sound::SetMasterVolume(float volume) {
    masterVolume = Math::Clamp01(volume);
    if (device) device->SetMasterVolume(masterVolume);
}

void Sound::SetDevice(SoundDevice* newDevice) {
    device = newDevice;
    SetMasterVolume(masterVolume);
}

}
