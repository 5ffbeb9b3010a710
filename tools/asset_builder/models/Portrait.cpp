/*
 * Draws a sculpture into a small square picture on the CPU and packs it as PNG. RenderPortrait
 * lights and turns a copy of the model, fits it to a canvas three times as fine as the result, has
 * Canvas::Fill draw the triangles against a depth buffer, and averages blocks of samples into
 * pixels. AddHalo needs a finished picture, since it reads the alpha of each pixel to stay behind
 * the model. EncodePng turns the float channels into bytes.
 */
#include "asset_builder/models/Portrait.h"

#include <stb_image_write.h>

namespace Galeborne::Models {

namespace {

constexpr int Oversampling = 3;
constexpr float Margin = 0.04f;
/// As the viewer sees it: from the upper left and the front.
const Vec3 TowardsLight = glm::normalize(Vec3(-0.45f, 0.7f, -0.55f));
// Alpha is 1 here and 0 in the sunlight, so the summed light leaves a corner's alpha as it was.
constexpr Color Ambient{0.6f, 0.62f, 0.68f, 1};
constexpr Color Sunlight{0.58f, 0.53f, 0.43f, 0};

// Twice the signed area of the triangle; the sign tells on which side of the edge the point lies.
float EdgeArea(Vec3 from, Vec3 to, Vec2 point) {
    return (to.x - from.x) * (point.y - from.y) - (to.y - from.y) * (point.x - from.x);
}

/// A square of samples with a depth for each. Corners come in pixels, y downwards.
struct Canvas {
    explicit Canvas(int size)
        : size(size), colors(size_t(size) * size, Colors::Clear), depths(colors.size(), Math::Infinity) {}

    void Fill(const Corner& a, const Corner& b, const Corner& c) {
        const float area = EdgeArea(a.position, b.position, c.position);
        // Triangles facing away or seen edge on have no positive area. Dropping them also keeps
        // the division below from meeting zero.
        if (area <= 0) return;

        const Vec3 low = glm::max(glm::min(a.position, glm::min(b.position, c.position)), 0.0f);
        const Vec3 high = glm::min(glm::max(a.position, glm::max(b.position, c.position)), float(size - 1));
        for (int y = int(low.y); y <= int(high.y); ++y) {
            for (int x = int(low.x); x <= int(high.x); ++x) {
                const Vec2 sample = Vec2(x, y) + 0.5f;
                const Vec3 share =
                    Vec3(EdgeArea(b.position, c.position, sample), EdgeArea(c.position, a.position, sample),
                         EdgeArea(a.position, b.position, sample)) /
                    area;
                const float depth = glm::dot(share, Vec3(a.position.z, b.position.z, c.position.z));
                // A negative share puts the sample outside the triangle. The smaller depth is
                // nearer, and on a tie the triangle drawn first stays.
                if (std::min({share.x, share.y, share.z}) < 0 || depth >= depths[y * size + x]) continue;
                depths[y * size + x] = depth;
                colors[y * size + x] = a.color * share.x + b.color * share.y + c.color * share.z;
            }
        }
    }

    Color Average(int column, int row) const {
        Color sum = Colors::Clear;
        for (int y = row * Oversampling; y < (row + 1) * Oversampling; ++y)
            for (int x = column * Oversampling; x < (column + 1) * Oversampling; ++x) sum = sum + colors[y * size + x];
        // Dividing by the summed alpha keeps empty samples from darkening the rim: with three
        // opaque samples out of nine, the colour is the mean of those three and alpha is 1/3.
        return sum.a > 0 ? (sum * (1 / sum.a)).WithAlpha(sum.a / (Oversampling * Oversampling)) : sum;
    }

    // Must stay in this order: `depths` takes its length from `colors`, which therefore has to be
    // built first.
    int size;
    std::vector<Color> colors;
    std::vector<float> depths;
};

}

Picture RenderPortrait(const Sculpt& model, Quat view, Color tint, int size) {
    Sculpt seen = model;
    for (Corner& corner : seen.solid)
        corner.color =
            corner.color * (Ambient + Sunlight * std::max(0.0f, glm::dot(view * corner.normal, TowardsLight)));
    // The glowing corners join after the lighting, so they keep their full colour.
    seen.solid.insert(seen.solid.end(), seen.glowing.begin(), seen.glowing.end());
    seen.glowing.clear();
    for (Corner& corner : seen.solid) corner.position = view * corner.position;

    Canvas canvas(size * Oversampling);
    const Bounds bounds = seen.Extent();
    // Measured on the turned model. For a size of 100 the canvas is 300 wide and the model's
    // longer side covers 276, which leaves 12 at either edge.
    const float scale = float(canvas.size) * (1 - 2 * Margin) / std::max(bounds.Size().x, bounds.Size().y);
    for (Corner& corner : seen.solid) {
        // y is negated because rows count downwards. Depth gets no scale and the same shift
        // everywhere, so the order of near and far holds.
        corner.position = (corner.position - bounds.Center()) * Vec3(scale, -scale, 1) + float(canvas.size) / 2;
        corner.color = corner.color * tint;
    }
    for (size_t i = 0; i < seen.solid.size(); i += 3) canvas.Fill(seen.solid[i], seen.solid[i + 1], seen.solid[i + 2]);

    Picture picture{size, {}};
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) picture.pixels.push_back(canvas.Average(column, row));
    return picture;
}

void AddHalo(Picture& picture, Color light) {
    for (int i = 0; Color & pixel : picture.pixels) {
        const Vec2 place = (Vec2(i % picture.size, i / picture.size) + 0.5f) / float(picture.size);
        // Full strength, `light.a`, at the centre and nothing from half the width outwards. The
        // last factor lets it show just where the model doesn't cover: behind a pixel of alpha 0.5
        // a halo of 0.6 counts 0.3, for a total alpha of 0.8.
        const float halo = Math::SmoothStep(light.a, 0, 4 * Math::SquaredLength(place - 0.5f)) * (1 - pixel.a);
        const float alpha = pixel.a + halo;
        // Where both are empty, the share is set to 1 to avoid dividing zero by zero.
        pixel = Math::Lerp(pixel, light, alpha > 0 ? halo / alpha : 1).WithAlpha(alpha);
        ++i;
    }
}

std::string Picture::EncodePng() const {
    std::vector<uint8_t> bytes;
    for (const Color& pixel : pixels)
        for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a})
            bytes.push_back(uint8_t(Math::RoundToInt(Math::Clamp01(channel) * 255)));

    std::string png;
    // A lambda without captures converts to the plain function pointer that stb takes; the string
    // travels through the context pointer instead.
    const auto append = [](void* target, void* data, int count) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), count);
    };
    stbi_write_png_to_func(append, &png, size, size, 4, bytes.data(), size * 4);
    return png;
}

}
