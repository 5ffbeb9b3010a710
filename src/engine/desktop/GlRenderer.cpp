/*
 * Turns a camera's view into a finished picture, in the window or in a texture. Both ways in lead
 * to Render, which sets the state of the current picture (view, activeTarget, shadowOptions) that
 * the drawing and copying commands read, so those commands have meaning only while a picture is
 * being drawn. The picture is then resolved into a single-sampled texture, which Cover spreads
 * over its destination. GL state is changed freely on the way, so each step sets up what it
 * depends on.
 */
#include "engine/desktop/GlRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/desktop/BuiltInShaders.h"
#include "engine/desktop/GlMesh.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlTexture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sun.h"

namespace Galeborne {

namespace {

/// How much of the sun comes through a two-sided surface, such as a sail.
constexpr float BackLight = 0.8f;
/// A glow hides next to nothing, but a later pass must be able to tell that it is there.
constexpr float AdditiveCoverage = 0.15f;
constexpr int OffScreenSamples = 4;
/// Pixels. Read this far off their centres, pixels blend with their neighbours: the poor man's anti-aliasing.
constexpr float EdgeSoftening = 0.3f;
/// World units. Hard shadows are too coarse for the spars and sails of anything smaller, and would flicker on them.
constexpr float SmallestShaded = 12;

// Measures the diagonal of the bounds, not the longest side: a flat box of 6 by 8 counts as 10.
// The 3x3 part of the matrix keeps rotation and scale but drops the position.
float SizeOf(const DrawItem& item) {
    return glm::length(glm::mat3(item.World) * item.Shape->LocalBounds().Size());
}

Vec4 ToVector(const Color& color) {
    return {color.r, color.g, color.b, color.a};
}

// Chooses the shader variant from the material alone. A lit material with a texture gives 2 | 8 =
// 10; one that is neither lit nor soft gets no shading bit.
unsigned OptionsOf(const Material& material) {
    return (material.Shade == Shading::Lit ? OptionLit : 0U) | (material.Shade == Shading::Soft ? OptionSoft : 0U) |
           (material.BaseTexture ? OptionTextured : 0U) | (material.AlphaCutoff > 0 ? OptionCutoff : 0U);
}

/// Null when the material's shader is broken.
const GlProgram* Apply(const Material& material, const Color& tint, unsigned shadowOptions) {
    // Only lit materials take the shadow bits, so the others keep a single variant whether shadows
    // are on or off.
    const unsigned options = OptionsOf(material) | (material.Shade == Shading::Lit ? shadowOptions : 0U);
    const GlProgram* program = GlProgram::Use(material.Program ? *material.Program : BuiltInShaders::Surface, options);
    if (!program) return nullptr;
    const bool opaque = material.Blend == Blending::Opaque;
    glEnable(GL_DEPTH_TEST);
    // Blended surfaces are tested against the depth but do not write it, or they would cut out
    // other blended surfaces drawn behind them later.
    glDepthMask(opaque);
    GlSetEnabled(GL_BLEND, !opaque);
    program->Set("BaseColor", ToVector(material.BaseColor * tint));
    program->Set("Emission", ToVector(material.Emission));
    program->Set("UvTransform", Vec4(material.UvScale, material.UvOffset));
    // Opaque gives 0, alpha blending 1, and the remaining kind of blending 0.15. The shader
    // receives it as the third part of Style, after the cutoff and a 0 or 1 for blended.
    const float coverage = opaque ? 0 : material.Blend == Blending::Alpha ? 1 : AdditiveCoverage;
    program->Set("Style", Vec4(material.AlphaCutoff, !opaque, coverage, material.TwoSided ? BackLight : 0));
    program->Set("BaseTexture", material.BaseTexture);
    program->Set(material.Parameters);
    return program;
}

// The binds come last on purpose: Framebuffer may create and bind a framebuffer, and Resolve
// rebinds both the read and the draw side. Binding the destination before Resolve would send the
// copy to the wrong place.
void CopyBuffer(const CameraTarget& source, GLbitfield buffer, const Texture& destination) {
    const GLuint to = GlTexture::Bind(destination).Framebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Resolve(buffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, source.Width, source.Height, 0, 0, destination.Width(), destination.Height(), buffer,
                      GL_NEAREST);
}

}

// Sets up what later code counts on without setting it again: the uniform buffer at binding point
// 0, the blend function and the depth comparison.
GlRenderer::GlRenderer() {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameConstants);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(BuiltInShaders::FrameConstants), nullptr, GL_DYNAMIC_DRAW);
    // Colours arrive already multiplied by their alpha. Over a background of 0.4, a source of 0.5
    // gives 0.5 with alpha 1, but 0.9 with alpha 0, so one blend function serves both covering and
    // glowing surfaces.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Equality has to pass, so that something drawn exactly at the far plane still shows against a
    // depth cleared to 1.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void GlRenderer::RenderToWindow(int width, int height, float scale, std::vector<Rect> hidden) {
    const Camera* camera = Camera::Main();
    const Rect window(0, 0, width, height);
    const bool allHidden =
        std::ranges::any_of(hidden, [&](const Rect& rect) { return rect.Intersection(window) == window; });
    // A plain clear is enough here. Rectangles that cover the window only between them do not
    // count; a single one has to cover it all.
    if (!camera || camera->VisibleLayers == 0 || allHidden) {
        const Color background = camera ? camera->Background : Colors::Black;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const RenderSettings settings = Display::ActiveSettings();
    // For a 1280 by 720 window, a scale of 1 and a RenderScale of 0.5 give 640 by 360. The lower
    // bound of 1 keeps a tiny window from asking for an empty texture.
    const glm::ivec2 size = glm::max(glm::round(Vec2(width, height) * scale * settings.RenderScale), 1.0f);
    if (!windowTarget || windowTarget->Width != size.x || windowTarget->Height != size.y ||
        windowTarget->Samples != settings.Multisampling) {
        // Transients usually take their size from TargetLayout. After a change of size the old
        // ones would match no such request again and would only hold memory.
        transients.clear();
        windowTarget.emplace(size.x, size.y, settings.Multisampling);
    }
    // Converts the rectangles from window pixels to target pixels: with a target of 640 in a
    // window of 1280, an x of 200 becomes 100.
    const Vec2 shrink = Vec2(size) / window.Size();
    for (Rect& rect : hidden) rect = Rect(rect.Position() * shrink, rect.Size() * shrink);
    Render(*camera, *windowTarget, settings, hidden);
    windowTarget->Resolve(GL_COLOR_BUFFER_BIT);
    if (const GlProgram* program = GlProgram::Use(BuiltInShaders::Stretch)) {
        // The softening is for pictures shown at their own size without multisampling. Any other
        // width is already blended by the linear filter of the stretch. At a width of 1280 the
        // horizontal offset is 0.3 / 1280 of the texture.
        const bool jagged = settings.Multisampling <= 1 && size.x == width;
        program->Set("Offset", Vec4((jagged ? EdgeSoftening : 0) / Vec2(size), 0, 0));
        Cover(0, width, height, windowTarget->ColorTexture);
    }
}

