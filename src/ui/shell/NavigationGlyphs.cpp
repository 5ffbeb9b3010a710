/*
 * Draws the icons from straight strokes and filled boxes, laid out in a 32 by 32 square that `Pen`
 * scales into the wanted rectangle. `Draw` and `Coin` choose a glyph number and a tint and pass
 * them to `DrawGlyph`, which keeps a recording for a glyph, rectangle and tint in the shared
 * `drawn` list. Both do nothing outside a painting pass.
 */
#include "ui/shell/NavigationGlyphs.h"

#include "engine/gui/Gui.h"
#include "engine/gui/GuiRecording.h"

#include <vector>

namespace Galeborne::UI {
namespace {

/// Every glyph is drawn in a square of this side.
constexpr float GlyphSize = 32;
constexpr Vec2 Middle{16, 16};

// Angle 0 points right and, as y grows downwards, -Pi / 2 points up: radius 14 about the middle
// then gives (16, 2).
Vec2 Around(Vec2 centre, float radius, float radians) {
    return centre + radius * Vec2(std::cos(radians), std::sin(radians));
}

/// Draws in glyph space, scaled into a rectangle, for as long as it lives.
class Pen {
public:
    // Scales first, then moves: in a 64 by 64 rectangle at (100, 50) the glyph's middle lands at
    // (132, 82). Width and height scale separately, so a rectangle that is not square stretches
    // the glyph.
    Pen(const Rect& rect, Color color)
        : scope(GuiTransform::Translation(rect.x, rect.y) *
                GuiTransform::Scaling(rect.width / GlyphSize, rect.height / GlyphSize)),
          color(color) {}

    void Box(const Rect& rect) const { Gui::Fill(rect, color); }

    // Turns the x axis along the line and fills a bar 2 units thick. From (16, 3) to (16, 23) the
    // bar is 21 long and covers x 15 to 17 and y 2.5 to 23.5.
    void Line(Vec2 from, Vec2 to) const {
        const Vec2 along = Math::Normalized(to - from);
        const GuiScope segment(GuiTransform{along, {-along.y, along.x}, from});
        // Half a unit past each end closes the joints between segments.
        Gui::Fill({-0.5f, -1, glm::distance(from, to) + 1, 2}, color, 0.5f);
    }

    // Needs at least one point. It joins neighbours only, so a closed shape has to repeat its
    // first point at the end.
    void Path(std::initializer_list<Vec2> points) const {
        for (const Vec2* point = points.begin(); point + 1 != points.end(); ++point) Line(point[0], point[1]);
    }

    // Sixteen chords of 22.5 degrees; the last ends a full turn on, where the first began.
    void Ring(Vec2 centre, float radius) const {
        constexpr float Step = Math::Pi / 8;
        for (int k = 0; k < 16; ++k)
            Line(Around(centre, radius, float(k) * Step), Around(centre, radius, float(k + 1) * Step));
    }

