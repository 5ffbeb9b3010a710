#pragma once

namespace Galeborne {

/// Real fonts, read from the resources. Needs no window.
class FreeTypeFont {
public:
    /// From now on `Fonts` loads "<path>.ttf" or ".otf". A face "<path>-Bold" serves bold text, and the face
    /// "UI/Fonts/Symbols" the characters that a font lacks.
    static void Install();
};

}
