/*
 * Drives interface components with simulated pointer, key and touch input, then checks the
 * variables they changed and the list of what was drawn. A component is a callback given to Draw,
 * which runs again in later frames and for each event, so it reports through variables captured by
 * reference. The text field tests share one fixture whose fields write into its members, and a
 * derived fixture repeats it in mobile mode for the on-screen keys. The layout tests need no
 * running interface and check line widths and glyphs directly.
 */
#include "support/GuiTest.h"

#include "engine/gui/Gui.h"
#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiRecording.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/gui/TextLayout.h"
#include "engine/input/ScreenKeyboard.h"

namespace Galeborne {
namespace {

using GuiPasses = Testing::GuiTest;
constexpr Rect Target{100, 100, 200, 40};

// A lower depth is nearer to the viewer, so the component at -5 gets the event before the one at
// 0. Of two controls on the same rectangle, the one called first wins.
TEST_F(GuiPasses, TheFrontComponentAndItsFirstControlTakeTheClick) {
    std::string clicks;
    bool backSawRawRelease = false;
    Draw([&] {
        const GuiScope scope;
        Gui::SetDepth(-5);
        Gui::Fill(Target, Colors::White);
        if (Gui::InvisibleButton(Target)) clicks += "first";
        if (Gui::InvisibleButton(Target)) clicks += "second";
    });
    Draw([&] {
        if (Gui::Button(Target, "")) clicks += "back";
        // A used event keeps its raw type, so a component behind can still learn that the button
        // was released. The callback runs for many events, hence the |= that remembers a single
        // match.
        backSawRawRelease |= Gui::Event().type == GuiEventType::Used && Gui::Event().rawType == GuiEventType::MouseUp;
    });
    Click(Target.Center());
    EXPECT_EQ(clicks, "first");
    EXPECT_TRUE(backSawRawRelease);
    // Batches are listed from back to front, so that the nearest is painted last.
    EXPECT_EQ(GuiSystem::DrawList().batches.front().depth, 0);
    EXPECT_EQ(GuiSystem::DrawList().batches.back().depth, -5);
}

// While frames are unseen, input is still handled but nothing is painted, so the front component
// has to be found by other means than a fresh drawing. Both ways of having painted are tried, a
// recording first and then a lone text.
TEST_F(GuiPasses, AnUnseenFrameDecidesAsASeenOneAndKeepsTheLastDrawing) {
    std::string clicks, label = "bir";
    GuiRecording icon;
    bool textAlone = false;
    Draw([&] {
        const GuiScope scope;
        Gui::SetDepth(-5);
        // The front is what was painted nearest: here an icon that a recording keeps, or else a text alone.
        if (textAlone)
            GuiContext::Get().PaintText(Target, "ön", Skin::None, Colors::White);
        else
            icon.Draw([] { Gui::Fill(Target, Colors::White, 4); });
        if (Gui::TakeKey(Key::Space)) clicks += "front";
    });
    Draw([&] {
        Gui::Label({0, 0, 100, 20}, label);
        if (Gui::TakeKey(Key::Space)) clicks += "back";
    });
    // This is a copy, to be compared with the list after the unseen frames.
    const std::vector<uint32_t> drawn = GuiSystem::DrawList().indices;
    seen = false;
    label = "iki";
    RunFor(0.2);
    Press(Key::Space);
    textAlone = true;
    RunFor(0.2);
    Press(Key::Space);
    EXPECT_EQ(clicks, "frontfront") << "the front was found again without drawing";
    EXPECT_EQ(GuiSystem::DrawList().indices, drawn);
    EXPECT_TRUE(Shows("bir") && !Shows("iki"));
    seen = true;
    RunFrame();
    EXPECT_TRUE(Shows("iki"));
}

// Every gesture before the first check must fail to click: released elsewhere, pressed elsewhere,
// the wrong button, and a disabled control.
TEST_F(GuiPasses, AButtonNeedsPressAndReleaseOnItWhileEnabled) {
    int clicks = 0;
    bool enabled = true;
    Draw([&] {
        const GuiEnabledIf scope(enabled);
        clicks += Gui::Button(Target, "Go");
    });
    Drag(Target.Center(), {10, 10});
    Drag({10, 10}, Target.Center());
    Click(Target.Center(), MouseButton::Right);
    enabled = false;
    Click("Go");
    enabled = true;
    // The pointer still rests on the button. ReleaseAll lets go of what is held without completing
    // a click, and the control must not stay hot afterwards.
    InputFeed::MouseDown(MouseButton::Left);
    RunFrame();
    InputFeed::ReleaseAll();
    RunFrame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Gui::HotControl(), 0);

