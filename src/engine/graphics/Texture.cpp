/*
 * Keeps a picture's pixels in memory and calls Touch when they or the sampling settings change.
 * Ordinary textures own zeroed bytes, while targets own none, and Holds keeps SetPixel and Pixel
 * away from the bytes a target lacks.
 */
#include "engine/graphics/Texture.h"

#include "engine/core/Math.h"

#include <bit>
#include <stdexcept>

namespace Galeborne {

namespace {

size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

// Clamping comes first, so that 1.2 becomes 255 and does not wrap round in the cast; 0.5 becomes
// 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Math::Clamp01(channel) * 255));
}

}

TexturePtr Texture::Create(int width, int height, TextureFormat format) {
    return Create({.Width = width, .Height = height, .Format = format});
}

TexturePtr Texture::Create(const TextureLayout& layout) {
    return std::make_shared<Texture>(layout, false);
}

TexturePtr Texture::CreateTarget(int width, int height) {
    return CreateTarget({.Width = width, .Height = height});
}

TexturePtr Texture::CreateTarget(const TextureLayout& layout) {
    return std::make_shared<Texture>(layout, true);
}

TexturePtr Texture::Solid(const Color& color) {
    TexturePtr texture = Create({.Filter = TextureFilter::Point});
    texture->SetPixel(0, 0, color);
    return texture;
}

// Made on first use and then shared, so a change to it shows wherever it is used.
const TexturePtr& Texture::White() {
    static const TexturePtr white = Solid(Colors::White);
    return white;
}

Texture::Texture(const TextureLayout& layout, bool target) : layout(layout), target(target) {
    if (layout.Width < 1 || layout.Height < 1 || layout.Layers < 1) throw std::invalid_argument("an empty texture");
    // A target leaves before the format check and the allocation, which is why it may hold floats.
    if (target) return;
    if (layout.Format != TextureFormat::Rgba8 && layout.Format != TextureFormat::Alpha8)
        throw std::invalid_argument("only a target texture can hold floats");
    bytes.resize(BytesPerPixel(layout.Format) * layout.Width * layout.Height * layout.Layers);
}

// Counts the halvings of the longer side down to 1: 256 gives 9 levels, and 100 gives 7 (100, 50,
// 25, 12, 6, 3, 1).
int Texture::MipCount() const {
    const auto side = static_cast<unsigned>(std::max(layout.Width, layout.Height));
    return layout.Mipmaps ? static_cast<int>(std::bit_width(side)) : 1;
}

void Texture::SetFilter(TextureFilter filter) {
    layout.Filter = filter;
    Touch();
}

void Texture::SetWrap(TextureWrap wrap) {
    layout.Wrap = wrap;
    Touch();
}

// Writes to the first layer. Alpha8 stores the alpha and drops the colour, which Pixel then reads
// back as white.
void Texture::SetPixel(int x, int y, const Color& color) {
    if (!Holds(x, y)) return;
    uint8_t* pixel = &EditBytes()[BytesPerPixel(layout.Format) * (y * layout.Width + x)];
    if (layout.Format == TextureFormat::Rgba8)
        for (const float channel : {color.r, color.g, color.b}) *pixel++ = ToByte(channel);
    *pixel = ToByte(color.a);
}

Color Texture::Pixel(int x, int y) const {
    if (!Holds(x, y)) return Colors::Clear;
    const uint8_t* pixel = &bytes[BytesPerPixel(layout.Format) * (y * layout.Width + x)];
    if (layout.Format == TextureFormat::Alpha8) return Color::Bytes(255, 255, 255, pixel[0]);
    return Color::Bytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

// Touch runs when the span is handed out, not when it is written to, so later writes through a
// kept span go unannounced.
std::span<uint8_t> Texture::EditBytes() {
    Touch();
    return bytes;
}

bool Texture::Holds(int x, int y) const {
    return !target && x >= 0 && y >= 0 && x < layout.Width && y < layout.Height;
}

}
