#pragma once

#include "engine/net/Wire.h"

#include <deque>
#include <functional>
#include <variant>

// A moving object's pose travels as small unreliable steps. Where it starts, stops or jumps, an exact placement
// travels reliably. A jump begins a new epoch, and a step counts only in the epoch of the last placement received: so
// no step, late or early, can drag an object between its old place and its new one.

namespace Galeborne::Net {

struct Pose {
    Vec3 position;
    Quat rotation;

    bool operator==(const Pose&) const = default;
};

struct Placement {
    std::uint8_t epoch = 0;
    /// Network time.
    double time = 0;
    Pose pose;
};

/// Positions in 1/128 of a unit, the heading in 1/2048 of a turn. Without a height, the last placement's holds.
struct PoseStep {
    std::int16_t x = 0;
    std::int16_t z = 0;
    std::optional<std::int16_t> y;
    std::uint16_t heading = 0;
    std::uint8_t epoch = 0;
};

/// The steps of one tick for one client, which fill one datagram: the time, then 7 bytes an object as a rule.
class PoseBatch {
public:
    explicit PoseBatch(double time) { Restart(time); }

    /// Empties the batch, and keeps its memory.
    void Restart(double time);

    /// In ascending order of id.
    void Add(NetId id, const PoseStep& step);
    [[nodiscard]] bool IsEmpty() const { return lastId == 0; }
    [[nodiscard]] bool IsFull() const;
    [[nodiscard]] Bytes Written() const { return writer.Written(); }

    /// Returns the batch's time.
    static double Read(Bytes bytes, const std::function<void(NetId, double, const PoseStep&)>& visit);

private:
    ByteWriter writer;
    NetId lastId = 0;
};

/// The server's memory of what clients were told of one object's pose.
class PoseSender {
public:
    using Update = std::variant<std::monostate, PoseStep, Placement>;

    explicit PoseSender(const Pose& pose) : last(pose) {}

    /// What to send at this tick.
    [[nodiscard]] Update Advance(const Pose& pose, double now);
    [[nodiscard]] Placement Jump(const Pose& pose, double now);
    /// For a client that has only now come to see the object.
    [[nodiscard]] Placement Current(double now) const { return {epoch, now, last}; }

private:
    [[nodiscard]] Placement Place(const Pose& pose, double now);

    Pose last;
    std::uint8_t epoch = 0;
    bool stepping = false;
    bool heightChanged = false;
};

/// A client's recent poses of one object.
class PoseTrack {
public:
    /// `interval` is the seconds between the server's ticks.
    PoseTrack(const Placement& first, double interval);

    void Add(const Placement& placement);
    void Add(double time, const PoseStep& step);

    /// Interpolated; before the first and after the last pose it stands still.
    [[nodiscard]] Pose At(double time) const;
    [[nodiscard]] const Pose& Newest() const { return samples.back().pose; }

private:
    struct Sample {
        double time;
        Pose pose;
        bool resting;
    };

    void Insert(const Sample& sample);

    std::deque<Sample> samples;
    double interval;
    std::uint8_t epoch;
    float height = 0;
};

}
