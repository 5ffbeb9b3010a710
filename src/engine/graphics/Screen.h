#pragma once

#include "engine/core/Rect.h"

#include <optional>

namespace Galeborne {

/// The size of the window's drawing area, in pixels. It reads 1280 x 720 in a process without a window.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static Vec2 Size() { return {width, height}; }
    static Rect Area() { return {0, 0, width, height}; }
    /// The part that no notch or rounded corner covers; its origin is bottom left.
    static Rect SafeArea();

    /// Called by the window, and by tests. Without a safe area the whole screen is safe.
    static void SetSize(int newWidth, int newHeight, std::optional<Rect> newSafeArea = std::nullopt);

private:
    static inline int width = 1280;
    static inline int height = 720;
    static inline std::optional<Rect> safeArea;
};

}
