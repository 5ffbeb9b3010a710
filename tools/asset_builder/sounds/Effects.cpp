/*
 * Builds four sounds out of short synthetic signals. The helpers return mono signals of noise and
 * sine tones shaped by envelopes, and the track builders mix them in at a start time in seconds, a
 * gain and a pan. Where there is reverb it comes last, because it works on what the track already
 * holds.
 */
#include "asset_builder/sounds/Sounds.h"

namespace Galeborne::AssetBuilder {

namespace {

/// The crack of the powder, the thud of the barrel, and the rumble after them.
Signal Gun(uint64_t seed, float pitch) {
    // The noise sources are captured by value and advance with each sample, hence the mutable
    // lambda. Their seeds differ, so that crack and rumble don't follow the same noise.
    return Synthesise(1.7f, [pitch, crack = FilteredNoise(seed), rumble = FilteredNoise(seed + 50)](float t) mutable {
        return std::tanh(crack.Next(260 + 5200 * std::exp(-t / 0.035f)) * Strike(t, 0.001f, 0.13f) * 3.2f +
                         Thump(t, 150 * pitch, 43 * pitch, 0.045f) * Strike(t, 0.002f, 0.2f) * 1.3f +
                         rumble.Next(110 * pitch) * Strike(t, 0.04f, 0.38f) * 1.6f);
    });
}

/// A blow on timber.
Signal Knock(uint64_t seed, float hertz) {
    return Synthesise(0.3f, [hertz, click = FilteredNoise(seed)](float t) mutable {
        return click.Next(4500) * Strike(t, 0.0005f, 0.008f) * 1.6f + Sine(hertz, t) * Strike(t, 0.001f, 0.045f) +
               Sine(hertz * 2.31f, t) * Strike(t, 0.001f, 0.025f) * 0.6f +
               Sine(hertz * 4.7f, t) * Strike(t, 0.001f, 0.014f) * 0.35f;
    });
}

Signal SawStroke(uint64_t seed, float teethPerSecond) {
    constexpr float Length = 0.3f;
    return Synthesise(Length, [=, rasp = FilteredNoise(seed)](float t) mutable {
        // The last sine makes half a turn in 0.3 s, so the stroke swells from silence and sinks
        // back to it; the teeth vary it between 0.2 and 1.
        return rasp.Next(2600) * (0.6f + 0.4f * Sine(teethPerSecond, t)) * Sine(0.5f / Length, t);
    });
}

/// A wave that gathers, breaks and hisses away.
Signal Breaker(uint64_t seed, float seconds) {
    return Synthesise(seconds, [=, body = FilteredNoise(seed), hiss = FilteredNoise(seed + 50)](float t) mutable {
        const float x = t / seconds;
        // The factor 2 brings the peak of the swell, near x = 0.27, to about 1.
        const float swell = Math::SmoothStep(0, 1, x / 0.32f) * std::pow(1 - x, 2.0f) * 2;
        const float foam = Math::SmoothStep(0, 1, (x - 0.24f) / 0.14f) * std::pow(1 - x, 1.6f);
        return body.Next(220 + 900 * swell * swell) * swell + hiss.Next(3800) * foam * 0.4f;
    });
}

}

Track CannonFire() {
    Track track(2.2f, false);
    track.Mix(Gun(1, 1), 0, 1, -0.2f);
    track.Mix(Gun(2, 1.14f), 0.085f, 0.7f, 0.35f);
    // This gun ends at 0.2 + 1.7 = 1.9 s, which leaves 0.3 s for the echoes before the track cuts
    // off.
    track.Mix(Gun(3, 0.9f), 0.2f, 0.6f, -0.4f);
    track.AddReverb(1.5f, 0.5f);
    return track;
}

Track DamageTaken() {
    RandomStream random(4);
    Track track(1, false);
    track.Mix(Synthesise(0.6f, [](float t) { return Thump(t, 170, 62, 0.03f) * Strike(t, 0.002f, 0.11f); }), 0, 1.6f);
    for (int splinter = 0; splinter < 16; ++splinter) {
        // Squaring crowds the splinters towards the blow: a draw of 0.5 starts at 0.11 s, not 0.23
        // s. Later ones are also quieter.
        const float start = std::pow(random.Value(), 2.0f) * 0.45f;
        const Signal crack = Knock(splinter, random.Float(190, 900));
        track.Mix(crack, start, 0.7f - start, random.Float(-0.6f, 0.6f));
    }
    track.AddReverb(0.4f, 0.3f);
    return track;
}

Track RepairLoop() {
    constexpr float Blows[] = {0, 0.36f, 0.72f, 1.5f, 1.84f, 2.18f, 2.5f, 3.7f, 4.05f};
    RandomStream random(5);
    Track track(4.8f, true);
    for (const float start : Blows) {
        const Signal blow = Knock(random.Bits(), random.Float(300, 390));
        track.Mix(blow, start, random.Float(0.7f, 1), -0.3f);
    }
    // Strokes of 0.3 s follow every 0.34 s, alternating between two tooth rates.
    for (int stroke = 0; stroke < 6; ++stroke)
        track.Mix(SawStroke(stroke, stroke % 2 ? 62 : 80), 2.3f + 0.34f * float(stroke), 0.3f, 0.45f);
    track.AddReverb(0.5f, 0.35f);
    return track;
}

Track OceanLoop() {
    constexpr float Length = 28;
    constexpr int Waves = 8;
    RandomStream random(6);
    Track track(Length, true);
    for (int wave = 0; wave < Waves; ++wave) {
        const Signal breaker = Breaker(wave, random.Float(6.5f, 9));
        // Each wave has a slot of 28 / 8 = 3.5 s and starts in its first 60 percent. Starts are
        // thus at most 5.6 s apart, less than the shortest breaker, and the last breaker wraps
        // round to the start of the loop.
        const float start = (float(wave) + random.Float(0, 0.6f)) * Length / Waves;
        track.Mix(breaker, start, random.Float(0.55f, 1), wave % 2 ? 0.55f : -0.55f);
    }
    // The steady murmur: two overlapping arches of noise, whose powers add up to the same at any moment.
    for (const float start : {0.0f, Length / 2})
        for (const float pan : {-1.0f, 1.0f})
            track.Mix(Synthesise(Length, [murmur = FilteredNoise(random.Bits())](
                                             float t) mutable { return murmur.Next(170) * Sine(0.5f / Length, t); }),
                      start, 0.3f, pan);
    return track;
}

}