// Draws into a temporary multisampled target, which is gone on return, and uses default settings
// rather than those of the display.
void GlRenderer::RenderInto(const Camera& camera, const TexturePtr& target) {
    const CameraTarget offScreen(target->Width(), target->Height(), OffScreenSamples);
    Render(camera, offScreen, {});
    offScreen.Resolve(GL_COLOR_BUFFER_BIT);
    if (GlProgram::Use(BuiltInShaders::Copy))
        Cover(GlTexture::Bind(*target).Framebuffer(), target->Width(), target->Height(), offScreen.ColorTexture);
    // The copy fills only the first mip level, so the smaller ones must be rebuilt after it.
    if (target->Layout().Mipmaps) GenerateMipmaps(target);
}

void GlRenderer::Render(const Camera& camera, const CameraTarget& target, const RenderSettings& settings,
                        std::span<const Rect> hidden) {
    view = &camera;
    activeTarget = &target;
    // Frees the transients for reuse, so what a pass leaves in one lasts only until the next
    // picture begins.
    for (Transient& transient : transients) transient.InUse = false;

    std::vector<RenderPass*> passes;
    for (const auto& feature : Rendering::Features) feature->AddPasses(camera, passes);
    FrameContext frame;
    const auto runPasses = [&](RenderStage stage) {
        // Within a stage, passes run in the order in which the features added them.
        for (RenderPass* pass : passes)
            if (pass->Stage == stage) Log::Guard([&] { pass->Record(*this, frame); });
    };

    // The shadow volume comes first because both the choice of casters and the frame constants
    // need it. The constants are uploaded before the first pass that could draw with them.
    const Sun* sun = Scene::First<Sun>();
    const std::optional<Mat4> shadowVolume = PrepareShadows(sun, settings);
    const VisibleSet visible = VisibleSet::Collect(camera, shadowVolume);
    UploadFrameConstants(sun, shadowVolume, settings.ShadowDistance);
    runPasses(RenderStage::BeforeOpaque);
    if (shadowVolume) shadowMap->Draw(visible.ShadowCasters, *shadowVolume);

    // The early passes and the shadow map may leave another framebuffer and viewport bound; Clear
    // binds the camera's target again before anything is drawn into it.
    target.Clear(camera.Background, hidden);
    // Opaque things go first, so that the transparent ones are tested against a complete depth
    // buffer.
    for (const DrawItem& item : visible.Opaque) Draw(item);
    for (const DrawItem& item : visible.Transparent) Draw(item);
    runPasses(RenderStage::AfterTransparent);
    if (camera.PostProcessing) runPasses(RenderStage::BeforePostProcessing);
}

