#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne {

/// The coverage of one character, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen to the bitmap's left edge, and from the baseline up to its top edge.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

/// A typeface. Metrics are fractions of the font size, so a text measures the same under any scale.
class Font {
public:
    explicit Font(std::string name) : name(std::move(name)) {}
    virtual ~Font() = default;

    const std::string& Name() const { return name; }
    virtual float Ascent() const = 0;
    virtual float LineHeight() const = 0;
    virtual float Advance(char32_t character, bool bold) const = 0;
    /// `shift` moves the shape right by a fraction of a pixel.
    virtual GlyphBitmap Rasterise(char32_t character, bool bold, float pixelSize, float shift) const = 0;

private:
    std::string name;
};

/// Fonts by resource path. They live as long as the process.
class Fonts {
public:
    static constexpr std::string_view DefaultPath = "UI/Fonts/Default";
    using Loader = std::function<std::unique_ptr<Font>(std::string_view path)>;

    /// Null when the resource is missing.
    static const Font* Load(std::string_view path);
    /// Without a loader this is an invisible font of even widths.
    static const Font& Default();
    static void SetLoader(Loader loader);
};

}
