#pragma once

#include "engine/core/Random.h"

#include <array>
#include <filesystem>
#include <vector>

namespace Galeborne::AssetBuilder {

inline constexpr int SampleRate = 32000;
inline constexpr float FullTurn = 2 * Math::Pi;

using Signal = std::vector<float>;

/// Samples `valueAt(seconds)`, and ends without a click.
template <class Function>
Signal Synthesise(float seconds, Function valueAt) {
    constexpr float FadeSamples = 200;
    Signal signal(static_cast<size_t>(seconds * SampleRate));
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = valueAt(float(i) / SampleRate) * std::min(1.0f, float(signal.size() - i) / FadeSamples);
    return signal;
}

inline float Sine(float hertz, float time) {
    return std::sin(FullTurn * hertz * time);
}

/// Rises within `attack` seconds, then falls to a third every `decay` seconds.
inline float Strike(float time, float attack, float decay) {
    return std::min(1.0f, time / attack) * std::exp(-time / decay);
}

/// A tone that slides from one pitch to another within about `glide` seconds, as a drum's does.
inline float Thump(float time, float fromHertz, float toHertz, float glide) {
    return std::sin(FullTurn * (toHertz * time + (fromHertz - toHertz) * glide * (1 - std::exp(-time / glide))));
}

/// White noise through a two-pole low-pass filter whose cut-off may move from sample to sample.
class FilteredNoise {
public:
    explicit FilteredNoise(uint64_t seed) : random(seed) {}

    /// About equally loud at any cut-off.
    float Next(float cutoffHertz);

private:
    RandomStream random;
    float first = 0;
    float second = 0;
};

/// A stereo recording. Whatever runs past the end of a looping one continues at its start.
class Track {
public:
    Track(float seconds, bool loops);

    /// `pan` runs from -1, left, to 1, right.
    void Mix(const Signal& signal, float start, float gain = 1, float pan = 0);
    void AddReverb(float seconds, float amount);
    /// Writes a 16-bit WAV file whose loudest sample is `peak`.
    void Save(const std::filesystem::path& file, float peak) const;

private:
    std::array<Signal, 2> channels;
    bool loops;
};

}
