/*
 * Caches fonts by path for the whole process and falls back to a font without shapes when there is
 * no default.
 */
#include "engine/gui/Font.h"

#include <map>

namespace Galeborne {
namespace {

class InvisibleFont final : public Font {
public:
    InvisibleFont() : Font("invisible") {}

    float Ascent() const override { return 0.9f; }
    float LineHeight() const override { return 1.125f; }
    float Advance(char32_t, bool) const override { return 0.5f; }
    GlyphBitmap Rasterise(char32_t, bool, float, float) const override { return {}; }
};

Fonts::Loader loader;
std::map<std::string, std::unique_ptr<Font>, std::less<>> loaded;
const Font* defaultFont = nullptr;

}

const Font* Fonts::Load(std::string_view path) {
    // A null result from the loader is cached too, so that path is not tried again. Without a
    // loader nothing is stored, and a later SetLoader still takes effect.
    if (const auto found = loaded.find(path); found != loaded.end()) return found->second.get();
    if (!loader) return nullptr;
    return loaded.emplace(path, loader(path)).first->second.get();
}

const Font& Fonts::Default() {
    static const InvisibleFont invisible;
    if (!defaultFont) defaultFont = Load(DefaultPath);
    return defaultFont ? *defaultFont : invisible;
}

void Fonts::SetLoader(Loader newLoader) {
    loader = std::move(newLoader);
}

}
