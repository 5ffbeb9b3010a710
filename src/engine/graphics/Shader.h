#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/DeviceObject.h"
#include "engine/graphics/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Galeborne {

/// A GLSL ES 3.1 program in one text: a compute kernel, or sections under `#ifdef VERTEX` and `FRAGMENT`.
/// The device puts the declarations of engine/desktop/BuiltInShaders.cpp in front of it.
class Shader final : public DeviceResource {
public:
    Shader(std::string name, std::string source) : Name(std::move(name)), Source(std::move(source)) {}

    const std::string Name;
    const std::string Source;
};

using ShaderPtr = std::shared_ptr<Shader>;
using ShaderValue = std::variant<int, float, Vec4, std::vector<Vec4>, TexturePtr>;
/// Values by uniform name. A name that the shader does not use is ignored.
using ShaderParameters = std::map<std::string, ShaderValue, std::less<>>;

}
