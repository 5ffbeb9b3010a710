#pragma once

#include "asset_builder/models/Sculpt.h"

#include <string>

namespace Galeborne::Models {

/// Rows from the top, with straight alpha.
struct Picture {
    int size = 0;
    std::vector<Color> pixels;

    [[nodiscard]] std::string EncodePng() const;
};

/// Draws the model, turned by `view` and multiplied by `tint`, so that it fills a transparent square.
Picture RenderPortrait(const Sculpt& model, Quat view, Color tint, int size);

/// Puts a soft light behind the picture, so that a dark ship shows on a dark card.
void AddHalo(Picture& picture, Color light);

}
