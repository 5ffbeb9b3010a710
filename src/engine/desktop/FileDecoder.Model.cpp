/*
 * Turns a glTF file into the engine's Model. The parser loads the file into its own structures,
 * and an importer walks them: materials first, then the nodes of one scene with their meshes, then
 * skins and animations. That order matters, since meshes look up materials, while skins and clips
 * look up nodes in the index map that the walk fills. Accessors are read into tables of plain
 * numbers, which answer with defaults where data is missing. Broken references end the import with
 * an exception.
 */
#include "engine/desktop/FileDecoder.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <numeric>
#include <stdexcept>

namespace Galeborne {

namespace {

// glTF is right-handed and the game left-handed: x is mirrored, which also reverses the winding.
constexpr Vec3 MirrorPoint(-1, 1, 1);
// In the order x, y, z, w. Mirroring x reverses turns about y and z but not about x: a quarter
// turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
constexpr Vec4 MirrorRotation(1, -1, -1, 1);

// The mirror is its own inverse, so the product of two mirrored matrices is the mirrored product,
// and parents still combine with children. A shift by (5, 2, 0) becomes (-5, 2, 0), while a scale
// along the axes stays.
Mat4 Mirrored(const Mat4& matrix) {
    const Mat4 mirror = glm::scale(Mat4(1), MirrorPoint);
    return mirror * matrix * mirror;
}

/// glTF's colours are linear; the game's are as seen on the screen.
Color FromLinear(Vec4 linear) {
    const auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
    return {encode(linear.r), encode(linear.g), encode(linear.b), linear.a};
}

// Numbers beyond the fourth are dropped and missing ones keep their default, so a colour of three
// numbers takes its alpha from the defaults.
Vec4 Padded(std::span<const double> numbers, Vec4 defaults) {
    for (int i = 0; i < std::min<int>(4, static_cast<int>(numbers.size())); ++i) defaults[i] = float(numbers[i]);
    return defaults;
}

template <class T>
double ReadAs(const uint8_t* bytes, bool normalized) {
    T value;
    // Copied, because the bytes may not be aligned for T.
    std::memcpy(&value, bytes, sizeof value);
    // A normalized unsigned byte of 51 gives 51 / 255 = 0.2.
    return normalized ? double(value) / std::numeric_limits<T>::max() : double(value);
}

double ReadComponent(const uint8_t* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadAs<int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadAs<uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadAs<int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadAs<uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadAs<uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadAs<float>(bytes, false);
    default: throw std::runtime_error("an accessor has an unknown component type");
    }
}

/// The numbers of an accessor; one that is absent has none.
struct Table {
    size_t Rows() const { return Numbers.size() / Columns; }
    // A row past the end is all defaults, so callers need no check for an absent or short
    // attribute.
    Vec4 Row(size_t row, Vec4 defaults = Vec4(0)) const {
        return row < Rows() ? Padded(std::span(Numbers).subspan(row * Columns, Columns), defaults) : defaults;
    }

    // Doubles hold every 32-bit index exactly, which floats do not above 16777216.
    std::vector<double> Numbers;
    size_t Columns = 1;
};

// Both sides store column after column. Matrix 1 takes the numbers 16 to 31, and at() throws when
// there are too few.
Mat4 MatrixAt(const std::vector<double>& numbers, size_t index) {
    Mat4 matrix;
    for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = float(numbers.at(index * 16 + i));
    return Mirrored(matrix);
}

void ReadPose(const tinygltf::Node& source, ModelNode& node) {
    if (!source.matrix.empty()) {
        // glm::decompose wants a place for these two, but a node keeps neither.
        Vec3 skew;
        Vec4 perspective;
        glm::decompose(MatrixAt(source.matrix, 0), node.Scale, node.Rotation, node.Position, skew, perspective);
        return;
    }
    const Vec4 rotation = Padded(source.rotation, {0, 0, 0, 1}) * MirrorRotation;
    node.Position = Vec3(Padded(source.translation, Vec4(0))) * MirrorPoint;
    // glTF puts w last, while this constructor takes it first.
    node.Rotation = Quat(rotation.w, rotation.x, rotation.y, rotation.z);
    // A stretch along the axes looks the same in the mirror, so it needs no change.
    node.Scale = Padded(source.scale, Vec4(1));
}

}

