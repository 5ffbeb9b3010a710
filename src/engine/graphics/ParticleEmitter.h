#pragma once

#include "engine/graphics/ParticleSettings.h"
#include "engine/graphics/Renderer.h"

namespace Galeborne {

/// Emits, moves and draws particles in game time. It starts stopped, and the scale of its entity does not count.
class ParticleEmitter final : public Renderer {
public:
    ParticleEmitter();

    /// Starts a cycle, unless the emitter is emitting already.
    void Play();
    /// Live particles finish their life.
    void StopEmitting() { emitting = false; }
    void StopAndClear();
    bool IsEmitting() const { return emitting; }
    size_t ParticleCount() const { return particles.size(); }

    void OnLateFrame() override;
    void OnDisable() override { particles.clear(); }

    const Mesh* Geometry(const Camera& camera) override;
    Mat4 GeometryToWorld() const override { return Mat4(1); }
    Bounds LocalBounds() const override;

    ParticleSettings Settings;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        Color Tint;
        float Age;
        float Lifetime;
        float Size;
        float Rotation;
        float Orbit;
        float Noise;
    };

    void Move(float deltaTime);
    void Emit(float deltaTime);
    void Spawn(const Vec3& origin);

    std::vector<Particle> particles;
    MeshPtr billboards;
    Vec3 previousPosition{0};
    float cycleTime = 0;
    /// The fraction of a particle carried over to the next frame.
    float owed = 0;
    bool emitting = false;
};

}
