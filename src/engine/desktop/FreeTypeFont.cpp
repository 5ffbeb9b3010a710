/*
 * Gives `Fonts` a loader that opens a face with FreeType and wraps it in an OutlineFont. Find
 * chooses the face and glyph for a character once and remembers them; Advance and Rasterise both
 * start from its answer. Rasterise works through the size and glyph slot stored in the face
 * itself, so one call overwrites what the last one left there.
 */
#include "engine/desktop/FreeTypeFont.h"

#include "engine/core/Log.h"
#include "engine/gui/Font.h"
#include "engine/io/Files.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <unordered_map>

namespace Galeborne {
namespace {

constexpr std::string_view SymbolsPath = "UI/Fonts/Symbols";
/// Our faces run large and wide for their nominal size; this is the share of it at which they are set.
constexpr float EmScale = 0.94f;
/// The same for every face, so that texts in different fonts share a baseline. Capitals sit in the line's middle.
constexpr float FontAscent = 0.915f;
constexpr float FontLineHeight = 1.15f;

using Face = std::shared_ptr<FT_FaceRec_>;

// Returns null both for a missing font, silently, and for an unreadable one, with a warning.
Face OpenFace(std::string_view path) {
    auto file = Files::FindResource(path, ".ttf");
    if (!file) file = Files::FindResource(path, ".otf");
    if (!file) return nullptr;

    // Fonts are freed with the process, in no known order, so the library is never closed.
    static FT_Library library = nullptr;
    FT_Face face = nullptr;
    if ((!library && FT_Init_FreeType(&library) != 0) || FT_New_Face(library, file->c_str(), 0, &face) != 0) {
        Log::Warning("The font {} cannot be read.", file->string());
        return nullptr;
    }
    return {face, FT_Done_Face};
}

/// Light strokes on a dark ground look thinner than they are; this gives their edges some weight back.
uint8_t Weighted(uint8_t coverage) {
    // Built at the first call. The exponent below 1 lifts the middle and leaves the ends: 0 and
    // 255 stay, 128 becomes 147.
    static const auto table = [] {
        std::array<uint8_t, 256> values{};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = uint8_t(std::lround(255 * std::pow(double(i) / 255, 0.8)));
        return values;
    }();
    return table[coverage];
}

class OutlineFont final : public Font {
public:
    OutlineFont(std::string_view path, Face face)
        : Font(std::string(path)),
          regular(std::move(face)),
          heavy(OpenFace(std::string(path) + "-Bold")),
          symbols(OpenFace(SymbolsPath)) {}

    float Ascent() const override { return FontAscent; }
    float LineHeight() const override { return FontLineHeight; }
    float Advance(char32_t character, bool bold) const override { return Find(character, bold).advance; }

    GlyphBitmap Rasterise(char32_t character, bool bold, float pixelSize, float shift) const override {
        const Source& source = Find(character, bold);
        FT_GlyphSlot slot = source.face->glyph;
        // Sizes are in 64ths of a point, and at 72 dots per inch a point is a pixel: 20 pixels
        // give 20 * 0.94 * 64, rounded to 1203. It is set on each call because all sizes share the
        // face. FT_LOAD_NO_BITMAP makes sure that there is an outline to move.
        if (FT_Set_Char_Size(source.face, 0, std::lround(pixelSize * EmScale * 64), 72, 72) != 0 ||
            FT_Load_Glyph(source.face, source.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
            return {};
        // Must stand between loading and rendering, so that the edges' coverage is worked out at
        // the shifted place. A shift of 0.25 pixels is 16 units.
        FT_Outline_Translate(&slot->outline, std::lround(shift * 64), 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

        const FT_Bitmap& pixels = slot->bitmap;
        GlyphBitmap bitmap{int(pixels.width), int(pixels.rows), slot->bitmap_left, slot->bitmap_top, {}};
        // Rows in FreeType's bitmap may be padded, so they are found by pitch; the copy is packed,
        // width * height bytes.
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.coverage.push_back(Weighted(pixels.buffer[y * pixels.pitch + x]));
        return bitmap;
    }

private:
    struct Source {
        FT_Face face = nullptr;
        FT_UInt index = 0;
        float advance = 0;
    };

    // A null face marks an entry that the lookup has just created. References stay good while the
    // map grows, since an unordered_map does not move its elements.
    const Source& Find(char32_t character, bool bold) const {
        Source& source = sources[bold][character];
        if (source.face) return source;

        source.face = bold && heavy ? heavy.get() : regular.get();
        source.index = FT_Get_Char_Index(source.face, character);
        // Index 0 is the font's sign for a missing character. A bold one missing from the heavy
        // face goes straight to the symbols, not to the regular face.
        if (source.index == 0 && symbols) {
            source.face = symbols.get();
            source.index = FT_Get_Char_Index(source.face, character);
        }
        FT_Fixed units = 0;
        // Unscaled font units do not depend on the size that Rasterise last set. 1024 units of
        // 2048 per em give 0.47.
        FT_Get_Advance(source.face, source.index, FT_LOAD_NO_SCALE, &units);
        source.advance = EmScale * float(units) / float(source.face->units_per_EM);
        return source;
    }

    Face regular;
    Face heavy;
    Face symbols;
    // Index 0 is regular, 1 bold. Filled by const methods; the faces above keep the entries' raw
    // pointers alive.
    mutable std::array<std::unordered_map<char32_t, Source>, 2> sources;
};

}

void FreeTypeFont::Install() {
    Fonts::SetLoader([](std::string_view path) -> std::unique_ptr<Font> {
        Face face = OpenFace(path);
        return face ? std::make_unique<OutlineFont>(path, std::move(face)) : nullptr;
    });
}

}
