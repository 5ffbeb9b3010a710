#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <vector>

namespace Galeborne {

/// Each particle draws its own value between the two ends.
template <class T>
struct Between {
    T From{};
    T To{};
};

/// A value over a particle's life, from 0 to 1: straight between the keys, level beyond them.
template <class T>
struct LifeCurve {
    struct Key {
        float Time;
        T Value;
    };

    /// An empty curve is 1 throughout.
    T At(float time) const {
        if (Keys.empty()) return T(1);
        const auto next = std::find_if(Keys.begin(), Keys.end(), [time](const Key& key) { return key.Time > time; });
        if (next == Keys.begin()) return next->Value;
        const Key& previous = *(next - 1);
        if (next == Keys.end()) return previous.Value;
        return glm::mix(previous.Value, next->Value, (time - previous.Time) / (next->Time - previous.Time));
    }

    std::vector<Key> Keys;
};

/// Where particles are born, in the emitter's space, and which way their start speed points.
struct EmitterShape {
    enum class Kind {
        /// Anywhere in a box of Size, heading +z.
        Box,
        /// In a flat ring around +y, heading outward.
        Ring,
        /// In a ball, heading outward.
        Ball,
    };

    Kind Form = Kind::Box;
    Vec3 Size{0};
    float Radius = 1;
    /// The outer fraction of the radius that is used.
    float Thickness = 1;
};

struct ParticleBurst {
    /// Seconds into each cycle.
    float Time = 0;
    int Count = 0;
};

/// All that describes a particle effect. Particles live in world space and face the camera.
struct ParticleSettings {
    bool Loops = false;
    /// Seconds of one cycle.
    float Duration = 5;
    int MaxParticles = 100;

    float RatePerSecond = 0;
    /// Particles for each unit that the emitter travels.
    float RatePerUnit = 0;
    std::vector<ParticleBurst> Bursts;
    EmitterShape Shape;

    Between<float> Lifetime{1, 1};
    Between<float> Speed;
    Between<float> Size{1, 1};
    /// Radians.
    Between<float> Rotation;
    Between<Color> Tint{{1, 1, 1, 1}, {1, 1, 1, 1}};

    /// Added to the start velocity; each axis is drawn by itself.
    Between<Vec3> Drift{Vec3(0), Vec3(0)};
    bool DriftTurnsWithEmitter = false;
    /// Radians a second around the emitter's vertical axis.
    Between<float> Orbit;
    /// Units a second squared, downward.
    float Gravity = 0;
    Between<float> NoiseStrength;
    float NoiseFrequency = 1;
    float NoiseScrollSpeed = 0;

    LifeCurve<Vec3> ColorOverLife;
    LifeCurve<float> AlphaOverLife;
    LifeCurve<float> SizeOverLife;
};

}
