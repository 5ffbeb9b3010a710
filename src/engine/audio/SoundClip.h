#pragma once

#include "engine/graphics/DeviceObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Galeborne {

/// Decoded sound: 16-bit samples, with the two channels of a stereo clip interleaved.
class SoundClip final : public DeviceResource {
public:
    SoundClip(std::vector<int16_t> samples, int channels, int sampleRate)
        : Samples(std::move(samples)), Channels(channels), SampleRate(sampleRate) {}

    /// Seconds.
    float Length() const { return static_cast<float>(Samples.size()) / static_cast<float>(Channels * SampleRate); }

    const std::vector<int16_t> Samples;
    const int Channels;
    const int SampleRate;
};

using SoundClipPtr = std::shared_ptr<const SoundClip>;

}