/// Turns one parsed file into a Model, checking every index and range on the way.
class FileDecoder::GltfImport {
public:
    explicit GltfImport(const tinygltf::Model& file) : file(file) {}

    // Moves the model out at the end, so an importer is good for one run.
    ModelPtr Run(std::string name) {
        model.Name = std::move(name);
        for (const tinygltf::Material& material : file.materials) materials.push_back(ReadMaterial(material));
        // A file that names no default scene has -1 here and gets scene 0; one without scenes
        // throws.
        for (const int root : file.scenes.at(std::max(file.defaultScene, 0)).nodes) AddNode(root, std::nullopt, 0);
        // Skins wait until the whole tree is in, since a joint may come later in it than the mesh
        // it moves.
        for (const auto& [fileIndex, index] : nodeIndices)
            if (const int skin = file.nodes[fileIndex].skin; skin >= 0)
                ReadSkin(file.skins.at(skin), model.Nodes[index]);
        for (const tinygltf::Animation& animation : file.animations) model.Clips.push_back(ReadClip(animation));
        return std::make_shared<Model>(std::move(model));
    }

private:
    static constexpr int MaxDepth = 256;

    Table Read(int accessorIndex) const {
        // A negative index stands for an accessor that the file leaves out.
        if (accessorIndex < 0) return {};
        const tinygltf::Accessor& accessor = file.accessors.at(accessorIndex);
        // A link of -1 becomes a huge index in at(), which then throws.
        const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
        const std::vector<uint8_t>& bytes = file.buffers.at(view.buffer).data;
        const int stride = accessor.ByteStride(view);
        if (stride <= 0 || accessor.sparse.isSparse) throw std::runtime_error("an accessor's layout is unsupported");
        const size_t componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);

