#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/graphics/DeviceObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Galeborne {

struct Vertex {
    Vec3 Position{0};
    Vec3 Normal{0, 1, 0};
    Vec2 Uv{0};
    Color Tint{1, 1, 1, 1};
};

/// The bones that move one vertex, and how much each counts.
struct BoneWeights {
    std::array<uint16_t, 4> Bones{};
    std::array<float, 4> Weights{};
};

/// A run of indices drawn with one material.
struct MeshSection {
    uint32_t FirstIndex = 0;
    uint32_t IndexCount = 0;
};

/// Triangles; the front of one is the side from which its corners run clockwise.
struct MeshData {
    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    /// Empty means one section over all indices.
    std::vector<MeshSection> Sections;
    /// Empty, or one for each vertex.
    std::vector<BoneWeights> Skin;

    /// The corners run clockwise.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void ComputeNormals();
    void Clear();
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

/// Geometry that any number of renderers can share.
class Mesh final : public DeviceResource {
public:
    static MeshPtr Create(std::string name, MeshData data = {});

    const MeshData& Data() const { return data; }
    const Bounds& LocalBounds() const { return bounds; }
    size_t SectionCount() const { return data.Sections.empty() ? 1 : data.Sections.size(); }
    MeshSection Section(size_t index) const;

    /// Empties the mesh and lets `fill` write it anew, reusing its memory.
    template <class Fill>
    void Rebuild(Fill&& fill) {
        data.Clear();
        fill(data);
        Changed();
    }

    std::string Name;
    /// Tells the device that the mesh is rebuilt often.
    bool ChangesOften = false;

private:
    void Changed();

    MeshData data;
    Bounds bounds;
};

}
