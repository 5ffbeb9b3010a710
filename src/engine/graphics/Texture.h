#pragma once

#include "engine/core/Color.h"
#include "engine/graphics/DeviceObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Galeborne {

enum class TextureFormat {
    Rgba8,
    /// One byte of coverage a pixel, drawn as white with that alpha (glyph atlases).
    Alpha8,
    /// Device-only, as is R32Float.
    Rgba16Float,
    R32Float,
};

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

struct TextureLayout {
    int Width = 1;
    int Height = 1;
    /// More than one makes an array texture.
    int Layers = 1;
    TextureFormat Format = TextureFormat::Rgba8;
    TextureFilter Filter = TextureFilter::Bilinear;
    TextureWrap Wrap = TextureWrap::Clamp;
    bool Mipmaps = false;

    bool operator==(const TextureLayout&) const = default;
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture with straight (not premultiplied) alpha. Row 0 and v = 0 are at the bottom.
/// Changed pixels reach the device by themselves, the next time the texture is drawn.
class Texture final : public DeviceResource {
public:
    /// Transparent black, bilinear and clamped.
    static TexturePtr Create(int width, int height, TextureFormat format = TextureFormat::Rgba8);
    static TexturePtr Create(const TextureLayout& layout);
    /// Has no pixels in memory: a camera or a render pass fills it.
    static TexturePtr CreateTarget(int width, int height);
    static TexturePtr CreateTarget(const TextureLayout& layout);
    /// One pixel of the colour.
    static TexturePtr Solid(const Color& color);
    static const TexturePtr& White();

    Texture(const TextureLayout& layout, bool target);

    int Width() const { return layout.Width; }
    int Height() const { return layout.Height; }
    const TextureLayout& Layout() const { return layout; }
    int MipCount() const;
    bool IsTarget() const { return target; }

    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    /// Coordinates outside the picture are ignored, and read as transparent.
    void SetPixel(int x, int y, const Color& color);
    Color Pixel(int x, int y) const;

    /// Rows from the bottom, layer after layer; 4 bytes a pixel, or 1 for Alpha8.
    std::span<const uint8_t> Bytes() const { return bytes; }
    /// As Bytes, for writing; ask again for each batch of changes.
    std::span<uint8_t> EditBytes();

    std::string Name;

private:
    bool Holds(int x, int y) const;

    TextureLayout layout;
    bool target;
    std::vector<uint8_t> bytes;
};

}
