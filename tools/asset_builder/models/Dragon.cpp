/*
 * Models a dragon in code, with a skeleton and a looping flight. Body and wings are sculpted
 * separately in model space, and their corners are bound to bones by position. BuildDragon writes
 * the bones as the first nodes, computes their rotation keys and adds the merged mesh as the last
 * node. The positions in Skeleton steer both the binding and the node offsets, so moving a joint
 * changes both.
 */
#include "asset_builder/models/ModelFile.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

constexpr Color Hide = Color::Hex(0xb82c1c);
constexpr Color DarkHide = Color::Hex(0x7c1c18);
constexpr Color Membrane = Color::Hex(0xe8682a);
constexpr Color Horn = Color::Hex(0xf2dfb4);
constexpr Color Ember = Color::Hex(0xffe23c);

constexpr float BeatSeconds = 1.5f;
// One key more than this is written, to close the loop.
constexpr int KeysPerBeat = 16;

// The order must match the rows of Skeleton, since these values index both it and the file's
// nodes. A parent stands before its children.
enum BoneId { Body, Neck0, Neck1, Head, Tail2, Tail1, Tail0, Right0, Right1, Right2, Left0, Left1, Left2, BoneCount };

/// A bone at rest, and how it swings in flight: degrees about x, y and z, and how much of a beat it lags.
struct Bone {
    const char* name;
    int parent;
    // In model space, not relative to the parent; BuildDragon takes the difference.
    Vec3 position;
    Vec3 swing;
    float lag;
};

// The game finds the mouth and the tail by the endings "Head_2" and "Tail_0".
constexpr Bone Skeleton[BoneCount] = {
    {"Dragon_Body", -1, {0, 0, 0}, {4, 0, 0}, 0.25f},
    {"Dragon_Neck_0", Body, {0, 0.12f, 0.8f}, {-6, 3, 0}, 0.3f},
    {"Dragon_Neck_1", Neck0, {0, 0.42f, 1.4f}, {-5, 3, 0}, 0.42f},
    {"Dragon_Head_2", Neck1, {0, 0.55f, 2.2f}, {6, -4, 0}, 0.4f},
    {"Dragon_Tail_2", Body, {0, 0, -0.8f}, {5, 7, 0}, 0.2f},
    {"Dragon_Tail_1", Tail2, {0, -0.08f, -1.7f}, {8, 13, 0}, 0.38f},
    {"Dragon_Tail_0", Tail1, {0, 0, -2.5f}, {10, 18, 0}, 0.56f},
    {"Dragon_WingR_0", Body, {0.3f, 0.22f, 0.45f}, {0, 0, 27}, 0},
    {"Dragon_WingR_1", Right0, {1.5f, 0.5f, 0.9f}, {0, 0, 17}, 0.12f},
    {"Dragon_WingR_2", Right1, {2.5f, 0.45f, 0.7f}, {0, 0, 15}, 0.24f},
    {"Dragon_WingL_0", Body, {-0.3f, 0.22f, 0.45f}, {0, 0, -27}, 0},
    {"Dragon_WingL_1", Left0, {-1.5f, 0.5f, 0.9f}, {0, 0, -17}, 0.12f},
    {"Dragon_WingL_2", Left1, {-2.5f, 0.45f, 0.7f}, {0, 0, -15}, 0.24f},
};

/// From the tail's tip to the back of the skull.
const std::vector<Knot> Spine = {
    {{0, 0.12f, -3.2f}, 0.02f},  {{0, 0.03f, -2.7f}, 0.08f}, {{0, -0.06f, -2.2f}, 0.12f}, {{0, -0.08f, -1.7f}, 0.17f},
    {{0, -0.05f, -1.2f}, 0.25f}, {{0, 0, -0.7f}, 0.38f},     {{0, 0, -0.2f}, 0.46f},      {{0, 0.03f, 0.35f}, 0.5f},
    {{0, 0.13f, 0.8f}, 0.36f},   {{0, 0.32f, 1.15f}, 0.25f}, {{0, 0.5f, 1.5f}, 0.21f},    {{0, 0.6f, 1.9f}, 0.2f},
};