    void Star() const {
        // Even points are tips at radius 14, odd ones notches at radius 6, 36 degrees apart from
        // the top. Point 10 falls on point 0 and closes the outline.
        const auto point = [](int i) { return Around(Middle, i % 2 ? 6 : 14, float(i) * Math::Pi / 5 - Math::Pi / 2); };
        for (int i = 0; i < 10; ++i) Line(point(i), point(i + 1));
    }

private:
    GuiScope scope;
    Color color;
};

void Menu(const Pen& pen) {
    // Rows lie 9 units apart: for -2 the bar covers y 6 to 8 and the block at its left end y 4 to
    // 10.
    for (const int y : {-2, 7, 16}) {
        pen.Box({5, y + 8, 22, 2});
        pen.Box({5, y + 6, 3, 6});
    }
}

void Ship(const Pen& pen) {
    pen.Path({{3, 23}, {9, 29}, {25, 29}, {30, 23}, {3, 23}});
    pen.Line({16, 3}, {16, 23});
    pen.Path({{16, 5}, {5, 20}, {16, 20}});
    pen.Path({{19, 7}, {28, 20}, {19, 20}, {19, 7}});
}

void Wealth(const Pen& pen) {
    pen.Ring({11, 13}, 8);
    pen.Ring({22, 22}, 8);
    pen.Line({11, 8}, {11, 18});
    pen.Line({19, 22}, {25, 22});
}

void Scroll(const Pen& pen) {
    pen.Path({{26, 5}, {8, 5}, {8, 26}, {24, 26}, {24, 8}});
    pen.Ring({6, 6}, 3);
    pen.Line({12, 12}, {20, 12});
    pen.Line({12, 17}, {20, 17});
    pen.Line({12, 22}, {18, 22});
}

void Map(const Pen& pen) {
    pen.Path({{3, 8}, {11, 4}, {21, 8}, {29, 4}, {29, 25}, {21, 29}, {11, 25}, {3, 29}, {3, 8}});
    pen.Line({11, 4}, {11, 25});
    pen.Line({21, 8}, {21, 29});
    pen.Line({14, 13}, {18, 18});
    pen.Line({18, 13}, {14, 18});
}

void Chest(const Pen& pen) {
    pen.Path({{5, 12}, {27, 12}, {27, 27}, {5, 27}, {5, 12}});
    pen.Path({{9, 12}, {9, 6}, {23, 6}, {23, 12}});
    pen.Line({5, 19}, {27, 19});
    pen.Box({14, 17, 4, 6});
}

void Calendar(const Pen& pen) {
    pen.Path({{5, 7}, {27, 7}, {27, 28}, {5, 28}, {5, 7}});
    pen.Line({5, 13}, {27, 13});
    pen.Line({11, 3}, {11, 10});
    pen.Line({21, 3}, {21, 10});
    pen.Box({10, 18, 4, 4});
    pen.Box({19, 18, 4, 4});
}

void Trophy(const Pen& pen) {
    pen.Star();
    pen.Line({5, 28}, {27, 28});
}

void Wheel(const Pen& pen) {
    pen.Ring(Middle, 9);
    pen.Ring(Middle, 3);
    // The spokes start at 10, where the outer edge of the ring's stroke ends.
    for (int k = 0; k < 8; ++k)
        pen.Line(Around(Middle, 10, float(k) * Math::Pi / 4), Around(Middle, 14, float(k) * Math::Pi / 4));
}

void Door(const Pen& pen) {
    pen.Path({{16, 4}, {5, 4}, {5, 28}, {16, 28}, {16, 23}});
    pen.Line({12, 16}, {29, 16});
    pen.Path({{23, 10}, {29, 16}, {23, 22}});
}

void Coin(const Pen& pen, bool pearl) {
    pen.Ring(Middle, 12);
    pen.Ring(Middle, 8);
    if (pearl)
        pen.Box({10, 9, 4, 4});
    else
        pen.Line({16, 10}, {16, 22});
}

/// By `CaptainNavigation`.
constexpr std::array Glyphs = {Menu, Ship, Wealth, Scroll, Map, Chest, Calendar, Trophy, Wheel, Door};
// The numbers after the table, 10 and 11, stand for the coins, whose function takes a second
// argument and so cannot be in the table.
constexpr size_t GoldCoin = Glyphs.size(), Pearl = GoldCoin + 1;

/// A glyph as it was drawn last, at one place in one colour.
struct Drawn {
    size_t glyph;
    Rect rect;
    Color tint;
    GuiRecording recording;
};

/// The screens draw a few dozen glyphs in every frame, at the same places.
constexpr size_t KeptGlyphs = 64;
// In order of insertion; finding a glyph again does not move it back.
std::vector<Drawn> drawn;

void DrawGlyph(size_t glyph, const Rect& rect, Color tint) {
    const auto same = [&](const Drawn& earlier) {
        return earlier.glyph == glyph && earlier.rect == rect && earlier.tint == tint;
    };
    // The match is exact, so a glyph that moves or changes its tint gets a new entry each time and
    // may push out an older one.
    auto found = std::ranges::find_if(drawn, same);
    if (found == drawn.end()) {
        // Makes room before the insertion, so the list never grows past 64. The iterator is taken
        // from `insert`, since both calls may invalidate earlier ones.
        if (drawn.size() == KeptGlyphs) drawn.erase(drawn.begin());
        found = drawn.insert(drawn.end(), {glyph, rect, tint, {}});
    }
    found->recording.Draw([&] {
        const Pen pen(rect, tint);
        if (glyph < Glyphs.size())
            Glyphs[glyph](pen);
        else
            Coin(pen, glyph == Pearl);
    });
}

}

void NavigationGlyphs::Draw(const Rect& rect, CaptainNavigation action, Color tint) {
    const auto index = static_cast<size_t>(action);
    // A negative action turns into a huge index, so this one comparison rejects both ends and
    // keeps the coins' numbers out of reach.
    if (Gui::IsPainting() && index < Glyphs.size()) DrawGlyph(index, rect, tint);
}

void NavigationGlyphs::Coin(const Rect& rect, bool pearl) {
    if (Gui::IsPainting())
        DrawGlyph(pearl ? Pearl : GoldCoin, rect, pearl ? Color{0.75f, 0.86f, 0.9f, 1} : Color{0.94f, 0.69f, 0.25f, 1});
}

}