    InputFeed::MouseDown(MouseButton::Left);
    InputFeed::MouseUp(MouseButton::Left);
    RunFrame();
    EXPECT_EQ(clicks, 1) << "a click within one frame";
}

// The inner group starts at 10 + 20 = 30 across and 10 down, which the transform puts at 160, 90
// on screen. The click at 170, 110 is therefore 10 / 2 and 20 / 4 units in, which is 5, 5. The
// second click is inside the inner group, but the outer one ends at 100 + 2 * 60 = 220.
TEST_F(GuiPasses, GroupsClipThePointerUnderAnyTransform) {
    std::vector<Vec2> hits;
    Draw([&] {
        Gui::SetTransform(GuiTransform::Translation(100, 50) * GuiTransform::Scaling(2, 4));
        const GuiGroup outer({10, 10, 50, 50});
        const GuiGroup inner({20, 0, 100, 100});
        if (Gui::InvisibleButton({0, 0, 100, 100})) hits.push_back(Gui::Pointer());
    });
    Click({170, 110});
    Click({230, 110});
    EXPECT_EQ(hits, std::vector{Vec2(5, 5)});
}

TEST_F(GuiPasses, AThrowingComponentLeavesTheNextOneCleanState) {
    bool fails = false;
    Draw([&] {
        Gui::SetTransform(GuiTransform::Scaling(3, 3));
        Gui::SetEnabled(false);
        if (fails) throw std::runtime_error("broken window");
    });
    Draw([] { Gui::Label(Target, "After"); });
    // The failure is switched on only after both components are drawing, so exactly one exception
    // is expected from one frame. Leaked state would show as a rectangle three times too large and
    // a disabled label.
    fails = true;
    RunFrame();
    EXPECT_EQ(TakeExceptions().size(), 1U);
    ASSERT_TRUE(Find("After"));
    EXPECT_EQ(Find("After")->rect, Target);
    EXPECT_TRUE(Find("After")->enabled);
}

// The content is 400 high in a view of 100, so the offset runs from 0 to 300. Nine wheel steps
// back stop at 0, and dragging the bar far past its end stops at 300.
TEST_F(GuiPasses, ScrollViewFollowsWheelBarAndFinger) {
    Vec2 scroll;
    int clicks = 0;
    Draw([&] {
        const GuiScrollView view({0, 0, 200, 100}, scroll, {180, 400});
        clicks += Gui::InvisibleButton({0, 0, 180, 400});
    });
    Wheel({50, 50}, -1);
    EXPECT_GT(scroll.y, 0);
    Wheel({50, 50}, 9);
    EXPECT_EQ(scroll.y, 0);
    Drag({195, 5}, {400, 500});
    EXPECT_EQ(scroll.y, 300);
    // A finger drags the content itself: 60 units down lower the offset from 300 to 240. The
    // button under the finger must not take this for a click, while a tap without movement must
    // still press it.
    InputFeed::SetMouseIsFinger(true);
    Drag({50, 20}, {50, 80});
    EXPECT_NEAR(scroll.y, 240, 0.01);
    EXPECT_EQ(clicks, 0) << "a swipe presses nothing";
    Click({50, 50});
    EXPECT_EQ(clicks, 1);
}

// The first drag starts 100 units below the window's top, outside the strip of 20, and moves
// nothing. The second starts 10 below it and shifts the window by 300, 20.
TEST_F(GuiPasses, AWindowIsDraggedByItsStripOnly) {
    Rect window{100, 100, 200, 200};
    Draw([&] { window = Gui::Window(window, {0, 0, 200, 20}, [] {}); });
    Drag({150, 200}, {400, 400});
    Drag({150, 110}, {450, 130});
    EXPECT_EQ(window, Rect(400, 120, 200, 200));
}

TEST_F(GuiPasses, ATooltipShowsAfterARest) {
    Draw([] { Gui::Tooltip(Target, "Hint"); });
    MoveTo(Target.Center());
    EXPECT_FALSE(Shows("Hint"));
    RunFor(0.6);
    EXPECT_TRUE(Shows("Hint"));
    MoveTo({0, 0});
    EXPECT_FALSE(Shows("Hint"));
}

// A line one unit high becomes 0.4 of a pixel at this scale, but it must still be drawn exactly
// one pixel high.
TEST_F(GuiPasses, HairlinesSurviveASmallScale) {
    Draw([] {
        Gui::SetTransform(GuiTransform::Placed(0.3f, 0.3f, 0.4f));
        Gui::Fill({0, 20, 100, 1}, Colors::White);
    });
    const auto& vertices = GuiSystem::DrawList().vertices;
    ASSERT_EQ(vertices.size(), 4U);
    EXPECT_EQ(vertices[2].position.y - vertices[0].position.y, 1);
}

// Size is judged after the transform: 32 at half scale counts as 16 and passes, while 30 counts as
// 15 and is reported. A limit of 0 turns the check off, so even the text of 8 passes.
TEST_F(GuiPasses, ATextIsBelowTheSmallestSizeAsTheScreenSeesIt) {
    Draw([] {
        Gui::SetSmallestText(16);
        Gui::Label({0, 0, 200, 40}, "whole", Skin::Label.Sized(16));
        Gui::Label({0, 40, 200, 40}, "small", Skin::Label.Sized(15));
        Gui::SetTransform(GuiTransform::Placed(0, 100, 0.5f));
        Gui::Label({0, 0, 400, 80}, "halved", Skin::Label.Sized(32));
        Gui::Label({0, 80, 400, 80}, "halved and small", Skin::Label.Sized(30));
        Gui::SetSmallestText(0);
        Gui::Label({0, 160, 400, 80}, "anywhere", Skin::Label.Sized(8));
    });
    EXPECT_EQ(TextsBelowTheSmallestSize(), (std::vector<std::string>{"small", "halved and small"}));
}

TEST_F(GuiPasses, TheFontsHaveEveryCharacterOfTheGame) {
    const Font& font = Fonts::Default();
    // This code point stands for one that the font lacks. Its picture is what a missing character
    // looks like, so any listed character with the same coverage is missing as well.
    const GlyphBitmap missing = font.Rasterise(0x10fff0, false, 16, 0);
    for (const char32_t character : std::u32string_view(U"İıŞğĄŁżßçñ•∞×◀▶▼‹›◆★✓→↘●○…—–−“”⇧⌫")) {
        const GlyphBitmap glyph = font.Rasterise(character, false, 16, 0);
        EXPECT_TRUE(!glyph.coverage.empty() && glyph.coverage != missing.coverage) << uint32_t(character);
    }
}

// Without the real fonts every character is half the size wide: 5 units here.
TEST(TextLayout, BreaksAtBlanksLineFeedsAndInsideLongWords) {
    // The limit of 25 holds five characters. Blanks at a break are left out of the width, so "aa
    // bb cc" gives 25 and 10. A word that is too long is cut wherever the line is full, and a line
    // feed at the end opens an empty line.
    const std::pair<std::u32string_view, std::vector<float>> cases[] = {{U"", {0}},
                                                                        {U"aa bb cc", {25, 10}},
                                                                        {U"aaaaaaaa", {25, 15}},
                                                                        {U"a\n\nbb\n", {5, 0, 10, 0}},
                                                                        {U"a  bbbbbb", {5, 25, 5}}};
    for (const auto& [text, expected] : cases) {
        const TextLayout layout(text, Skin::None.Sized(10).Wrapped(), 25);
        std::vector<float> widths;
        for (const auto& line : layout.Lines()) widths.push_back(line.width);
        EXPECT_EQ(widths, expected);
    }
    // Eight characters need 40 units, so four are kept and the ellipsis takes the fifth place, at
    // index 4.
    EXPECT_EQ(TextLayout(U"abcdefgh", Skin::None.Sized(10).Ellipsised(), 25).Glyphs().at(4).character, U'…');
}

TEST(TextLayout, MarkupIsLiteralUnlessAskedForAndWellFormed) {
    constexpr std::u32string_view Tagged = U"<color=#ff0000>a</color>b";
    EXPECT_EQ(TextLayout(Tagged, Skin::None).Glyphs().size(), Tagged.size());
    // "red" is not a colour in digits, so the whole tag stays visible as its 12 characters.
    EXPECT_EQ(TextLayout(U"<color=#red>", Skin::None.Rich()).Glyphs().size(), 12U);
    const TextLayout rich(Tagged, Skin::None.Rich());
    ASSERT_EQ(rich.Glyphs().size(), 2U);
    EXPECT_EQ(rich.Glyphs()[0].color, (Color{1, 0, 0, 1}));
    // After the closing tag a glyph has no colour of its own.
    EXPECT_FALSE(rich.Glyphs()[1].color);
}

// Shows three fields one below the other, each bound to a member that tests may read or rewrite
// between frames. Return is asked for after the fields, so only a press that none of them took is
// counted.
class TextFields : public Testing::GuiTest {
protected:
    explicit TextFields(EngineOptions options = {}) : GuiTest(std::move(options)) {
        Draw([this] {
            if (!shown) return;
            Gui::TextField(Target, name, {.name = "Name", .maxLength = 12});
            Gui::TextField(Target.Moved(0, 50), secret, {.name = "Secret", .password = true});
            Gui::TextField(Target.Moved(0, 100), notes, {.multiline = true}, Skin::TextArea);
            returns += Gui::TakeKey(Key::Return);
        });
    }

