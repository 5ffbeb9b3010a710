#pragma once

#include "asset_builder/models/Sculpt.h"

#include <memory>
#include <string>

namespace Galeborne::Models {

struct ModelFileNode {
    std::string name;
    /// The index of an earlier node, or -1.
    int parent = -1;
    /// Relative to the parent.
    Vec3 position{};
    /// Nodes may share one.
    std::shared_ptr<const Sculpt> shape{};
    /// A bone's rotations at even steps through the clip, the last equal to the first.
    std::vector<Quat> keys{};
};

/// A model as it is written: named nodes, and for a skinned one its bones and their looping clip.
struct ModelFile {
    std::vector<ModelFileNode> nodes;
    /// The first so many nodes are the bones that the bindings of every shape count.
    int boneCount = 0;
    std::string clipName{};
    float clipSeconds = 0;

    [[nodiscard]] static ModelFile Of(std::string name, Sculpt shape);

    /// Binary glTF, which is right-handed: x is mirrored on the way out.
    [[nodiscard]] std::string EncodeGlb() const;
};

/// The dragon, head towards +z, with its flight loop.
ModelFile BuildDragon();

}
