/*
 * Finds glyphs in a small table of recent ones, then in the map, and rasterises when both miss.
 * Pack fills a page in shelves, left to right and upward, and StartPage opens the next page or, at
 * the limit, forgets all cached glyphs first.
 */
#include "engine/gui/GlyphAtlas.h"

#include <algorithm>
#include <bit>

namespace Galeborne {
namespace {

constexpr int PageSize = 1024;
constexpr int MaxPages = 6;
// Empty pixels between glyphs, so that bilinear filtering does not pick up a neighbour.
constexpr int Gutter = 1;
constexpr float LargestPixelSize = 400;
/// Above this, sizes go in whole pixels, so that a growing number does not flood the atlas.
constexpr float FineSizeLimit = 24;

}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    // Unicode characters fit in 21 bits, so the variant shifted by 21 does not overlap them.
    const size_t variant = size_t(key.quarterPixels * Shifts + key.shift) * 2 + key.bold;
    return std::hash<const Font*>()(key.font) ^ (variant << 21 | key.character);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Font& font, char32_t character, bool bold, float pixelSize, int shift) {
    const float size = Math::Clamp(pixelSize, 1, LargestPixelSize);
    // 13.3 becomes 53 quarters, or 13.25 pixels; 30.4 becomes 120 quarters, or 30 pixels.
    const int quarterPixels = size < FineSizeLimit ? Math::RoundToInt(size * 4) : Math::RoundToInt(size) * 4;
    const Key key{&font, character, quarterPixels, shift, bold};
    // The hash's low bits are mostly the character's: the slot is taken from its high bits, mixed.
    Recent& slot = recent[(KeyHash()(key) * 0x9E3779B97F4A7C15u) >> (64 - std::countr_zero(recent.size()))];
    if (slot.glyph && slot.key == key) return *slot.glyph;

    auto found = glyphs.find(key);
    if (found == glyphs.end()) {
        // Pack may clear the map by way of StartPage, so the glyph is packed before it is
        // inserted. It is rasterised at the rounded size, to match its key.
        Glyph glyph = Pack(font.Rasterise(character, bold, float(quarterPixels) / 4, float(shift) / Shifts));
        found = glyphs.emplace(key, std::move(glyph)).first;
    }
    slot = {key, &found->second};
    return found->second;
}

GlyphAtlas::Glyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
    // Blank and oversized glyphs get a null page. Find caches them like the others, so they are
    // not rasterised again.
    if (bitmap.coverage.empty() || std::max(bitmap.width, bitmap.height) + 2 * Gutter > PageSize) return {};
    if (penX + bitmap.width + Gutter > PageSize) {
        penX = Gutter;
        // A shelf at 1 with a height of 30 is followed by one at 32; the exchange resets the
        // height for the new shelf.
        shelfY += std::exchange(shelfHeight, 0) + Gutter;
    }
    if (!page || shelfY + bitmap.height + Gutter > PageSize) StartPage();

    const auto bytes = page->EditBytes();
    for (int row = 0; row < bitmap.height; ++row) {
        // Bitmap rows run from the top and texture rows from the bottom, so row 0 goes to the
        // highest line.
        const int target = (shelfY + bitmap.height - 1 - row) * PageSize + penX;
        std::copy_n(bitmap.coverage.begin() + ptrdiff_t{row} * bitmap.width, bitmap.width, bytes.begin() + target);
    }
    const Rect uv = Rect(penX, shelfY, bitmap.width, bitmap.height).Scaled(1.0f / PageSize);
    penX += bitmap.width + Gutter;
    shelfHeight = std::max(shelfHeight, bitmap.height);
    return {page, {bitmap.left, -bitmap.top, bitmap.width, bitmap.height}, uv};
}

void GlyphAtlas::StartPage() {
    // The draw list keeps the old pages alive for as long as it needs them.
    if (pageCount == MaxPages) {
        glyphs.clear();
        recent.fill({});
        pageCount = 0;
    }
    ++pageCount;
    page = Texture::Create(PageSize, PageSize, TextureFormat::Alpha8);
    penX = shelfY = Gutter;
    shelfHeight = 0;
}

}
