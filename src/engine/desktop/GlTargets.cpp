/*
 * Owns the framebuffers behind a picture: the camera's colour and depth, and the depth seen from
 * the sun. A CameraTarget draws into multisampled renderbuffers if it has them and straight into
 * its textures if not, so Resolve must run before the textures are read. A ShadowMap is used in
 * two steps, first computing a volume and then drawing the casters with that same matrix. Both
 * leave their framebuffer and viewport bound.
 */
#include "engine/desktop/GlTargets.h"

#include "engine/desktop/BuiltInShaders.h"
#include "engine/desktop/GlMesh.h"
#include "engine/desktop/GlProgram.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Galeborne {

namespace {

// Attaches to whichever framebuffer is bound, so the caller binds it first. The texture stays
// bound afterwards, which the ShadowMap constructor uses to set its comparison mode.
void AttachTexture(GLuint texture, GLenum attachment, GLenum format, int width, int height, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GlAllocateTexture(format, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
}

}

CameraTarget::CameraTarget(int width, int height, int samples) : Width(width), Height(height), Samples(samples) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Samples can only be resolved into their own format.
    const GLenum colorFormat = GlStoresBlueFirst && samples <= 1 ? GL_BGRA_EXT : GL_RGBA8;
    AttachTexture(ColorTexture, GL_COLOR_ATTACHMENT0, colorFormat, width, height, GL_LINEAR);
    AttachTexture(DepthTexture, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F, width, height, GL_NEAREST);

    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // Lowers only the parameter. The Samples member keeps the count that was asked for, so
    // RenderToWindow can compare it with the settings without rebuilding the target each frame on
    // a device that offers fewer.
    samples = std::min(samples, mostSamples);
    if (samples <= 1) return;
    const auto attach = [&](GLuint buffer, GLenum attachment, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    multisampled = Multisampled{};
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled->Framebuffer);
    attach(multisampled->Color, GL_COLOR_ATTACHMENT0, GL_RGBA8);
    attach(multisampled->Depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT32F);
}

void CameraTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? multisampled->Framebuffer : framebuffer);
    glViewport(0, 0, Width, Height);
}

void CameraTarget::Clear(const Color& background, std::span<const Rect> hidden) const {
    // Filtering reads a little beyond the edge of what shows.
    constexpr float Margin = 3;
    Bind();
    // Clearing obeys the depth mask, which the last blended material may have left off.
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (const Rect& rect : hidden) {
        constexpr float Nearest = 0;
        const Rect inner = rect.Inset(Margin, Margin);
        // GL counts rows from the bottom. In a target 720 high, a rectangle from 100 to 300
        // shrinks to 103..297 and starts at 720 - 297 = 423. Sizes are kept from going negative,
        // which glScissor rejects, when a rectangle is thinner than the two margins.
        glScissor(int(inner.x), Height - int(inner.Bottom()), std::max(int(inner.width), 0),
                  std::max(int(inner.height), 0));
        glClearBufferfv(GL_DEPTH, 0, &Nearest);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Copies only the buffers asked for; the other texture keeps its older contents. Without
// multisampling there is nothing to copy.
GLuint CameraTarget::Resolve(GLbitfield buffers) const {
    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled->Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, buffers, GL_NEAREST);
    }
    return framebuffer;
}

ShadowMap::ShadowMap(int size) : Size(size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    AttachTexture(depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, size, size, GL_LINEAR);
    // Sampling now gives the result of a depth comparison instead of the depth, and the linear
    // filter blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

Mat4 ShadowMap::VolumeAround(Vec3 center, float radius, Quat sunRotation) const {
    constexpr float HalfDepth = 120;
    const Quat toSunSpace = glm::inverse(sunRotation);
    const float texel = 2 * radius / static_cast<float>(Size);
    // Snaps the centre to the texel grid in the sun's space. With a radius of 100 and a size of
    // 2000 a texel is 0.1, so 12.34 becomes 12.3. Casters more than HalfDepth from it along the
    // sun's direction fall outside the volume.
    const Vec3 middle = glm::round(toSunSpace * center / texel) * texel;
    const Vec3 min = middle - Vec3(radius, radius, HalfDepth), max = middle + Vec3(radius, radius, HalfDepth);
    return glm::orthoLH_NO(min.x, max.x, min.y, max.y, min.z, max.z) * glm::mat4_cast(toSunSpace);
}

void ShadowMap::Draw(const std::vector<DrawItem>& casters, const Mat4& volume) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, Size, Size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Happens even when the caster shader is broken, so the map is then empty rather than left
    // with old shadows.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (const GlProgram* program = GlProgram::Use(BuiltInShaders::ShadowCaster)) {
        for (const DrawItem& item : casters) {
            program->Set("Transform", volume * item.World);
            GlMesh::Draw(item);
        }
    }
    glActiveTexture(GL_TEXTURE0 + GlProgram::ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, depth);
    glActiveTexture(GL_TEXTURE0);
}

}
