/*
 * Turns moving poses into small messages and back into smooth motion. `PoseSender` chooses for
 * each tick between nothing, a rounded step and an exact placement; `PoseBatch` packs the steps of
 * many objects under one time; `PoseTrack` sorts what arrives by time and interpolates. Sender and
 * track share an epoch, which changes with each jump, so that steps from either side of a jump are
 * not mixed.
 */
#include "engine/net/Pose.h"

#include "engine/net/Packet.h"

namespace Galeborne::Net {

namespace {

constexpr float StepsPerUnit = 128.0f;
// At 128 steps a unit this is 32640, just inside a signed 16-bit word.
constexpr float StepExtent = 255.0f;
constexpr int HeadingSteps = 2048;
constexpr int EpochCount = 16;

// One 16-bit word: the heading, whether a height follows, the epoch.
constexpr unsigned HeightFlag = HeadingSteps;
// The heading fills bits 0 to 10, the flag is bit 11 and the epoch fills bits 12 to 15. Heading
// 512 with a height in epoch 3 gives 512 + 2048 + 12288 = 14848.
constexpr int EpochShift = 12;
// Six bytes for x, z and the word and two for the height leave five for the id.
constexpr std::size_t MaxStepSize = 13;

/// Nothing travels this far in one tick: it was put there.
constexpr float JumpDistance = 12.0f;
constexpr float MaxTilt = 1e-4f;
constexpr std::size_t MaxSamples = 16;

bool FitsInStep(const Pose& pose) {
    const Vec3 reach = glm::abs(pose.position);
    return reach.x <= StepExtent && reach.y <= StepExtent && reach.z <= StepExtent &&
           std::abs(pose.rotation.x) <= MaxTilt && std::abs(pose.rotation.z) <= MaxTilt;
}

std::int16_t Quantise(float coordinate) {
    return static_cast<std::int16_t>(Math::RoundToInt(coordinate * StepsPerUnit));
}

float Restore(std::int16_t steps) {
    return static_cast<float>(steps) / StepsPerUnit;
}

std::uint16_t QuantiseHeading(const Quat& rotation) {
    // `atan2` yields half the angle, so dividing by pi gives whole turns. A quarter turn becomes
    // 512; a quarter turn back is -512, which the mask wraps to 1536.
    const float turns = std::atan2(rotation.y, rotation.w) / Math::Pi;
    return static_cast<std::uint16_t>(Math::RoundToInt(turns * HeadingSteps) & (HeadingSteps - 1));
}

/// Network time as it is stamped on poses, so that a step and a placement of one tick compare equal.
double WholeMilliseconds(double time) {
    return std::floor(time * 1000);
}

}

void PoseBatch::Restart(double time) {
    lastId = 0;
    writer.Clear();
    writer.Varint(static_cast<std::uint64_t>(WholeMilliseconds(time)));
}

void PoseBatch::Add(NetId id, const PoseStep& step) {
    // Ids are written as differences: 5, 9 and 12 go out as 5, 4 and 3. Ascending order keeps them
    // short.
    writer.Varint(id - std::exchange(lastId, id));
    const unsigned word = step.heading | (step.y ? HeightFlag : 0) | unsigned{step.epoch} << EpochShift;
    writer.Fixed(std::array{step.x, step.z, static_cast<std::int16_t>(word)});
    if (step.y) writer.Fixed(*step.y);
}

bool PoseBatch::IsFull() const {
    // Assumes the largest step, so this must be asked before each `Add`.
    return writer.Size() + MaxStepSize > Packet::MaxBodySize;
}

double PoseBatch::Read(Bytes bytes, const std::function<void(NetId, double, const PoseStep&)>& visit) {
    Reader reader(bytes);
    const double time = static_cast<double>(reader.Varint()) / 1000;
    for (NetId id = 0; reader.Remaining() > 0;) {
        id += reader.Next<NetId>();
        PoseStep step;
        step.x = reader.Fixed<std::int16_t>();
        step.z = reader.Fixed<std::int16_t>();
        const auto word = reader.Fixed<std::uint16_t>();
        step.heading = word % HeadingSteps;
        step.epoch = static_cast<std::uint8_t>(word >> EpochShift);
        if (word & HeightFlag) step.y = reader.Fixed<std::int16_t>();
        visit(id, time, step);
    }
    return time;
}

PoseSender::Update PoseSender::Advance(const Pose& pose, double now) {
    // Steps are rounded, so the first tick at rest sends the exact pose; after that nothing is
    // sent until the pose changes.
    if (pose == last) return stepping ? Update(Place(pose, now)) : Update();
    if (glm::distance(pose.position, last.position) > JumpDistance) return Jump(pose, now);
    if (!FitsInStep(pose)) return Place(pose, now);

    // Stays set until the next placement, because a track fills in a missing height from the last
    // placement, not from the last step.
    heightChanged = heightChanged || pose.position.y != last.position.y;
    stepping = true;
    last = pose;
    const auto y = heightChanged ? std::optional(Quantise(pose.position.y)) : std::nullopt;
    return PoseStep{Quantise(pose.position.x), Quantise(pose.position.z), y, QuantiseHeading(pose.rotation), epoch};
}

Placement PoseSender::Jump(const Pose& pose, double now) {
    epoch = static_cast<std::uint8_t>((epoch + 1) % EpochCount);
    return Place(pose, now);
}

Placement PoseSender::Place(const Pose& pose, double now) {
    last = pose;
    stepping = false;
    heightChanged = false;
    return Current(now);
}

// Leaves one sample in the track. From then on it is never empty, which the uses of `front` and
// `back` rely on.
PoseTrack::PoseTrack(const Placement& first, double interval) : interval(interval), epoch(first.epoch) {
    Add(first);
}

void PoseTrack::Add(const Placement& placement) {
    const auto& [position, rotation] = placement.pose;
    if (!std::isfinite(placement.time) || !Math::IsFinite(position) || !std::isfinite(glm::length(rotation)))
        throw MalformedMessage("a pose is not finite");

    // Without older samples there is nothing to glide from, so the object snaps to its new place.
    if (placement.epoch != epoch) samples.clear();
    epoch = placement.epoch;
    height = position.y;
    Insert({WholeMilliseconds(placement.time) / 1000, placement.pose, true});
}

void PoseTrack::Add(double time, const PoseStep& step) {
    // Drops steps from another side of a jump, and those older than all that is kept.
    if (step.epoch != epoch || time < samples.front().time) return;
    const Vec3 position(Restore(step.x), step.y ? Restore(*step.y) : height, Restore(step.z));
    const float heading = static_cast<float>(step.heading) * 360.0f / HeadingSteps;
    Insert({time, {position, Math::AngleAxis(heading, Axis::Up)}, false});
}

// Keeps samples sorted with one for each time, the later arrival winning. With an interval of 0.1,
// an object at rest since 1.0 whose next sample is at 5.0 gets a copy of its resting pose at 4.9,
// so it glides for 0.1 seconds instead of 4.
void PoseTrack::Insert(const Sample& sample) {
    // An object that lay still set off one tick ago, not when it came to rest.
    if (!samples.empty() && samples.back().resting && sample.time - samples.back().time > 2 * interval)
        samples.push_back({sample.time - interval, samples.back().pose, true});

    const auto place = std::ranges::lower_bound(samples, sample.time, {}, &Sample::time);
    if (place != samples.end() && place->time == sample.time)
        *place = sample;
    else
        samples.insert(place, sample);
    while (samples.size() > MaxSamples) samples.pop_front();
}

Pose PoseTrack::At(double time) const {
    if (time >= samples.back().time) return Newest();
    // The first sample strictly later than `time`, so the divisor below is above zero. Between
    // samples at 1.0 and 1.1, a time of 1.025 gives a `t` of 0.25.
    const auto next = std::ranges::upper_bound(samples, time, {}, &Sample::time);
    if (next == samples.begin() || next == samples.end()) return samples.front().pose;

    const Sample& previous = *std::prev(next);
    const auto t = static_cast<float>((time - previous.time) / (next->time - previous.time));
    return {Math::Lerp(previous.pose.position, next->pose.position, t),
            Math::Slerp(previous.pose.rotation, next->pose.rotation, t)};
}

}
