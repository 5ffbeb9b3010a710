#include "engine/graphics/Screen.h"

namespace Galeborne {

Rect Screen::SafeArea() {
    return safeArea.value_or(Rect(0, 0, width, height));
}

void Screen::SetSize(int newWidth, int newHeight, std::optional<Rect> newSafeArea) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    safeArea = newSafeArea;
}

}
