/*
 * Turns a caption into a mesh of one textured quad a character. GlyphOf rasterises a character the
 * first time it is asked for, with fill and outline baked into one texture, and keeps the material
 * for all TextVisuals. SetCaption walks the characters twice, first to measure the line and then
 * to place the quads.
 */
#include "engine/graphics/TextVisual.h"

#include "engine/gui/Font.h"
#include "engine/text/Text.h"

#include <map>

namespace Galeborne {

namespace {

constexpr float EmPixels = 48;
/// Drawn small, the strokes need this much more weight to keep their colour against the outline.
constexpr int FatteningPixels = 1;
constexpr int OutlinePixels = 4;
constexpr float OutlineBrightness = 0.08f;
/// Half the height of a digit, in ems.
constexpr float Midline = 0.36f;

/// One character, white with a dark outline. Measures are in ems from the pen.
struct Glyph {
    MaterialPtr Picture;
    Vec2 Min;
    Vec2 Max;
    float Advance = 0;
};

// Here y counts from the bottom while the bitmap's rows run from the top: in a bitmap 10 high, y =
// 0 reads row 9. Anything outside reads as 0, so callers may sample the margin.
float CoverageAt(const GlyphBitmap& bitmap, int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height;
    return inside ? float(bitmap.coverage[(bitmap.height - 1 - y) * bitmap.width + x]) / 255 : 0;
}

// Takes the strongest coverage within a disc. The + 1 rounds the disc out: for 1 pixel the limit
// is 2, so the diagonal neighbours count too.
float WidenedAt(const GlyphBitmap& bitmap, int x, int y, int pixels) {
    float coverage = 0;
    for (int dy = -pixels; dy <= pixels; ++dy)
        for (int dx = -pixels; dx <= pixels; ++dx)
            if (dx * dx + dy * dy <= pixels * pixels + 1)
                coverage = std::max(coverage, CoverageAt(bitmap, x + dx, y + dy));
    return coverage;
}

Glyph BuildGlyph(char32_t character) {
    // One pixel beyond the outline's reach, so the texture's border stays transparent and the edge
    // does not look cut off.
    constexpr int Margin = OutlinePixels + 1;
    const Font& font = Fonts::Default();
    const GlyphBitmap bitmap = font.Rasterise(character, true, EmPixels, 0);
    const TexturePtr texture =
        Texture::Create({.Width = bitmap.width + 2 * Margin, .Height = bitmap.height + 2 * Margin, .Mipmaps = true});
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = 0; x < texture->Width(); ++x) {
            const float value =
                Math::Lerp(OutlineBrightness, 1, WidenedAt(bitmap, x - Margin, y - Margin, FatteningPixels));
            texture->SetPixel(x, y, {value, value, value, WidenedAt(bitmap, x - Margin, y - Margin, OutlinePixels)});
        }
    }
    // `top` is measured up from the baseline, so subtracting the height gives the bottom edge.
    const Vec2 min = Vec2(bitmap.left - Margin, bitmap.top - bitmap.height - Margin) / EmPixels;
    return {Material::Sprite(texture), min, min + Vec2(texture->Width(), texture->Height()) / EmPixels,
            font.Advance(character, true)};
}

const Glyph& GlyphOf(char32_t character) {
    // Map nodes do not move on insertion, so references handed out earlier stay valid.
    static std::map<char32_t, Glyph> glyphs;
    const auto known = glyphs.find(character);
    return known != glyphs.end() ? known->second : glyphs[character] = BuildGlyph(character);
}

}

TextVisual::TextVisual() : glyphs(Mesh::Create("Text")) {
    CastsShadows = false;
}

void TextVisual::SetCaption(std::string text, int fontSize, float characterSize) {
    caption = std::move(text);
    // A fontSize of 20 with a characterSize of 0.5 gives an em of 1 unit.
    const float em = static_cast<float>(fontSize) * characterSize / 10;
    const std::u32string characters = Text::Decode(caption);
    Vec2 pen(0, -Midline);
    for (const char32_t character : characters) pen.x -= GlyphOf(character).Advance / 2;

    Materials.clear();
    glyphs->Rebuild([&](MeshData& data) {
        for (const char32_t character : characters) {
            const Glyph& glyph = GlyphOf(character);
            const auto corner = [&](float u, float v) {
                return Vertex{Vec3((pen + glm::mix(glyph.Min, glyph.Max, Vec2(u, v))) * em, 0), -Axis::Forward, {u, v}};
            };
            // The section is added before its quad, while the index count is still the quad's
            // first index. Sections and Materials must stay in step, since they are paired by
            // position when drawn.
            data.Sections.push_back({static_cast<uint32_t>(data.Indices.size()), 6});
            data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
            Materials.push_back(glyph.Picture);
            pen.x += glyph.Advance;
        }
    });
}

}
