/*
 * Implements the noise filter and the stereo track: signals are added into two channels, echoes
 * are laid over them, and the result is scaled and written. Mixing does no clipping, since Save
 * sets the level at the end.
 */
#include "asset_builder/sounds/Synth.h"

#include <sndfile.h>

#include <stdexcept>

namespace Galeborne::AssetBuilder {

float FilteredNoise::Next(float cutoffHertz) {
    const float follow = 1 - std::exp(-FullTurn * cutoffHertz / SampleRate);
    first += (random.Float(-1, 1) - first) * follow;
    second += (first - second) * follow;
    // A lower cut-off lets less noise through, and dividing by the root of `follow` makes up for
    // it. The cut-off must be above zero, or this divides by zero.
    return second / std::sqrt(follow);
}

Track::Track(float seconds, bool loops) : loops(loops) {
    for (Signal& channel : channels) channel.resize(static_cast<size_t>(seconds * SampleRate));
}

void Track::Mix(const Signal& signal, float start, float gain, float pan) {
    const size_t length = channels[0].size();
    auto at = static_cast<size_t>(start * SampleRate);
    // A loop wraps round through the modulo below, while other tracks drop what lies past their
    // end. The start must not be negative.
    for (size_t i = 0; i < signal.size() && (loops || at < length); ++i, ++at) {
        // The squares of the two gains add up to 1, so loudness holds across the pan; the centre
        // gives each ear 0.71.
        channels[0][at % length] += signal[i] * gain * std::sqrt((1 - pan) / 2);
        channels[1][at % length] += signal[i] * gain * std::sqrt((1 + pan) / 2);
    }
}

void Track::AddReverb(float seconds, float amount) {
    // Echo lengths in samples with no common rhythm; the right ear's are a little longer.
    constexpr size_t Echoes[] = {1117, 1277, 1493, 1693, 1901, 2137};
    for (size_t widening = 0; Signal & channel : channels) {
        // The echoes read this copy, because the channel changes while they are added.
        const Signal dry = channel;
        for (const size_t echo : Echoes) {
            Signal line(echo + widening);
            // The gain per pass that brings an echo down to a thousandth after `seconds`: 1493
            // samples and 1.5 s give about 0.81.
            const float feedback = std::pow(0.001f, float(line.size()) / SampleRate / seconds);
            float damped = 0;
            // A loop is played through twice, so that its start holds the echo of its end.
            const size_t warmUp = loops ? dry.size() : 0;
            for (size_t i = 0; i < warmUp + dry.size(); ++i) {
                // The slot still holds what was written one echo length ago; it is read first,
                // then overwritten. The smoothing makes high tones die sooner.
                float& delayed = line[i % line.size()];
                damped += (delayed - damped) * 0.45f;
                delayed = dry[i % dry.size()] + damped * feedback;
                if (i >= warmUp) channel[i - warmUp] += damped * amount / std::size(Echoes);
            }
        }
        widening += 47;
    }
}

void Track::Save(const std::filesystem::path& file, float peak) const {
    Signal interleaved;
    for (size_t i = 0; i < channels[0].size(); ++i)
        interleaved.insert(interleaved.end(), {channels[0][i], channels[1][i]});
    // The track must not be silent, since the scale divides by its loudest sample.
    const auto [lowest, highest] = std::ranges::minmax(interleaved);
    for (float& sample : interleaved) sample *= peak / std::max(-lowest, highest);

    std::filesystem::create_directories(file.parent_path());
    SF_INFO format{.samplerate = SampleRate, .channels = 2, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    // The pointer closes the file even when the write below fails and throws.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> out(sf_open(file.c_str(), SFM_WRITE, &format), sf_close);
    if (!out || sf_write_float(out.get(), interleaved.data(), std::ssize(interleaved)) != std::ssize(interleaved))
        throw std::runtime_error("cannot write " + file.string());
}

}
