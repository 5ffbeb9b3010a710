/*
 * Simulates particles in world space and draws them as camera-facing quads. Each late frame first
 * moves and expires the live particles, then emits new ones along the path travelled since the
 * last emission. Spawn draws a particle's values once from the settings, while the curves over
 * life are read anew whenever the quads are built. Geometry and bounds are both in world space,
 * which is why the geometry's transform is the identity.
 */
#include "engine/graphics/ParticleEmitter.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/graphics/Camera.h"

namespace Galeborne {

namespace {

/// A longer step is a jump, which leaves no trail.
constexpr float LongestTrailStep = 8;

float Draw(const Between<float>& range) {
    return Random::Float(range.From, range.To);
}

Vec3 Draw(const Between<Vec3>& range) {
    // Three separate weights reach the whole box between the ends; a single one would reach only
    // its diagonal.
    return glm::mix(range.From, range.To, Vec3{Random::Value(), Random::Value(), Random::Value()});
}

/// A starting point and heading in the emitter's space.
Ray DrawStart(const EmitterShape& shape) {
    if (shape.Form == EmitterShape::Kind::Box) return {Draw({shape.Size * -0.5f, shape.Size * 0.5f}), Axis::Forward};
    const Vec3 outward = shape.Form == EmitterShape::Kind::Ring
                             ? Math::AngleAxis(Random::Float(0, 360), Axis::Up) * Axis::Forward
                             : Math::Normalized(Random::InsideUnitSphere());
    // The distance covers the outer part of the radius: with Radius 2 and Thickness 0.25 it lies
    // between 1.5 and 2.
    return {outward * (shape.Radius * Random::Float(1 - shape.Thickness, 1)), outward};
}

/// A smooth field of directions, each axis about -1..1.
Vec3 Turbulence(Vec3 point) {
    // Each axis samples a different pair of coordinates, so that the three do not rise and fall
    // together.
    return Vec3(Math::Noise(point.y, point.z), Math::Noise(point.z, point.x), Math::Noise(point.x, point.y)) * 2.0f -
           1.0f;
}

}

ParticleEmitter::ParticleEmitter() : billboards(Mesh::Create("Particles")) {
    billboards->ChangesOften = true;
    CastsShadows = false;
}

void ParticleEmitter::Play() {
    if (emitting) return;
    emitting = true;
    cycleTime = 0;
    owed = 0;
    // Travel made while the emitter was stopped must not count towards RatePerUnit.
    previousPosition = Owner().Position();
}

void ParticleEmitter::StopAndClear() {
    emitting = false;
    particles.clear();
}

void ParticleEmitter::OnLateFrame() {
    // Moving comes first, so new particles are not aged in the frame of their birth, and those
    // that expire make room under MaxParticles before Emit counts them.
    if (!particles.empty()) Move(Clock::DeltaTime());
    if (emitting) Emit(Clock::DeltaTime());
}

void ParticleEmitter::Move(float deltaTime) {
    const Vec3 center = Owner().Position();
    const float scroll = Clock::Time() * Settings.NoiseScrollSpeed;
    for (Particle& particle : particles) {
        particle.Age += deltaTime;
        particle.Velocity.y -= Settings.Gravity * deltaTime;
        // The orbit adds a sideways velocity around the emitter's present position. It is worked
        // out afresh for each step and not stored, as it would otherwise pile up in Velocity.
        Vec3 velocity = particle.Velocity + glm::cross(Axis::Up * particle.Orbit, particle.Position - center);
        if (particle.Noise > 0)
            velocity += Turbulence(particle.Position * Settings.NoiseFrequency + scroll) * particle.Noise;
        particle.Position += velocity * deltaTime;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleEmitter::Emit(float deltaTime) {
    const Vec3 position = Owner().Position();
    // Nothing advances while the position is not finite: the cycle time and the carried fraction
    // wait as well.
    if (!Math::IsFinite(position)) return;
    // After a jump the step counts as having no length, so neither RatePerUnit nor the spreading
    // below fills the gap.
    if (!Math::IsFinite(previousPosition) || glm::distance(previousPosition, position) > LongestTrailStep)
        previousPosition = position;
    // The whole part is spawned and the rest carried over. At 30 a second and 60 frames a second
    // each frame adds 0.5, so one particle appears every second frame.
    owed += Settings.RatePerSecond * deltaTime + Settings.RatePerUnit * glm::distance(previousPosition, position);
    int count = static_cast<int>(owed);
    owed -= static_cast<float>(count);
    // The window includes its start but not its end, so a burst on the border of two frames fires
    // once. One at time 0 fires in the first frame of a cycle.
    for (const ParticleBurst& burst : Settings.Bursts)
        if (burst.Time >= cycleTime && burst.Time < cycleTime + deltaTime) count += burst.Count;

    // Spread along the step, so that a trail is even at any frame rate.
    count = std::min(count, Settings.MaxParticles - static_cast<int>(particles.size()));
    // Starts at 1 because the previous step ended on previousPosition: 4 particles land at 1/4,
    // 1/2, 3/4 and the full step. With no room left the count is zero or less, and the loop and
    // its division are skipped.
    for (int i = 1; i <= count; ++i) Spawn(Math::Lerp(previousPosition, position, float(i) / float(count)));
    previousPosition = position;

    cycleTime += deltaTime;
    if (cycleTime < Settings.Duration) return;
    cycleTime = 0;
    // An emitter that does not loop stops here, but its live particles go on moving in later
    // frames.
    emitting = Settings.Loops;
}

void ParticleEmitter::Spawn(const Vec3& origin) {
    const Quat rotation = Owner().Rotation();
    const Ray start = DrawStart(Settings.Shape);
    const Vec3 drift = Draw(Settings.Drift);
    particles.push_back({
        .Position = origin + rotation * start.origin,
        .Velocity = rotation * start.direction * Draw(Settings.Speed) +
                    (Settings.DriftTurnsWithEmitter ? rotation * drift : drift),
        .Tint = Math::Lerp(Settings.Tint.From, Settings.Tint.To, Random::Value()),
        .Age = 0,
        .Lifetime = Draw(Settings.Lifetime),
        .Size = Draw(Settings.Size),
        .Rotation = Draw(Settings.Rotation),
        .Orbit = Draw(Settings.Orbit),
        .Noise = Draw(Settings.NoiseStrength),
    });
}

const Mesh* ParticleEmitter::Geometry(const Camera& camera) {
    if (particles.empty()) return nullptr;
    const Vec3 right = camera.Owner().Right(), up = camera.Owner().Up();
    billboards->Rebuild([&](MeshData& data) {
        for (const Particle& particle : particles) {
            const float life = particle.Age / particle.Lifetime;
            const Vec3 rgb = Settings.ColorOverLife.At(life);
            const Color color = particle.Tint * Color{rgb.r, rgb.g, rgb.b, Settings.AlphaOverLife.At(life)};
            const float size = particle.Size * Settings.SizeOverLife.At(life);
            const float cos = std::cos(particle.Rotation) * size, sin = std::sin(particle.Rotation) * size;
            // Turns the camera's right and up axes within the picture plane, already scaled by the
            // size, so the quad spins but keeps facing the camera.
            const Vec3 across = right * cos + up * sin, along = up * cos - right * sin;
            const auto corner = [&](float u, float v) {
                return Vertex{particle.Position + across * (u - 0.5f) + along * (v - 0.5f), Axis::Up, {u, v}, color};
            };
            data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
        }
    });
    return billboards.get();
}

Bounds ParticleEmitter::LocalBounds() const {
    // Without particles this is just the emitter's own position.
    Bounds bounds = Bounds::Around(Owner().Position(), Vec3(0));
    for (const Particle& particle : particles) {
        const float size = particle.Size * Settings.SizeOverLife.At(particle.Age / particle.Lifetime);
        bounds.Include(Bounds::Around(particle.Position, Vec3(size)));
    }
    return bounds;
}

}
