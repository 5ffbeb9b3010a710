#pragma once

#include "engine/graphics/Texture.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "support/EngineTest.h"

#include <set>

namespace Galeborne::Testing {

/// An engine whose frames also run the GUI: in Turkish, with the real fonts, on a screen of 1280 x 720.
/// Points are screen pixels from the top left. Each action runs the frames that it needs, and one more to paint.
class GuiTest : public EngineTest {
protected:
    explicit GuiTest(EngineOptions options = {}, const StartupHooks& hooks = {});
    ~GuiTest() override;

    /// Adds a component whose GUI callback is `pass`.
    void Draw(std::function<void()> pass);

    void MoveTo(Vec2 point);
    void Click(Vec2 point, MouseButton button = MouseButton::Left);
    /// Clicks the frontmost drawn text that equals `text`; the test fails when there is none.
    void Click(std::string_view text);
    void Drag(Vec2 from, Vec2 to);
    /// Positive upward.
    void Wheel(Vec2 point, float notches);
    void Press(Key key, Key modifier = Key::None);
    void Type(std::string_view text);

    /// The frontmost text of the last frame that equals `text` and is not clipped away; null when there is none.
    static const DrawnText* Find(std::string_view text);
    /// Some visible text holds the piece.
    static bool Shows(std::string_view piece);
    /// The texts of the last frame that need more room than their rectangle has.
    /// The texts of the last frame that have the fault.
    static std::vector<std::string> TextsWhere(const std::function<bool(const DrawnText&)>& fault);
    static std::vector<std::string> OverflowingTexts();
    /// The texts of the last frame that had a word too long for a line, and broken in two.
    static std::vector<std::string> TextsWithBrokenWords();
    /// Where the last frame drew that picture, once for each time it drew it.
    static std::vector<Rect> DrawnPictures(const TexturePtr& picture);
    /// The texts of the last frame that were set smaller than the layout's smallest text.
    static std::vector<std::string> TextsBelowTheSmallestSize();

    /// In another language than Turkish: every text so far that was translated and had no row.
    std::set<std::string> untranslated;
    /// While false, frames run without their GUI pass.
    bool painting = true;
    /// While false, frames run their GUI passes but draw nothing, and what the last drawn frame drew stays.
    bool seen = true;
};

}
