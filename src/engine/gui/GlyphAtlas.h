#pragma once

#include "engine/core/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/Font.h"

#include <array>
#include <unordered_map>

namespace Galeborne {

/// Rasterised characters, packed into shared textures.
class GlyphAtlas {
public:
    /// A glyph can start at this many places within a pixel, which keeps small text evenly spaced.
    static constexpr int Shifts = 3;

    struct Glyph {
        /// Null for a blank.
        TexturePtr page;
        /// Pixels from the pen on the baseline, y downward.
        Rect box;
        Rect uv;
    };

    static GlyphAtlas& Shared();

    /// The result is good until the next call.
    const Glyph& Find(const Font& font, char32_t character, bool bold, float pixelSize, int shift = 0);

private:
    struct Key {
        const Font* font;
        char32_t character;
        int quarterPixels;
        int shift;
        bool bold;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    /// A glyph that was found lately, in the place of its key.
    struct Recent {
        Key key{};
        /// Into `glyphs`, whose nodes stay where they are until it is cleared.
        const Glyph* glyph = nullptr;
    };

    Glyph Pack(const GlyphBitmap& bitmap);
    void StartPage();

    std::unordered_map<Key, Glyph, KeyHash> glyphs;
    /// Each glyph of each painted text is looked up, and most of them were a moment ago: a slot of its own is read in
    /// one step, where the map walks a bucket's nodes, working each node's hash out again.
    std::array<Recent, 512> recent{};
    TexturePtr page;
    int pageCount = 0;
    int penX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

}
