/*
 * Builds shader programs in variants, one for each set of options, and sets their uniforms by
 * name. Use looks the variant up in the shader's device copy, builds it if it is new, and makes it
 * current. The Set methods write to the current program, so they must follow Use before another
 * program takes over. Uniforms are listed once after linking, and Set finds them in that list.
 */
#include "engine/desktop/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/desktop/BuiltInShaders.h"
#include "engine/desktop/GlTexture.h"

namespace Galeborne {

namespace {

// A name's place is its bit in the options: 10, with bits 1 and 3, defines LIT and TEXTURED.
// Reordering the names would break the match with the option constants.
constexpr std::string_view OptionNames[] = {"COMPUTE", "LIT",     "SOFT",         "TEXTURED",
                                            "CUTOFF",  "SHADOWS", "SOFT_SHADOWS", "PLAIN"};
constexpr GLsizei MaxTextLength = 2048;

// A map keeps its elements in place, so pointers returned by Use survive the adding of variants.
struct Variants final : DeviceObject {
    std::map<unsigned, GlProgram> Programs;
};

void AttachStage(GLuint program, GLenum kind, std::string_view stageMacro, const Shader& shader, unsigned options) {
    // GLSL wants the version before everything else, so the defines come after it.
    std::string text = fmt::format("#version 310 es\n#define {}\n", stageMacro);
    for (size_t bit = 0; bit < std::size(OptionNames); ++bit)
        if (options >> bit & 1) text += fmt::format("#define {}\n", OptionNames[bit]);
    // Restarts the line count, so that compiler messages refer to lines of the shader's own
    // source.
    text += fmt::format("{}\n#line 1\n{}", BuiltInShaders::Prelude, shader.Source);

    const GLuint stage = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint compiled = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    // The failure is only logged here; the broken stage then makes linking fail, which keeps the
    // variant from use.
    if (!compiled) {
        char message[MaxTextLength] = {};
        glGetShaderInfoLog(stage, MaxTextLength, nullptr, message);
        Log::Error("The shader {} does not compile: {}", shader.Name, message);
    }
    glAttachShader(program, stage);
    // Only marks the stage for deletion; it lives on while attached to the program.
    glDeleteShader(stage);
}

}

const GlProgram* GlProgram::Use(const Shader& shader, unsigned options) {
    std::unique_ptr<DeviceObject>& slot = shader.DeviceCopy();
    if (!slot) slot = std::make_unique<Variants>();
    // Compiles when these options are first asked for. A failed variant stays in the map too, so
    // it is neither retried nor logged at each draw.
    const GlProgram& variant =
        static_cast<Variants&>(*slot).Programs.try_emplace(options, shader, options).first->second;
    // The program used before stays current in this case, so callers must not draw after a null.
    if (!variant.linked) return nullptr;
    glUseProgram(variant.program);
    return &variant;
}

GlProgram::GlProgram(const Shader& shader, unsigned options) : program(glCreateProgram()) {
    if (options & OptionCompute) {
        AttachStage(program, GL_COMPUTE_SHADER, "KERNEL", shader, options);
    } else {
        AttachStage(program, GL_VERTEX_SHADER, "VERTEX", shader, options);
        AttachStage(program, GL_FRAGMENT_SHADER, "FRAGMENT", shader, options);
    }
    glLinkProgram(program);
    GLint status = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    linked = status != 0;
    if (linked) {
        ListUniforms();
        return;
    }
    char message[MaxTextLength] = {};
    glGetProgramInfoLog(program, MaxTextLength, nullptr, message);
    Log::Error("The shader {} does not link: {}", shader.Name, message);
}

GlProgram::~GlProgram() {
    if (GlContextIsAlive) glDeleteProgram(program);
}

void GlProgram::ListUniforms() {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char name[MaxTextLength] = {};
        GLint arraySize = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, MaxTextLength, nullptr, &arraySize, &type, name);
        Uniform uniform{.Location = glGetUniformLocation(program, name), .IsImage = type == GL_IMAGE_2D};
        // The unit is read back from the linked program, not assigned, so Set binds each texture
        // where the shader expects it.
        if (uniform.IsImage || type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY)
            glGetUniformiv(program, uniform.Location, &uniform.Unit);
        const std::string_view withIndex = name;
        // Arrays are reported as "Points[0]"; cutting at the bracket lets Set find them as
        // "Points".
        uniforms.emplace(withIndex.substr(0, withIndex.find('[')), uniform);
    }
}

// A variant may lack a uniform that the caller sets, for instance because the compiler dropped it
// as unused. The library ignores location -1, so that is no error.
GlProgram::Uniform GlProgram::Find(std::string_view name) const {
    const auto found = uniforms.find(name);
    return found != uniforms.end() ? found->second : Uniform{};
}

void GlProgram::Set(std::string_view name, int value) const {
    glUniform1i(Find(name).Location, value);
}

void GlProgram::Set(std::string_view name, float value) const {
    glUniform1f(Find(name).Location, value);
}

void GlProgram::Set(std::string_view name, const Vec4& value) const {
    glUniform4fv(Find(name).Location, 1, &value.x);
}

void GlProgram::Set(std::string_view name, const Mat4& value) const {
    glUniformMatrix4fv(Find(name).Location, 1, GL_FALSE, &value[0].x);
}

void GlProgram::Set(std::string_view name, const std::vector<Vec4>& values) const {
    // An empty list has no first element to point to. The array's elements beyond the given values
    // keep what they had.
    if (!values.empty()) glUniform4fv(Find(name).Location, static_cast<GLsizei>(values.size()), &values[0].x);
}

void GlProgram::Set(std::string_view name, const TexturePtr& texture) const {
    const Uniform uniform = Find(name);
    if (uniform.Location < 0) return;
    // An image has a unit of another kind; its texture is made ready on one that no sampler uses.
    glActiveTexture(GL_TEXTURE0 + (uniform.IsImage ? ShadowUnit + 1 : uniform.Unit));
    // Binding acts on the active unit, so the unit is chosen first. A null texture is replaced by
    // white.
    const GlTexture& copy = GlTexture::Bind(texture ? *texture : *Texture::White());
    if (uniform.IsImage) glBindImageTexture(uniform.Unit, copy.Name, 0, GL_FALSE, 0, GL_WRITE_ONLY, copy.Format);
    // GlInterface::Paint binds its textures without choosing a unit and relies on unit 0 being
    // active.
    glActiveTexture(GL_TEXTURE0);
}

void GlProgram::Set(const ShaderParameters& parameters) const {
    // The type held by each parameter picks the matching Set above.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& value) { Set(parameter.first, value); }, parameter.second);
}

}
