/*
 * Plays a tune written as tables of bars, each a chord with its melody. LoginMusic walks through
 * the sections in order and PlayBar mixes one bar at a time, with the band deciding which
 * instruments join in. Pitches stay whole semitones until the instruments turn them into hertz.
 */
#include "asset_builder/sounds/Sounds.h"

namespace Galeborne::AssetBuilder {

namespace {

// A slow jig in D minor: six quavers to the bar. Pitches are semitones above the D below middle C.
constexpr float Quaver = 0.25f;
constexpr float BarLength = 6 * Quaver;
// An enumerator without a value is one semitone above the one before it, so Cs4 is 11 and D4 is
// 12. The order matters, and a skipped semitone needs an explicit value.
enum Pitch { A3 = 7, C4 = 10, Cs4, D4, E4 = 14, F4, G4 = 17, A4 = 19, Bb4, C5 = 22, Cs5, D5, E5 = 26, F5 };

// The root counts from the same D as Pitch; the third counts from the root, 3 for minor and 4 for
// major. The fifth is fixed at 7 in PlayBar.
struct Chord {
    int Root;
    int Third;
};
constexpr Chord Dm{0, 3}, F{3, 4}, Gm{5, 3}, A{-5, 4}, Bb{-4, 4}, C{-2, 4};

struct Note {
    Pitch Height;
    int Quavers;
};

// The quavers of a tune must add up to six: PlayBar doesn't check, and a longer tune would run
// into the next bar.
struct Bar {
    Chord Harmony;
    std::vector<Note> Tune;
};

const Bar Verse[] = {
    {Dm, {{D4, 2}, {A4, 1}, {A4, 2}, {G4, 1}}},  {Dm, {{F4, 1}, {G4, 1}, {A4, 1}, {D4, 3}}},
    {C, {{E4, 2}, {G4, 1}, {C5, 2}, {A4, 1}}},   {C, {{G4, 3}, {E4, 2}, {C4, 1}}},
    {Bb, {{D4, 2}, {F4, 1}, {Bb4, 2}, {A4, 1}}}, {Gm, {{G4, 2}, {A4, 1}, {Bb4, 1}, {A4, 1}, {G4, 1}}},
    {A, {{E4, 2}, {F4, 1}, {E4, 2}, {Cs4, 1}}},  {Dm, {{D4, 5}, {A3, 1}}},
};

const Bar Chorus[] = {
    {F, {{A4, 2}, {C5, 1}, {F5, 3}}},
    {C, {{E5, 2}, {D5, 1}, {C5, 2}, {G4, 1}}},
    {Bb, {{Bb4, 2}, {C5, 1}, {D5, 2}, {F5, 1}}},
    {F, {{C5, 3}, {A4, 3}}},
    {Gm, {{G4, 1}, {A4, 1}, {Bb4, 1}, {D5, 3}}},
    {Dm, {{A4, 2}, {F4, 1}, {D5, 2}, {A4, 1}}},
    {A, {{G4, 2}, {E4, 1}, {A4, 2}, {Cs5, 1}}},
    {Dm, {{D5, 6}}},
};

float Hertz(int pitch) {
    // Twelve semitones double the frequency: A4, at 19, gives 440 Hz.
    return 146.83f * std::exp2(float(pitch) / 12);
}

/// A plucked string: the higher a partial, the sooner it dies.
Signal Lute(int pitch, float seconds) {
    return Synthesise(seconds, [hertz = Hertz(pitch), seconds](float t) {
        float value = 0;
        for (const float partial : {1, 2, 3, 4, 5, 6})
            value += Sine(hertz * partial, t) * Strike(t, 0.003f, seconds * 0.3f / std::sqrt(partial)) /
                     std::pow(partial, 1.2f);
        return value;
    });
}

Signal Whistle(int pitch, float seconds) {
    return Synthesise(seconds + 0.06f, [=, hertz = Hertz(pitch + 12), breath = FilteredNoise(pitch)](float t) mutable {
        // The vibrato bends time rather than pitch, so all three partials waver together by about
        // half a percent. It fades in over the first half second.
        const float wavering = t + 0.00016f * Sine(5.2f, t) * Math::Clamp01(t / 0.5f);
        const float tone =
            Sine(hertz, wavering) + 0.22f * Sine(2 * hertz, wavering) + 0.08f * Sine(3 * hertz, wavering);
        // The extra 0.06 s lets a note overlap the next one while it fades out over its last 0.1
        // s.
        return (tone + breath.Next(3000) * 0.1f) * Strike(t, 0.04f, 3) * Math::Clamp01((seconds + 0.06f - t) / 0.1f);
    });
}

/// Two reeds a hair apart, as in a squeezebox.
Signal Reeds(int pitch, float seconds) {
    return Synthesise(seconds, [hertz = Hertz(pitch), seconds](float t) {
        float value = 0;
        // The detuned pair beats at 0.4 percent of the partial's frequency, a little under once a
        // second at 220 Hz.
        for (const float partial : {1, 2, 3, 4, 5})
            value += (Sine(hertz * partial * 0.998f, t) + Sine(hertz * partial * 1.002f, t)) / (partial * partial + 1);
        return value * Math::Clamp01(t / 0.25f) * Math::Clamp01((seconds - t) / 0.3f);
    });
}

Signal Drum() {
    return Synthesise(0.5f, [skin = FilteredNoise(9)](float t) mutable {
        return Thump(t, 130, 68, 0.03f) * Strike(t, 0.002f, 0.11f) + skin.Next(1200) * Strike(t, 0.001f, 0.02f);
    });
}

enum class Band { LuteAlone, WithWhistle, Everybody };

void PlayBar(Track& track, const Bar& bar, float start, Band band) {
    const auto [root, third] = bar.Harmony;
    track.Mix(Lute(root - 12, 2), start, 0.5f);
    // Five semitones below the root is the chord's fifth, an octave down.
    track.Mix(Lute(root - 5, 1.4f), start + 3 * Quaver, 0.3f);
    // One pluck a quaver, up the chord and back: for Dm the steps are 0, 7, 12, 15, 12, 7.
    for (float time = start; const int step : {0, 7, 12, 12 + third, 12, 7}) {
        track.Mix(Lute(root + step, 1.2f), time, step == 0 ? 0.22f : 0.15f, -0.45f);
        time += Quaver;
    }
    for (float time = start; const Note& note : bar.Tune) {
        const float seconds = float(note.Quavers) * Quaver;
        if (band != Band::WithWhistle) track.Mix(Lute(note.Height, 1.8f), time, 0.36f, 0.3f);
        if (band != Band::LuteAlone) track.Mix(Whistle(note.Height, seconds), time, 0.2f, 0.15f);
        time += seconds;
    }
    if (band == Band::LuteAlone) return;
    // The extra 0.25 s makes the chord fade while the next bar's swells, so no gap is heard at the
    // bar line.
    for (const int step : {0, third, 7}) track.Mix(Reeds(root + step, BarLength + 0.25f), start, 0.07f, 0.5f);
    track.Mix(Drum(), start, 0.45f, -0.1f);
    if (band != Band::Everybody) return;
    for (const float beat : {2, 3, 5}) track.Mix(Drum(), start + beat * Quaver, beat == 3 ? 0.36f : 0.16f, -0.1f);
}

}

Track LoginMusic() {
    const std::pair<std::span<const Bar>, Band> form[] = {
        {Verse, Band::LuteAlone}, {Verse, Band::WithWhistle}, {Chorus, Band::Everybody}, {Verse, Band::Everybody}};
    // The length counts every section as long as Verse, so Chorus must have eight bars too: 4 * 8
    // * 1.5 s = 48 s.
    Track track(float(std::size(form) * std::size(Verse)) * BarLength, true);
    float start = 0;
    for (const auto& [bars, band] : form) {
        for (const Bar& bar : bars) {
            PlayBar(track, bar, start, band);
            start += BarLength;
        }
    }
    track.AddReverb(1.9f, 0.55f);
    return track;
}

}
