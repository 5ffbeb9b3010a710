#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Galeborne {

class Camera;

enum class RenderStage { BeforeOpaque = 250, AfterTransparent = 500, BeforePostProcessing = 550 };

/// What a pass can do while one camera's picture is being drawn. Commands run in the order given.
/// In the camera's colour target, alpha is how much of the pixel is covered by blended surfaces.
class RenderCommands {
public:
    virtual ~RenderCommands() = default;

    virtual const Camera& View() const = 0;
    /// The layout of the camera's colour target, single-sampled.
    virtual TextureLayout TargetLayout() const = 0;
    /// A texture whose contents last until the end of this camera's frame.
    virtual TexturePtr TransientTexture(const TextureLayout& layout) = 0;

    virtual void CopyColor(const TexturePtr& destination) = 0;
    virtual void CopyDepth(const TexturePtr& destination) = 0;
    /// A texture bound to an image uniform is written by the kernel.
    virtual void Dispatch(const Shader& kernel, const ShaderParameters& parameters, int groupsX, int groupsY) = 0;
    virtual void GenerateMipmaps(const TexturePtr& texture) = 0;
    /// Draws with the identity transform into the camera's colour and depth.
    virtual void DrawMesh(const Mesh& mesh, const Material& material) = 0;
    /// Draws triangles whose corners the shader makes, into the camera's colour alone.
    virtual void DrawProcedural(int vertexCount, const Material& material) = 0;
};

/// What the passes of one camera's frame hand to each other: one item of each type.
class FrameContext {
public:
    template <class Item>
    Item& Get() {
        std::any& item = items[typeid(Item)];
        if (!item.has_value()) item.emplace<Item>();
        return std::any_cast<Item&>(item);
    }

private:
    std::map<std::type_index, std::any> items;
};

/// Custom drawing at one stage of a camera's frame.
class RenderPass {
public:
    explicit RenderPass(RenderStage stage) : Stage(stage) {}
    virtual ~RenderPass() = default;

    virtual void Record(RenderCommands& commands, FrameContext& frame) = 0;

    const RenderStage Stage;
};

/// An extension of the renderer, asked for its passes for every camera in every frame.
class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual void AddPasses(const Camera& camera, std::vector<RenderPass*>& passes) = 0;
};

/// The part of the window's renderer that the scene can call.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void RenderInto(const Camera& camera, const TexturePtr& target) = 0;
};

/// Where the renderer and its extensions meet.
class Rendering {
public:
    /// Null without a window.
    static inline RenderDevice* Device = nullptr;
    static inline std::vector<std::shared_ptr<RenderFeature>> Features;
};

}
