#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Galeborne {

/// Like `Gui::Fill`, shading from one colour at the top edge to another at the bottom. For upright spaces only.
void GuiGradient(const Rect& rect, Color top, Color bottom);

}
