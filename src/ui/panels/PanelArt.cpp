/*
 * Draws pictures with something to fall back on: Surface replaces a missing one with a bordered
 * panel, Icon tries a second path, and CloseButton lays a cross and an invisible button over a
 * Surface.
 */
#include "ui/panels/PanelArt.h"

#include "engine/graphics/Assets.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {

void PanelArt::Surface(Rect rect, std::string_view path, Color border, Color fallback) {
    if (const TexturePtr picture = Assets::LoadTexture(path))
        Gui::Picture(rect, picture);
    else
        Widgets::Panel(rect, fallback, border);
}

void PanelArt::Icon(Rect rect, std::string_view path, std::string_view substitute) {
    TexturePtr picture = Assets::LoadTexture(path);
    if (!picture && !substitute.empty()) picture = Assets::LoadTexture(substitute);
    Gui::Picture(rect, picture, {.fit = PictureFit::Fit});
}

bool PanelArt::CloseButton(Color trim) {
    constexpr Rect Cross{892, 23, 44, 44};
    Surface(Cross, Close, trim, {0.18f, 0.05f, 0.035f, 1});
    Theme::Text(Cross, "×", 26, true, trim, Align::Center, true);
    // The same rectangle as the picture, so the whole of it can be clicked.
    return Gui::InvisibleButton(Cross);
}

}