    std::string name, secret, notes;
    bool shown = true;
    int returns = 0;
};

// The first text is typed before any field has focus and must be lost. Control with Left stops
// before "gemi", and Backspace removes the blank. The rest of the line is then cut and pasted at
// the start, giving "gemiIşık", and Delete removes the capital after the caret.
TEST_F(TextFields, EditsWithCaretSelectionAndClipboard) {
    Type("lost");
    Click(Target.Center());
    Type("Işık gemi");
    Press(Key::Left, Key::LeftControl);
    Press(Key::Backspace);
    Press(Key::End, Key::LeftShift);
    Press(Key::X, Key::LeftControl);
    Press(Key::Home);
    Press(Key::V, Key::LeftControl);
    Press(Key::Delete);
    EXPECT_EQ(name, "gemişık");

    // Each emoji takes two places of the limit of 12. Seven are in use and "ab" makes nine, so one
    // emoji fits and the next would end at 13.
    Input::SetClipboard("a\nb😀😀😀");
    Press(Key::V, Key::LeftControl);
    EXPECT_EQ(name, "gemiab😀şık") << "no control characters, and no half of a character at the limit";
    // The drag selects the whole text, which the typed letter then replaces.
    Drag({102, 120}, {290, 120});
    Type("x");
    EXPECT_EQ(name, "x");
}

TEST_F(TextFields, SurvivesAnOwnerWhoRewritesTheText) {
    Gui::Focus("Name");
    Type("abcdef");
    // The caret stood after six characters and must move back to the end of the shorter text.
    name = "a";
    Type("z");
    EXPECT_EQ(name, "az");
}

TEST_F(TextFields, APasswordNeverShowsOrLeaves) {
    Input::SetClipboard("kept");
    Gui::Focus("Secret");
    Type("gizli");
    Press(Key::A, Key::LeftControl);
    Press(Key::C, Key::LeftControl);
    EXPECT_EQ(Input::Clipboard(), "kept");
    EXPECT_TRUE(Find("•••••"));
    EXPECT_FALSE(Shows("gizli"));
}

TEST_F(TextFields, FocusMovesByTabAndEndsWithAClickElsewhereOrWithTheField) {
    // The single-line field leaves its Return to the owner, which is the one counted; the later
    // Return becomes a line feed in the text area.
    Click(Target.Center());
    Press(Key::Return);
    Press(Key::Tab);
    EXPECT_EQ(Gui::FocusedName(), "Secret");
    Press(Key::Tab);
    Type("ab");
    Press(Key::Return);
    Type("cd");
    // Up keeps the column, so the caret lands after "ab" and the mark is added there.
    Press(Key::Up);
    Type("!");
    EXPECT_EQ(notes, "ab!\ncd");
    EXPECT_EQ(returns, 1) << "a text area keeps its Return";

    Click({600, 600});
    EXPECT_FALSE(Gui::IsEditingText());
    Click(Target.Center());
    // A field that is no longer drawn must lose focus within a few frames, or typing would go on
    // into a field that is gone.
    shown = false;
    RunFor(0.2);
    EXPECT_FALSE(Gui::IsEditingText());
}

// Typing, moving on by Tab and typing again must reach the right fields without a painted frame in
// between; the picture catches up once frames are seen.
TEST_F(TextFields, UnseenFramesTypeAndTabAsSeenOnesDo) {
    Click(Target.Center());
    seen = false;
    Type("ab");
    RunFor(0.2);
    Press(Key::Tab);
    Type("c");
    EXPECT_EQ(name, "ab");
    EXPECT_EQ(secret, "c");
    EXPECT_FALSE(Shows("ab"));
    seen = true;
    RunFrame();
    EXPECT_TRUE(Find("ab"));
}

class TouchFields : public TextFields {
protected:
    TouchFields() : TextFields({.mobile = true}) {}
};

TEST_F(TouchFields, OnScreenKeysTypeIntoTheFocusedField) {
    Click(Target.Center());
    // Shift holds for one letter, so "Ş" is followed by a small "a". The erase key removes the
    // "x", and the tick acts as Return and closes the keyboard.
    for (const char* key : {"⇧", "Ş", "a", "x", "⌫", "✓"}) Click(key);
    EXPECT_EQ(name, "Şa");
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(Find("⌫"));
}

// The raw type is counted because it would reveal a press even if the event had already been used.
TEST_F(TouchFields, AWindowDoesNotSeeAPressOnTheKeysAsAClickElsewhere) {
    int presses = 0;
    Draw([&] { presses += Gui::Event().rawType == GuiEventType::MouseDown; });
    const auto keyboard = ScreenKeyboard::Open({});
    Click("q");
    EXPECT_EQ(presses, 0);
    Click(Vec2(5, 5));
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchFields, EveryCharacterOfAnAsciiPasswordHasAKey) {
    const auto keyboard = ScreenKeyboard::Open({.secure = true});
    std::set<std::string> keys;
    // No single set of keys has to hold every character. The labels shown after each tap are
    // gathered, and together they must cover printable ASCII apart from the blank.
    for (const char* tap : {"⇧", "[á]", "⇧", "abc"}) {
        Click(tap);
        for (const DrawnText& drawn : GuiSystem::DrawnTexts()) keys.insert(drawn.text);
    }
    for (char character = '!'; character <= '~'; ++character) EXPECT_TRUE(keys.contains({character})) << character;
}

// With "0" already there and room for two, "7" fits and "8" is refused. Cancelling changes only
// the status: the text keeps what was typed.
TEST_F(TouchFields, AnOpenedKeyboardIsConfirmedOrCancelled) {
    for (const auto& [key, status] :
         {std::pair("✓", ScreenKeyboard::Status::Done), {"×", ScreenKeyboard::Status::Cancelled}}) {
        const auto keyboard = ScreenKeyboard::Open({.text = "0", .layout = KeyboardLayout::NumberPad, .maxLength = 2});
        for (const char* tap : {"7", "8", key}) Click(tap);
        EXPECT_EQ(keyboard->text, "07");
        EXPECT_EQ(keyboard->status, status);
    }
}

}
}