/// Binds a corner to a chain of bones that runs away from the body along `axis`, blending around each joint.
Binding AlongChain(Vec3 position, Vec3 axis, std::initializer_list<BoneId> chain, float blend) {
    // Corners before the first joint stay with the body.
    Binding binding{Body, Body, 0};
    for (const BoneId bone : chain) {
        const float past = glm::dot(position - Skeleton[bone].position, axis);
        // The last joint reached wins, so the chain must run outwards. A corner level with Neck0
        // has `past` 0 and is shared half and half between Body and Neck0. Joints must lie at
        // least twice `blend` apart, as the neck's are with 0.6 for 0.3; closer ones would make
        // the binding jump where the next joint takes over.
        if (past > -blend) binding = {Skeleton[bone].parent, bone, Math::InverseLerp(-blend, blend, past)};
    }
    return binding;
}

void AddHead(Sculpt& sculpt) {
    // The head's frame starts at z 1.8 and the spine ends at 1.9, so they overlap without a gap.
    // The named variable keeps the frame in force to the end of the function.
    const auto scope = sculpt.In({0, 0.62f, 1.8f}, Math::Euler(8, 0, 0), {1.3f, 1.15f, 1.2f});
    Tube(sculpt,
         {{{0, 0, -0.1f}, 0},
          {{0, 0.02f, 0.1f}, 0.26f},
          {{0, 0.02f, 0.38f}, 0.2f},
          {{0, -0.01f, 0.74f}, 0.12f},
          {{0, -0.04f, 0.82f}, 0}},
         6, {Hide});
    Tube(sculpt, {{{0, -0.12f, 0.1f}, 0.16f}, {{0, -0.3f, 0.62f}, 0.08f}, {{0, -0.31f, 0.7f}, 0}}, 5, {DarkHide});
    Spike(sculpt, {0, 0.06f, 0.66f}, {0, 0.26f, 0.66f}, 0.05f, Horn);
    // Shapes are given for the right side, at positive x, and mirrored to the left.
    sculpt.BothSides([&] {
        Tube(sculpt, Curve({{0.12f, 0.16f, 0.14f}, 0.08f}, {0.34f, 0.26f, -0.15f}, {{0.26f, 0.46f, -0.5f}, 0}, 3), 4,
             {Horn});
        Spike(sculpt, {0.18f, -0.02f, 0.12f}, {0.48f, 0, -0.16f}, 0.07f, DarkHide);
        Ball(sculpt, {0.14f, 0.14f, 0.34f}, 0.06f, Ember);
        for (const float z : {0.5f, 0.68f}) Spike(sculpt, {0.08f, -0.08f, z}, {0.08f, -0.23f, z}, 0.03f, Horn);
    });
}

void AddLeg(Sculpt& sculpt, Vec3 hip, float size) {
    // Size scales the whole leg, so the hind and front pairs can share one shape.
    const auto scope = sculpt.At(hip, 0, size);
    Tube(sculpt,
         {{{}, 0.24f}, {{0.28f, -0.28f, 0.1f}, 0.16f}, {{0.32f, -0.42f, -0.4f}, 0.08f}, {{0.33f, -0.5f, -0.6f}, 0.09f}},
         5, {Hide, DarkHide, DarkHide});
    for (const float x : {-0.09f, 0.0f, 0.09f})
        Spike(sculpt, {0.33f, -0.5f, -0.56f}, {0.33f + x, -0.56f, -0.86f}, 0.05f, Horn);
}

Sculpt BuildBody() {
    Sculpt sculpt;
    Tube(sculpt, Spine, 8, {Hide, Shade(Hide, 0.86f)});
    for (size_t i = 1; i < Spine.size(); ++i) {
        // The spikes start at 0.8 of the radius, so their bases are sunk in the hide. They grow
        // with the body: 0.425 high at radius 0.5.
        const Vec3 back = Spine[i].position + Axis::Up * Spine[i].radius * 0.8f;
        const float size = 0.2f + 0.45f * Spine[i].radius;
        Spike(sculpt, back, back + Vec3(0, size, -0.55f * size), 0.32f * size, Horn);
    }
    AddHead(sculpt);
    sculpt.BothSides([&] {
        AddLeg(sculpt, {0.2f, -0.08f, -0.55f}, 1.1f);
        AddLeg(sculpt, {0.22f, -0.2f, 0.55f}, 0.7f);
        sculpt.TwoSidedFace({{0, 0.08f, -2.9f}, {0.36f, 0.12f, -2.85f}, {0, 0.18f, -3.6f}}, Membrane);
    });

    // Binding comes last, when the corners have their final places. The split at z 0 leaves no
    // seam, because the neck's blend begins at 0.5 and the tail's at -0.4, and the corners between
    // them follow the body alone.
    for (Corner& corner : sculpt.solid) {
        corner.binding = corner.position.z > 0
                             ? AlongChain(corner.position, Axis::Forward, {Neck0, Neck1, Head}, 0.3f)
                             : AlongChain(corner.position, -Axis::Forward, {Tail2, Tail1, Tail0}, 0.4f);
    }
    return sculpt;
}