        Table table{.Columns = static_cast<size_t>(tinygltf::GetNumComponentsInType(accessor.type))};
        for (size_t row = 0; row < accessor.count; ++row) {
            for (size_t column = 0; column < table.Columns; ++column) {
                // The stride may exceed the size of one row, as when several attributes are
                // interleaved in a view.
                const size_t at = view.byteOffset + accessor.byteOffset + row * stride + column * componentSize;
                // The subtraction cannot wrap after the first test. In a buffer of 100 bytes a
                // 4-byte number may start at 96 but not at 97.
                if (at >= bytes.size() || componentSize > bytes.size() - at)
                    throw std::runtime_error("an accessor reaches beyond its buffer");
                table.Numbers.push_back(ReadComponent(&bytes[at], accessor));
            }
        }
        return table;
    }

    Table Read(const tinygltf::Primitive& primitive, const std::string& attribute) const {
        const auto found = primitive.attributes.find(attribute);
        return Read(found == primitive.attributes.end() ? -1 : found->second);
    }

    MaterialPtr ReadMaterial(const tinygltf::Material& source) const {
        MaterialPtr material = Material::Lit(FromLinear(Padded(source.pbrMetallicRoughness.baseColorFactor, Vec4(1))));
        material->Name = source.name;
        material->TwoSided = source.doubleSided;
        material->Emission = FromLinear(Padded(source.emissiveFactor, Vec4(0)));
        if (source.extensions.contains("KHR_materials_unlit")) material->Shade = Shading::Unlit;
        if (source.alphaMode == "MASK") material->AlphaCutoff = float(source.alphaCutoff);
        if (source.alphaMode == "BLEND") {
            material->Blend = Blending::Alpha;
            material->Queue = DrawQueue::Transparent;
        }
        if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
            const tinygltf::Image& image = file.images.at(file.textures.at(texture).source);
            // Only bare bytes and a size are handed on below, so the layout must be four channels
            // of 8 bits.
            if (image.component != 4 || image.bits != 8) throw std::runtime_error("a texture cannot be read");
            material->BaseTexture = TextureFromRows(image.image.data(), image.width, image.height);
            material->BaseTexture->SetWrap(TextureWrap::Repeat);
        }
        return material;
    }

    void AddNode(int fileIndex, std::optional<size_t> parent, int depth) {
        const tinygltf::Node& source = file.nodes.at(fileIndex);
        const size_t index = model.Nodes.size();
        // A node met twice has two parents or lies in a circle. The depth limit keeps a long chain
        // from exhausting the call stack.
        if (depth > MaxDepth || !nodeIndices.emplace(fileIndex, index).second)
            throw std::runtime_error("its nodes form no tree");
        // Animation tracks refer to nodes by name, so a nameless one is named after its file
        // index.
        ModelNode node{.Name = source.name.empty() ? "Node " + std::to_string(fileIndex) : source.name,
                       .Parent = parent};
        ReadPose(source, node);
        if (source.mesh >= 0) ReadMesh(source.mesh, node);
        // Stored before its children are added, so that it lands at the index they are given and a
        // parent always precedes them.
        model.Nodes.push_back(std::move(node));
        for (const int child : source.children) AddNode(child, index, depth + 1);
    }

    void ReadMesh(int fileIndex, ModelNode& node) {
        const tinygltf::Mesh& source = file.meshes.at(fileIndex);
        // Null until the mesh is first met. Later nodes share its geometry but still collect their
        // materials, one for each triangle primitive, in the order of the mesh's sections.
        MeshPtr& shared = meshes[fileIndex];
        MeshData data;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;
            node.Materials.push_back(primitive.material < 0 ? plain : materials.at(primitive.material));
            if (!shared) Append(ReadPrimitive(primitive), data);
        }
        if (!shared) shared = Mesh::Create(source.name, std::move(data));
        node.Shape = shared;
    }

    static void Append(const MeshData& part, MeshData& whole) {
        // Indices count from the start of their own part: after 100 vertices and 150 indices, a
        // part's index 0 becomes 100 and its section starts at 150.
        const auto base = static_cast<uint32_t>(whole.Vertices.size());
        whole.Sections.push_back({uint32_t(whole.Indices.size()), uint32_t(part.Indices.size())});
        whole.Vertices.insert(whole.Vertices.end(), part.Vertices.begin(), part.Vertices.end());
        for (const uint32_t index : part.Indices) whole.Indices.push_back(base + index);
        whole.Skin.insert(whole.Skin.end(), part.Skin.begin(), part.Skin.end());
    }

    MeshData ReadPrimitive(const tinygltf::Primitive& primitive) const {
        const Table positions = Read(primitive, "POSITION"), normals = Read(primitive, "NORMAL");
        const Table uvs = Read(primitive, "TEXCOORD_0"), colors = Read(primitive, "COLOR_0");
        const Table bones = Read(primitive, "JOINTS_0"), weights = Read(primitive, "WEIGHTS_0");
        MeshData data;
        // The positions alone decide how many vertices there are; other attributes fall back to
        // defaults where they are shorter.
        for (size_t i = 0; i < positions.Rows(); ++i) {
            // glTF measures v from the top, so 0.25 becomes 0.75. A vertex without a colour is
            // white.
            data.Vertices.push_back({Vec3(positions.Row(i)) * MirrorPoint, Vec3(normals.Row(i)) * MirrorPoint,
                                     Vec2(uvs.Row(i).x, 1 - uvs.Row(i).y), FromLinear(colors.Row(i, Vec4(1)))});
            if (bones.Rows() == 0) continue;
            // Clamped first, because converting a float outside the range of a 16-bit integer is
            // undefined.
            const glm::vec<4, uint16_t> b = glm::clamp(bones.Row(i), 0.0f, 65535.0f);
            const Vec4 w = weights.Row(i);
            data.Skin.push_back({{b.x, b.y, b.z, b.w}, {w.x, w.y, w.z, w.w}});
        }

        std::vector<double> indices = Read(primitive.indices).Numbers;
        // Without indices the vertices form triangles in the order they are stored: 0, 1, 2, then
        // 3, 4, 5.
        if (primitive.indices < 0) {
            indices.resize(positions.Rows());
            std::iota(indices.begin(), indices.end(), 0);
        }
        // One or two indices left over at the end are dropped. Adding to i rather than subtracting
        // from the size also keeps an empty list from wrapping.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            // Swapping the last two corners makes up for the mirrored x: 0, 1, 2 becomes 0, 2, 1.
            for (const double index : {indices[i], indices[i + 2], indices[i + 1]}) {
                // Written as a negation so that it refuses NaN too, which an accessor of floats
                // could hold.
                if (!(index >= 0 && index < double(positions.Rows()))) throw std::runtime_error("a vertex is missing");
                data.Indices.push_back(static_cast<uint32_t>(index));
            }
        }
        // Comes last, when the vertices and triangles are complete.
        if (normals.Rows() == 0) data.ComputeNormals();
        return data;
    }

    // Bones keep the order of the skin's joints, because the vertices refer to them by their place
    // in that list. Bones and RestPoses stay equally long.
    void ReadSkin(const tinygltf::Skin& skin, ModelNode& node) const {
        const Table restPoses = Read(skin.inverseBindMatrices);
        for (size_t i = 0; i < skin.joints.size(); ++i) {
            // Throws for a joint outside the imported scene.
            node.Bones.push_back(nodeIndices.at(skin.joints[i]));
            // A skin without matrices gets identities; one with fewer matrices than joints throws
            // in MatrixAt.
            node.RestPoses.push_back(restPoses.Rows() > 0 ? MatrixAt(restPoses.Numbers, i) : Mat4(1));
        }
    }

    AnimationClipPtr ReadClip(const tinygltf::Animation& animation) const {
        using Property = AnimationTrack::Property;
        AnimationClip clip{.Name = animation.name};
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // Morph weights are skipped, as are channels whose node is not in the imported scene.
            if (channel.target_path == "weights" || !nodeIndices.contains(channel.target_node)) continue;
            const tinygltf::AnimationSampler& sampler = animation.samplers.at(channel.sampler);
            AnimationTrack track{.Node = model.Nodes[nodeIndices.at(channel.target_node)].Name,
                                 .Target = channel.target_path == "rotation" ? Property::Rotation
                                           : channel.target_path == "scale"  ? Property::Scale
                                                                             : Property::Position,
                                 .Stepped = sampler.interpolation == "STEP"};
            // Keys replace the node's own pose, so they are mirrored in the same way as in
            // ReadPose.
            const Vec4 mirror = track.Target == Property::Rotation ? MirrorRotation
                                : track.Target == Property::Scale  ? Vec4(1)
                                                                   : Vec4(MirrorPoint, 1);
            // A spline key is a value between its two tangents; the values alone are followed.
            const bool spline = sampler.interpolation == "CUBICSPLINE";
            const Table times = Read(sampler.input), values = Read(sampler.output);
            for (size_t key = 0; key < times.Rows(); ++key) {
                track.Times.push_back(times.Row(key).x);
                // A spline stores three rows for each key, so key 2 finds its value in row 7,
                // between the tangents in rows 6 and 8.
                track.Values.push_back(values.Row(spline ? key * 3 + 1 : key) * mirror);
                // The clip lasts until the latest key of all its tracks.
                clip.Length = std::max(clip.Length, track.Times.back());
            }
            clip.Tracks.push_back(std::move(track));
        }
        return std::make_shared<AnimationClip>(std::move(clip));
    }

    // Only borrowed, so the parsed file must outlive the importer.
    const tinygltf::Model& file;
    Model model;
    // One material shared by all primitives that name none.
    MaterialPtr plain = Material::Lit(Colors::White);
    std::vector<MaterialPtr> materials;
    // Finished meshes by their index in the file.
    std::map<int, MeshPtr> meshes;
    // From a node's index in the file to its place in model.Nodes. The two differ because nodes
    // are stored in the order of the walk: a root 4 with the child 0 gives 4 -> 0 and 0 -> 1.
    std::map<int, size_t> nodeIndices;
};

ModelPtr FileDecoder::DecodeModel(const std::filesystem::path& file) {
    tinygltf::TinyGLTF parser;
    tinygltf::Model parsed;
    std::string error, warning;
    // Only the exact extension .glb is read as binary; anything else is parsed as JSON text.
    const bool read = file.extension() == ".glb" ? parser.LoadBinaryFromFile(&parsed, &error, &warning, file.string())
                                                 : parser.LoadASCIIFromFile(&parsed, &error, &warning, file.string());
    // Keeps the first line of the parser's message, or all of it when it has no line break.
    if (!read) throw std::runtime_error(error.substr(0, error.find('\n')));
    return GltfImport(parsed).Run(file.stem().string());
}

}
