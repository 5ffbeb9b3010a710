/*
 * Loads the login fonts and paints headings letter by letter, which is how they get their spacing.
 * `Heading` translates the text, has `Measure` lay it out at ever smaller sizes until it fits or
 * reaches the smallest, then paints the result three times with `Pass`: shadow, edge and face.
 */
#include "ui/shell/LoginTypography.h"

#include "engine/gui/Font.h"
#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"

#include <unordered_map>

namespace Galeborne::UI {
namespace {

constexpr size_t RunLimit = 256;
constexpr int SmallestHeading = 10;
constexpr float HeadingMargin = 12;

std::unordered_map<std::string, LoginTypography::Run> runs;

}

const Font* LoginTypography::Decorative() {
    return Fonts::Load("UI/Fonts/Login/CinzelDecorative-Bold");
}
const Font* LoginTypography::Roman() {
    return Fonts::Load("UI/Fonts/Login/Cinzel-Regular");
}
const Font* LoginTypography::Body() {
    return Fonts::Load("UI/Fonts/Login/Inter-Regular");
}
const Font* LoginTypography::Semibold() {
    return Fonts::Load("UI/Fonts/Login/Inter-SemiBold");
}

const LoginTypography::Run& LoginTypography::Measure(std::string_view text, const GuiStyle& source, int size,
                                                     float tracking) {
    // Colour is no part of the key: a cached run may carry another caller's colour, which is why
    // `Pass` sets its own.
    std::string key = fmt::format("{}|{}|{}|{}", source.font ? source.font->Name() : "default", size, tracking, text);
    if (const auto found = runs.find(key); found != runs.end()) return found->second;

    Run run{Text::Graphemes(text), {}, source.Sized(size).Aligned(Align::Left).Padded(0).Wrapped(false).Clipped(false)};
    for (const std::string& glyph : run.Glyphs) {
        // Spacing goes between letters, not after the last: three letters of 10 with a tracking of
        // 2 make 34.
        if (!run.Widths.empty()) run.Width += tracking;
        run.Width += run.Widths.emplace_back(Gui::Measure(glyph, run.Style).x);
    }
    // Emptying the whole cache is what ends the life of references returned earlier.
    if (runs.size() >= RunLimit) runs.clear();
    return runs.emplace(std::move(key), std::move(run)).first->second;
}

void LoginTypography::Heading(const Rect& rect, std::string_view text, const GuiStyle& style, float tracking,
                              bool hover) {
    if (!Gui::IsPainting()) return;
    const std::string translated = GameLocalization::Translate(text);
    const float room = rect.width - HeadingMargin;
    int size = style.size;
    const Run* run = &Measure(translated, style, size, tracking);
    while (run->Width > room && size > SmallestHeading) {
        // Room 188, size 30 and width 300 give 18. The tracking does not shrink along, so one step
        // may not be enough; `size - 1` makes sure that each round gets smaller.
        size = std::clamp(Math::FloorToInt(room * float(size) / run->Width), SmallestHeading, size - 1);
        run = &Measure(translated, style, size, tracking);
    }

    const GuiGroup group(rect);
    // A start of 1 keeps the edge pass, shifted left by 0.65, inside the group.
    const float x = style.align == Align::Center ? (rect.width - run->Width) / 2 : 1;
    Pass(*run, {x + 1.2f, 1.6f}, rect.height, {0.025f, 0.014f, 0.007f, 0.95f}, tracking);
    Pass(*run, {x - 0.65f, -0.65f}, rect.height, {0.48f, 0.29f, 0.08f, 0.85f}, tracking);
    Pass(*run, {x, 0}, rect.height, hover ? Color{1, 0.94f, 0.72f, 1} : style.Look(ControlState::Normal).text,
         tracking);
}

void LoginTypography::Pass(const Run& run, Vec2 origin, float height, Color color, float tracking) {
    const GuiStyle style = run.Style.Colored(color);
    for (size_t i = 0; i < run.Glyphs.size(); ++i) {
        Gui::Label({origin, {run.Widths[i], height}}, run.Glyphs[i], style);
        origin.x += run.Widths[i] + tracking;
    }
}

}
