/*
 * Keeps the size at 1 x 1 or more; a resize without a safe area drops the earlier one.
 */
#include "engine/graphics/Screen.h"

namespace Galeborne {

Rect Screen::SafeArea() {
    return safeArea.value_or(Area());
}

void Screen::SetSize(int newWidth, int newHeight, std::optional<Rect> newSafeArea) {
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    safeArea = newSafeArea;
}

}
