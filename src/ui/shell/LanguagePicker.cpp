/*
 * Lets the player pick the interface's language, from a drop-down on the login screen or from a
 * tab of the settings page. Both draw their own frame and title, then share `Grid`, where pressing
 * a button selects that language at once. The caller of `Login` keeps the `open` flag.
 */
#include "ui/shell/LanguagePicker.h"

#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/SimplePanelTheme.h"

namespace Galeborne::UI {

void LanguagePicker::Login(bool& open) {
    constexpr Rect Panel{350, 78, 540, 292};
    const std::string caption = "LANGUAGE / DİL   " + Text::ToUpper(GameLocalization::Current());
    if (Theme::Button({350, 23, 230, 43}, caption, open, 14)) open = !open;
    if (!open) return;

    Theme::Frame(Panel);
    Theme::Text({370, 90, 500, 30}, "DİL SEÇİMİ", 18, true);
    Grid({370, 134, 500, 216});
    Gui::BlockPointer(Panel);
    if (Gui::TakeKey(Key::Escape)) open = false;
}

void LanguagePicker::Settings(const Rect& area) {
    const Rect inner = area.Inset(24, 0);
    Theme::Plate(area);
    Theme::Text(inner.Sub(0, 16, inner.width, 32), "DİL SEÇİMİ", 22, true);
    Theme::Text(inner.Sub(0, 53, inner.width, 30), "Dil değişikliği anında kaydedilir.", 14, false, Theme::Muted);
    Grid(inner.Sub(0, 104, inner.width, area.height - 128));
}

void LanguagePicker::Grid(const Rect& area) {
    constexpr float Gap = 10;
    // Two columns and four rows, filled row by row. The login area of 500 by 216 gives cells of
    // 245 by 46.5, so index 3 starts 255 right of and 56.5 below the corner.
    const Vec2 cell((area.width - Gap) / 2, (area.height - 3 * Gap) / 4);
    for (size_t i = 0; i < GameLocalization::Codes.size(); ++i) {
        const std::string_view code = GameLocalization::Codes[i];
        const Rect rect(area.Position() + (cell + Gap) * Vec2(i % 2, i / 2), cell);
        const std::string caption = fmt::format("{}   {}", Text::ToUpper(code), GameLocalization::Names[i]);
        if (Theme::Button(rect, caption, code == GameLocalization::Current(), 16)) GameLocalization::Select(code);
    }
}

}