// Resets the options before anything else, so that an early return leaves none over from the
// previous picture. An empty result means that this picture has no shadows.
std::optional<Mat4> GlRenderer::PrepareShadows(const Sun* sun, const RenderSettings& settings) {
    shadowOptions = 0;
    if (!sun || settings.ShadowDistance <= 0) return std::nullopt;
    shadowOptions = settings.SoftShadows ? OptionSoftShadows : OptionShadows;
    if (!shadowMap || shadowMap->Size != settings.ShadowMapSize) shadowMap.emplace(settings.ShadowMapSize);
    const Ray gaze{view->Owner().Position(), view->Owner().Forward()};
    // Centres the shadows where the camera's line of sight meets height 0, or on the camera itself
    // when it gives no such point.
    const Vec3 focus = gaze.AtHeight(0).value_or(gaze.origin);
    return shadowMap->VolumeAround(focus, settings.ShadowDistance, sun->Owner().Rotation());
}

void GlRenderer::UploadFrameConstants(const Sun* sun, const std::optional<Mat4>& shadowVolume,
                                      float shadowDistance) const {
    // Moves clip coordinates from -1..1 to the 0..1 of texture and depth values: -1 becomes 0, and
    // 0 becomes 0.5.
    const Mat4 clipToTexture = Math::Compose(Vec3(0.5f), Quat(), Vec3(0.5f));
    const float texel = shadowVolume ? 1 / static_cast<float>(shadowMap->Size) : 0;
    // A texel covers 2 * distance / size world units, so this comes to one and a half texels. A
    // distance of 100 on a map of 2000 gives texels of 0.1 and an offset of 0.15. Without shadows
    // it is 0.
    const float surfaceOffset = 3 * shadowDistance * texel;
    const BuiltInShaders::FrameConstants constants{
        .ViewProjection = view->ProjectionMatrix() * view->ViewMatrix(),
        .WorldToShadowMap = clipToTexture * shadowVolume.value_or(Mat4(1)),
        .Eye = Vec4(view->Owner().Position(), 1),
        .ToSun = Vec4(sun ? -sun->Owner().Forward() : Axis::Up, surfaceOffset),
        .SunLight = ToVector(sun ? sun->Light : Colors::Black),
        .SkyAmbient = ToVector(sun ? sun->SkyAmbient : Colors::White),
        .GroundAmbient = ToVector(sun ? sun->GroundAmbient : Colors::White),
        .Background = ToVector(view->Background),
        .NearPlane = view->NearPlane,
        .FarPlane = view->FarPlane,
        .Time = Clock::Time(),
        .ShadowTexel = texel,
    };
    glBindBuffer(GL_UNIFORM_BUFFER, frameConstants);
    // Replacing the whole store, rather than writing into it, lets the driver hand out fresh
    // memory while earlier draws still read the old constants.
    glBufferData(GL_UNIFORM_BUFFER, sizeof constants, &constants, GL_DYNAMIC_DRAW);
}