void AddWing(Sculpt& sculpt) {
    const Vec3 shoulder = Skeleton[Right0].position;
    const Vec3 wrist(1.55f, 0.52f, 1.1f);
    // The first four are finger tips. The last is the flank, where the skin meets the body.
    const Vec3 tips[] = {{3.7f, 0.3f, 0.45f},
                         {3.1f, 0.2f, -0.65f},
                         {2.1f, 0.15f, -1.15f},
                         {1.15f, 0.12f, -1.05f},
                         {0.25f, 0.1f, -0.75f}};
    Tube(sculpt, Curve({shoulder, 0.17f}, {0.95f, 0.45f, 0.5f}, {wrist, 0.09f}, 3), 5, {Hide});
    Spike(sculpt, wrist, wrist + Vec3(0.05f, 0.1f, 0.42f), 0.075f, Horn);

    // A curve from the wrist to the tip, pulled towards `bend`: halfway along it is a quarter
    // wrist, half bend and a quarter tip. The flank bends through the shoulder, which keeps the
    // skin close to the body.
    const auto finger = [&](size_t index, float along) {
        const bool flank = index + 1 == std::size(tips);
        const Vec3 bend = flank ? shoulder : (wrist + tips[index]) / 2.0f + Vec3(0.2f, 0.16f, 0.22f);
        return Math::Lerp(Math::Lerp(wrist, bend, along), Math::Lerp(bend, tips[index], along), along);
    };
    // Four panels lie between five edges. The flank closes the last panel but gets no bone of its
    // own.
    for (size_t i = 0; i + 1 < std::size(tips); ++i) {
        std::vector<Knot> bone;
        for (const float along : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
            bone.push_back({finger(i, along), 0.075f - 0.055f * along});
        Tube(sculpt, bone, 4, {DarkHide});

        // u runs from one finger to the next and v outwards from the wrist. At v 0 the points meet
        // in the wrist, and the sag is zero there too.
        const auto skin = [&](float u, float v) {
            const float along = v * (1 - 0.2f * Arch(u));
            return Math::Lerp(finger(i, along), finger(i + 1, along), u) - Axis::Up * 0.07f * Arch(u) * v;
        };
        // Row 0 is a quarter Membrane and row 3 entirely so.
        const auto color = [](int, int row) { return Math::Lerp(Hide, Membrane, 0.25f + 0.25f * float(row)); };
        sculpt.Surface(3, 4, skin, color, Finish::Cloth);
    }
}

Sculpt BuildWings() {
    Sculpt sculpt;
    sculpt.BothSides([&] { AddWing(sculpt); });
    // The side of x chooses the wing, so the mirrored half needs no binding code of its own.
    for (Corner& corner : sculpt.solid) {
        corner.binding = corner.position.x > 0
                             ? AlongChain(corner.position, Axis::Right, {Right0, Right1, Right2}, 0.35f)
                             : AlongChain(corner.position, -Axis::Right, {Left0, Left1, Left2}, 0.35f);
    }
    return sculpt;
}

}

ModelFile BuildDragon() {
    ModelFile file{.boneCount = BoneCount, .clipName = "Flight", .clipSeconds = BeatSeconds};
    for (const Bone& bone : Skeleton) {
        ModelFileNode& node = file.nodes.emplace_back();
        node.name = bone.name;
        node.parent = bone.parent;
        // Tail1, for example, gets (0, -0.08, -1.7) - (0, 0, -0.8) = (0, -0.08, -0.9).
        node.position = bone.position - (bone.parent < 0 ? Vec3(0) : Skeleton[bone.parent].position);
        // Key 16 wraps to the phase of key 0, so the last pose equals the first and the clip
        // repeats without a jump. A lag of 0.25 delays a bone by four keys.
        for (int key = 0; key <= KeysPerBeat; ++key)
            node.keys.push_back(
                Math::Euler(bone.swing * Arch(2 * (float(key % KeysPerBeat) / KeysPerBeat - bone.lag))));
    }

    const auto shape = std::make_shared<Sculpt>(BuildBody());
    // Both parts are already bound here. Merging them earlier would let one part's rule rebind the
    // other's corners.
    shape->Append(BuildWings());
    // The mesh goes after the bones, so the parent indexes written above stay valid.
    file.nodes.push_back({.name = "Dragon", .shape = shape});
    return file;
}

}
