/*
 * Encodes a ModelFile as binary glTF. The constructor of GlbWriter fills a tinygltf model with
 * materials, nodes and their meshes, and for a file with bones also a skin, a clip and a texture;
 * Bytes then serializes it. Numbers reach the single buffer through AddAccessor and AddView. The x
 * axis is mirrored on the way out, so positions, normals, triangle order, bone matrices and
 * rotations have to be changed together.
 */
#include "asset_builder/models/ModelFile.h"

#include "asset_builder/models/Portrait.h"

#include <glm/gtc/color_space.hpp>
#include <map>
#include <span>
#include <sstream>
#include <tiny_gltf.h>

namespace Galeborne::Models {

namespace {

constexpr Vec3 Mirror{-1, 1, 1};
constexpr const char* UnlitExtension = "KHR_materials_unlit";
constexpr int LitMaterial = 0;
constexpr int GlowMaterial = 1;

/// The columns of a primitive, with equal corners stored once.
struct VertexTable {
    std::vector<Vec3> positions, normals, colors;
    std::vector<std::array<uint16_t, 4>> joints;
    std::vector<Vec4> weights;
    std::vector<uint32_t> indices;

    // Expects whole triangles, three corners each. Mirroring x turns a triangle inside out, and
    // taking its corners as 0, 2, 1 turns it back.
    explicit VertexTable(const std::vector<Corner>& corners) {
        for (size_t i = 0; i < corners.size(); i += 3)
            for (const size_t mirroredOrder : {0, 2, 1}) Add(corners[i + mirroredOrder]);
    }

private:
    void Add(const Corner& corner) {
        const Vec3 color(corner.color.r, corner.color.g, corner.color.b);
        // Rounded keys let corners that differ only by float noise share a vertex: x = 1.2 and x =
        // 1.20005 both become 4915. The stored values are the unrounded ones of the first such
        // corner.
        const glm::ivec3 p(glm::round(corner.position * 4096.0f)), n(glm::round(corner.normal * 64.0f)),
            c(color * 255.0f);
        // The size before the insertion is the index of the new vertex. For a known key it is
        // ignored and the old index returned.
        const auto [entry, isNew] = known.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z}, positions.size());
        indices.push_back(entry->second);
        if (!isNew) return;

        positions.push_back(corner.position * Mirror);
        normals.push_back(corner.normal * Mirror);
        // glTF expects vertex colours in linear light, while the paint colours are sRGB.
        colors.push_back(glm::convertSRGBToLinear(color));
        joints.push_back({uint16_t(corner.binding.first), uint16_t(corner.binding.second), 0, 0});
        // The two weights add up to 1; the other two of the four slots that glTF asks for stay
        // empty.
        weights.emplace_back(1 - corner.binding.secondWeight, corner.binding.secondWeight, 0, 0);
    }

    std::map<std::array<int, 9>, uint32_t> known;
};

class GlbWriter {
public:
    // Keeps a reference to the file, which must outlive the writer. Materials come before the
    // texture, which is attached to one of them. A file without bones is complete once its nodes
    // are added.
    explicit GlbWriter(const ModelFile& file) : file(file) {
        gltf.asset.generator = "Galeborne asset builder";
        gltf.buffers.emplace_back();
        gltf.scenes.emplace_back();
        gltf.defaultScene = 0;
        AddMaterials();
        for (const ModelFileNode& node : file.nodes) AddNode(node);
        if (file.boneCount == 0) return;
        AddSkin();
        AddClip();
        AddWhiteTexture();
    }

    std::string Bytes() {
        std::ostringstream stream;
        // The last two arguments ask for no pretty printing and for the binary form.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&gltf, stream, false, true))
            throw std::runtime_error("a model could not be encoded");
        return stream.str();
    }

private:
    int AddView(std::span<const std::byte> bytes) {
        std::vector<unsigned char>& buffer = gltf.buffers[0].data;
        tinygltf::BufferView& view = gltf.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = buffer.size();
        // The length leaves out the padding added below, which rounds the buffer up to a multiple
        // of 4 (6 bytes become 8) so that the next view starts aligned.
        view.byteLength = bytes.size();
        for (const std::byte byte : bytes) buffer.push_back(static_cast<unsigned char>(byte));
        buffer.resize((buffer.size() + 3) / 4 * 4);
        return int(gltf.bufferViews.size()) - 1;
    }

    // Rows are copied as raw bytes, so Row must be tightly packed and agree with type and
    // componentType, such as three floats for VEC3.
    template <class Row>
    int AddAccessor(const std::vector<Row>& rows, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        tinygltf::Accessor& accessor = gltf.accessors.emplace_back();
        accessor.bufferView = AddView(std::as_bytes(std::span(rows)));
        accessor.count = rows.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return int(gltf.accessors.size()) - 1;
    }

    void AddMaterials() {
        gltf.materials.resize(2);
        for (tinygltf::Material& material : gltf.materials) material.pbrMetallicRoughness.metallicFactor = 0;
        gltf.materials[LitMaterial].name = "Paint";
        gltf.materials[GlowMaterial].name = "Glow";
        gltf.materials[GlowMaterial].extensions[UnlitExtension] = tinygltf::Value(tinygltf::Value::Object());
        gltf.extensionsUsed = {UnlitExtension};
    }

