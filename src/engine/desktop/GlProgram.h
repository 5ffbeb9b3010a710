#pragma once

#include "engine/desktop/GlObject.h"
#include "engine/graphics/Shader.h"

#include <string_view>

namespace Galeborne {

/// Each is a macro of the same name, in capitals, for the shader's text.
enum ShaderOption : unsigned {
    OptionCompute = 1 << 0,
    OptionLit = 1 << 1,
    OptionSoft = 1 << 2,
    OptionTextured = 1 << 3,
    OptionCutoff = 1 << 4,
    OptionShadows = 1 << 5,
    OptionSoftShadows = 1 << 6,
    OptionPlain = 1 << 7,
};

/// One compiled variant of a shader.
class GlProgram {
public:
    /// The unit that stays bound to the sun's shadow map.
    static constexpr GLuint ShadowUnit = 7;

    /// Makes the variant current, compiling it on first use. Null when it does not compile, which is logged once.
    static const GlProgram* Use(const Shader& shader, unsigned options = 0);

    GlProgram(const Shader& shader, unsigned options);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    void Set(std::string_view name, int value) const;
    void Set(std::string_view name, float value) const;
    void Set(std::string_view name, const Vec4& value) const;
    void Set(std::string_view name, const Mat4& value) const;
    void Set(std::string_view name, const std::vector<Vec4>& values) const;
    void Set(std::string_view name, const TexturePtr& texture) const;
    void Set(const ShaderParameters& parameters) const;

private:
    struct Uniform {
        GLint Location = -1;
        /// For a sampler or an image: its binding, which the shader's text declares.
        GLint Unit = 0;
        bool IsImage = false;
    };

    void ListUniforms();
    Uniform Find(std::string_view name) const;

    GLuint program;
    bool linked = false;
    std::map<std::string, Uniform, std::less<>> uniforms;
};

}