void GlRenderer::Draw(const DrawItem& item) const {
    // Items without a source, such as those from DrawMesh, take the picture's shadow options as
    // they are. For the others size matters only with hard shadows: an item that measures 10 is
    // shaded by soft ones but not by hard ones.
    const bool shadowed = !item.Source || (item.Source->ReceivesShadows &&
                                           (shadowOptions == OptionSoftShadows || SizeOf(item) >= SmallestShaded));
    const GlProgram* program =
        Apply(*item.Surface, item.Source ? item.Source->Tint : Colors::White, shadowed ? shadowOptions : 0U);
    if (!program) return;
    program->Set("World", item.World);
    GlMesh::Draw(item);
}

// The caller must have made its program current. The six vertices carry no attributes, so the
// vertex shader has to work out two triangles from the vertex index.
void GlRenderer::Cover(GLuint framebuffer, int width, int height, GLuint source) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, source);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

TextureLayout GlRenderer::TargetLayout() const {
    return {.Width = activeTarget->Width, .Height = activeTarget->Height, .Filter = TextureFilter::Point};
}

// Two requests for the same layout within one picture give two different textures, since the first
// stays in use until the next Render.
TexturePtr GlRenderer::TransientTexture(const TextureLayout& layout) {
    auto free = std::find_if(transients.begin(), transients.end(), [&](const Transient& transient) {
        return !transient.InUse && transient.Image->Layout() == layout;
    });
    if (free == transients.end()) free = transients.insert(free, {Texture::CreateTarget(layout)});
    free->InUse = true;
    return free->Image;
}

void GlRenderer::CopyColor(const TexturePtr& destination) {
    CopyBuffer(*activeTarget, GL_COLOR_BUFFER_BIT, *destination);
}

// The destination has to be an R32Float texture: its storage has the same depth format as the
// target, and depth can only be blitted between equal formats.
void GlRenderer::CopyDepth(const TexturePtr& destination) {
    CopyBuffer(*activeTarget, GL_DEPTH_BUFFER_BIT, *destination);
}

void GlRenderer::Dispatch(const Shader& kernel, const ShaderParameters& parameters, int groupsX, int groupsY) {
    const GlProgram* program = GlProgram::Use(kernel, OptionCompute);
    if (!program) return;
    program->Set(parameters);
    glDispatchCompute(groupsX, groupsY, 1);
    // Makes the kernel's image writes visible to later sampling, texture updates and framebuffer
    // access, which could otherwise still see the old contents.
    glMemoryBarrier(GL_TEXTURE_FETCH_BARRIER_BIT | GL_TEXTURE_UPDATE_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT);
}

void GlRenderer::GenerateMipmaps(const TexturePtr& texture) {
    glGenerateMipmap(GlTexture::Bind(*texture).Kind);
}

void GlRenderer::DrawMesh(const Mesh& mesh, const Material& material) {
    // An earlier copy, or a transient's new framebuffer, may have left something else bound.
    activeTarget->Bind();
    for (size_t i = 0; i < mesh.SectionCount(); ++i) Draw({nullptr, &mesh, mesh.Section(i), &material, Mat4(1), 0});
}

void GlRenderer::DrawProcedural(int vertexCount, const Material& material) {
    activeTarget->Bind();
    if (!Apply(material, Colors::White, shadowOptions)) return;
    // Must follow Apply, which turns the depth test on. With the test off, depth is not written
    // either, whatever the material's blending.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(noVertices);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
}

}