    // Needs at least one corner, because the bounds start from the first position.
    tinygltf::Primitive MakePrimitive(const std::vector<Corner>& corners, int material) {
        const VertexTable table(corners);
        Bounds bounds{table.positions[0], table.positions[0]};
        for (const Vec3& position : table.positions) bounds.Include(position);

        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = material;
        primitive.indices = AddAccessor(table.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        primitive.attributes["POSITION"] = AddAccessor(table.positions, TINYGLTF_TYPE_VEC3);
        // glTF requires the limits of POSITION. They go to the accessor added last, so nothing may
        // be added in between.
        gltf.accessors.back().minValues = {bounds.min.x, bounds.min.y, bounds.min.z};
        gltf.accessors.back().maxValues = {bounds.max.x, bounds.max.y, bounds.max.z};
        primitive.attributes["NORMAL"] = AddAccessor(table.normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddAccessor(table.colors, TINYGLTF_TYPE_VEC3);
        if (file.boneCount == 0) return primitive;

        primitive.attributes["JOINTS_0"] =
            AddAccessor(table.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
        primitive.attributes["WEIGHTS_0"] = AddAccessor(table.weights, TINYGLTF_TYPE_VEC4);
        // The coordinates carry no information: the texture has a single pixel.
        primitive.attributes["TEXCOORD_0"] = AddAccessor(std::vector<Vec2>(table.positions.size()), TINYGLTF_TYPE_VEC2);
        return primitive;
    }

    int MeshOf(const Sculpt& shape, const std::string& name) {
        // Looked up by address, so nodes that share a sculpt share one mesh, which bears the name
        // of the first of them.
        const auto [entry, isNew] = meshes.try_emplace(&shape, int(gltf.meshes.size()));
        if (isNew) {
            tinygltf::Mesh& mesh = gltf.meshes.emplace_back();
            mesh.name = name;
            mesh.primitives.push_back(MakePrimitive(shape.solid, LitMaterial));
            if (!shape.glowing.empty()) mesh.primitives.push_back(MakePrimitive(shape.glowing, GlowMaterial));
        }
        return entry->second;
    }

    // A parent must come before its children, since its node is looked up here. Nodes keep their
    // index from the file, on which the skin and the clip rely.
    void AddNode(const ModelFileNode& source) {
        tinygltf::Node node;
        node.name = source.name;
        node.translation = {-source.position.x, source.position.y, source.position.z};
        if (source.shape) node.mesh = MeshOf(*source.shape, source.name);
        if (source.shape && file.boneCount > 0) node.skin = 0;
        (source.parent < 0 ? gltf.scenes[0].nodes : gltf.nodes[source.parent].children)
            .push_back(int(gltf.nodes.size()));
        gltf.nodes.push_back(node);
    }

    void AddSkin() {
        tinygltf::Skin& skin = gltf.skins.emplace_back();
        std::vector<Mat4> intoBone;
        for (int bone = 0; bone < file.boneCount; ++bone) {
            Vec3 rest;
            for (int node = bone; node >= 0; node = file.nodes[node].parent) rest += file.nodes[node].position;
            // Moves a vertex from model space into the bone's: the opposite of the bone's rest
            // place, mirrored like the vertices. Bones have no rest rotation here. A rest place of
            // (0.5, 1, 0) gives a shift of (0.5, -1, 0).
            intoBone.push_back(Math::Compose(-rest * Mirror, Quat(), Vec3(1)));
            skin.joints.push_back(bone);
        }
        skin.inverseBindMatrices = AddAccessor(intoBone, TINYGLTF_TYPE_MAT4);
    }

    void AddClip() {
        tinygltf::Animation& clip = gltf.animations.emplace_back();
        clip.name = file.clipName;
        for (int bone = 0; bone < file.boneCount; ++bone) {
            std::vector<float> times;
            std::vector<Vec4> rotations;
            for (const Quat& key : file.nodes[bone].keys) {
                // The count of times so far is the index of this key, so 5 keys over 2 seconds
                // fall at 0, 0.5, 1, 1.5 and 2. A bone needs at least two keys, or the division is
                // by zero.
                times.push_back(file.clipSeconds * float(times.size()) / float(file.nodes[bone].keys.size() - 1));
                // Mirroring x reverses turns about y and z but not about x. glTF wants the order
                // x, y, z, w.
                rotations.emplace_back(key.x, -key.y, -key.z, key.w);
            }

            tinygltf::AnimationChannel& channel = clip.channels.emplace_back();
            // One sampler is added for each bone in the same order, so the bone's number is also
            // its sampler's index.
            channel.sampler = bone;
            channel.target_node = bone;
            channel.target_path = "rotation";
            tinygltf::AnimationSampler& sampler = clip.samplers.emplace_back();
            sampler.input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
            gltf.accessors.back().minValues = {times.front()};
            gltf.accessors.back().maxValues = {times.back()};
            sampler.output = AddAccessor(rotations, TINYGLTF_TYPE_VEC4);
        }
    }

    /// The game paints a skinned model that has no texture plain red; a white one lets the vertex colours stand.
    void AddWhiteTexture() {
        const std::string png = Picture{1, {Colors::White}}.EncodePng();
        tinygltf::Image& image = gltf.images.emplace_back();
        image.bufferView = AddView(std::as_bytes(std::span(png)));
        image.mimeType = "image/png";
        gltf.textures.emplace_back().source = 0;
        gltf.materials[LitMaterial].pbrMetallicRoughness.baseColorTexture.index = 0;
    }

    const ModelFile& file;
    tinygltf::Model gltf;
    std::map<const Sculpt*, int> meshes;
};

}

ModelFile ModelFile::Of(std::string name, Sculpt shape) {
    return {.nodes = {{.name = std::move(name), .shape = std::make_shared<Sculpt>(std::move(shape))}}};
}

std::string ModelFile::EncodeGlb() const {
    return GlbWriter(*this).Bytes();
}

}
