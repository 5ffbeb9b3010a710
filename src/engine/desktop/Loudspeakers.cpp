/*
 * Plays sound clips through OpenAL. Start puts a clip's samples into a buffer that is kept with
 * the clip and reused by later voices, then returns a voice that owns one source. Voices and
 * buffers can outlive the device, so their destructors first ask whether a context is still
 * current.
 */
#include "engine/desktop/Loudspeakers.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

namespace Galeborne {

namespace {

/// Cached clips may outlive the device; their buffers went with it.
bool DeviceIsOpen() {
    // Turns false as soon as the Loudspeakers destructor lets go of its context.
    return alcGetCurrentContext() != nullptr;
}

struct Buffer final : DeviceObject {
    explicit Buffer(const SoundClip& clip) {
        alGenBuffers(1, &Name);
        alBufferData(Name, clip.Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples.data(),
                     static_cast<ALsizei>(clip.Samples.size() * sizeof(int16_t)), clip.SampleRate);
    }
    ~Buffer() override {
        if (DeviceIsOpen()) alDeleteBuffers(1, &Name);
    }

    ALuint Name = 0;
};

class SourceVoice final : public Voice {
public:
    SourceVoice(ALuint source, SoundClipPtr clip) : source(source), clip(std::move(clip)) {}
    ~SourceVoice() override {
        if (DeviceIsOpen()) alDeleteSources(1, &source);
    }

    void SetGain(float gain) override { alSourcef(source, AL_GAIN, gain); }
    // Playing continues a paused source, but starts one that is already playing from the beginning
    // again.
    void SetPaused(bool paused) override { paused ? alSourcePause(source) : alSourcePlay(source); }

private:
    ALuint source;
    /// Keeps the buffer alive while it is attached.
    SoundClipPtr clip;
};

/// Without a sound card the system's sound libraries print a dozen lines that would alarm a player.
ALCdevice* OpenDeviceQuietly() {
    // Keeps the real error output open under a second number, so that it can be put back. Until
    // then the whole process is silenced, other threads included.
    const int errorOutput = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    dup2(errorOutput, STDERR_FILENO);
    close(nowhere);
    close(errorOutput);
    return device;
}

class Loudspeakers final : public SoundDevice {
public:
    Loudspeakers(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
        alcMakeContextCurrent(context);
    }
    ~Loudspeakers() override {
        // The order matters: a context must not be current when it is destroyed, and a device
        // closes only once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    std::unique_ptr<Voice> Start(SoundClipPtr clip, float gain, bool loops) override {
        if (!clip->DeviceCopy()) clip->DeviceCopy() = std::make_unique<Buffer>(*clip);
        ALuint source = 0;
        // Clears any older error, so that the check below speaks only for alGenSources. When no
        // source is left the result is null.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(static_cast<Buffer&>(*clip->DeviceCopy()).Name));
        alSourcei(source, AL_LOOPING, loops);
        alSourcef(source, AL_GAIN, gain);
        alSourcePlay(source);
        return std::make_unique<SourceVoice>(source, std::move(clip));
    }

    void SetMasterVolume(float volume) override { alListenerf(AL_GAIN, volume); }

private:
    ALCdevice* device;
    ALCcontext* context;
};

}

std::unique_ptr<SoundDevice> OpenLoudspeakers() {
    ALCdevice* device = OpenDeviceQuietly();
    if (!device) return nullptr;
    if (ALCcontext* context = alcCreateContext(device, nullptr)) return std::make_unique<Loudspeakers>(device, context);
    // No object owns the device yet, so it has to be closed by hand.
    alcCloseDevice(device);
    return nullptr;
}

}
