#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The wood, brass and light that make a flat fill look like a ship's fitting. None of it takes input.
class Trim {
public:
    static constexpr Color Brass = Color::Hex(0xc79a48);
    static constexpr Color DarkBrass = Color::Hex(0x7d5f2c);
    static constexpr Color Daylight{0.45f, 0.72f, 1};
    static constexpr float RailWidth = 8;
    /// How far the rail of a panel at least `SmallPanel` high, corners included, reaches outside its rectangle.
    static constexpr float RailReach = RailWidth + 1.5f;
    static constexpr float SmallPanel = 300;

    /// A wooden rail with brass corners, laid around the rectangle so that it takes no room from the contents.
    static void Rail(const Rect& rect);
    /// A strip of dark wood with a brass line under it, as a ground for a title.
    static void Plank(const Rect& rect);
    /// Light from above on a raised face; faint enough to lie over the face's text.
    static void Sheen(const Rect& rect, Color light = Daylight);
};

}
