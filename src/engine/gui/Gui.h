#pragma once

#include "engine/graphics/Texture.h"
#include "engine/gui/GuiEvent.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/GuiTransform.h"

#include <functional>
#include <string>
#include <string_view>

namespace Galeborne {

/// Names a control from one pass to the next; 0 is none.
using ControlId = int32_t;

enum class PictureFit { Stretch, Fit, Crop };

struct PictureOptions {
    Color tint{1, 1, 1, 1};
    PictureFit fit = PictureFit::Stretch;
    /// The part of the texture to show, origin bottom left; a negative size mirrors it.
    Rect uv{0, 0, 1, 1};
    float cornerRadius = 0;
};

struct TextFieldOptions {
    /// For `Gui::Focus` and `Gui::FocusedName`; unique in the whole interface.
    std::string_view name{};
    /// In UTF-16 units; 0 is no limit.
    int maxLength = 0;
    /// Shows bullets, and never gives its text to the clipboard.
    bool password = false;
    bool multiline = false;
};

/// The immediate-mode GUI, for use inside `Component::OnGui`. That callback runs once for each input event and once
/// to paint, each time with clean state. Spaces have their origin at the top left. Texts are drawn as given.
class Gui {
public:
    static const GuiEvent& Event();
    static bool IsPainting();
    /// Keeps the event from every later control.
    static void UseEvent();
    /// In the current space, as is the movement of a drag event.
    static Vec2 Pointer();
    static Vec2 PointerDelta();
    /// The pointer is inside the rectangle and inside every open group.
    static bool IsOver(const Rect& rect);
    /// The GUI is enabled, and the event is an unused left press (or release) with `IsOver(rect)`. It stays unused.
    static bool PressedIn(const Rect& rect);
    static bool ReleasedIn(const Rect& rect);
    /// Uses the event if it is this key going down.
    static bool TakeKey(Key key);
    /// Uses the event if it is a pointer event inside the rectangle, so that nothing beneath reacts.
    static void BlockPointer(const Rect& rect);

    /// Maps the current space to screen pixels, open groups included.
    static const GuiTransform& Transform();
    static void SetTransform(const GuiTransform& transform);
    /// Goes into a space inside the current one.
    static void Enter(const GuiTransform& inner);
    /// A lower depth is drawn in front and gets events first.
    static int Depth();
    static void SetDepth(int depth);
    /// Disabled controls ignore events and are dimmed.
    static bool Enabled();
    static void SetEnabled(bool enabled);
    /// Multiplies everything drawn; the text tint only the texts of styles.
    static Color Tint();
    static void SetTint(Color tint);
    static void SetTextTint(Color tint);
    /// Screen pixels: the size below which a text is only set to make it fit. 0 is none.
    static void SetSmallestText(float pixels);
    /// The style at that size at least, in the current space.
    static GuiStyle Legible(const GuiStyle& style);

    /// An id for a control of your own; ask for it in every pass.
    static ControlId NewControl(std::string_view hint);
    /// The control that the pointer holds. It is let go when the left button is released.
    static ControlId HotControl();
    static void SetHotControl(ControlId id);
    /// Gives the keyboard to the text field of that name, as soon as it is drawn.
    static void Focus(std::string_view name);
    static void ClearFocus();
    /// Empty when no named field has the keyboard. Like `IsEditingText`, also readable outside a pass.
    static const std::string& FocusedName();
    static bool IsEditingText();

    static void Fill(const Rect& rect, Color color, float cornerRadius = 0);
    /// Four strips along the inside of the rectangle.
    static void Outline(const Rect& rect, Color color, float thickness = 1);
    /// Draws nothing for a null texture: `Gui::Picture(rect, icon, {.fit = PictureFit::Fit})`.
    static void Picture(const Rect& rect, const TexturePtr& texture, const PictureOptions& options = {});

    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = Skin::Label);
    static void Box(const Rect& rect, std::string_view text, const GuiStyle& style = Skin::Box);
    /// True in the pass in which the left button is released over it. The control drawn first takes the press.
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = Skin::Button);
    static bool InvisibleButton(const Rect& rect);
    /// A check box with its caption; returns the new value.
    static bool Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style = Skin::Toggle);
    static float HorizontalSlider(const Rect& rect, float value, float left, float right);
    static float VerticalSlider(const Rect& rect, float value, float top, float bottom);
    /// Edits `text` in place; true when it changed. Escape, and Return in a one-line field, are left to the caller.
    static bool TextField(const Rect& rect, std::string& text, const TextFieldOptions& options = {},
                          const GuiStyle& style = Skin::TextField);
    /// Draws `body` in a group at `rect` and keeps the pointer from what lies beneath. Returns where the player has
    /// dragged the window to by `dragStrip`, which is in the window's own space.
    static Rect Window(const Rect& rect, const Rect& dragStrip, const std::function<void()>& body);

    /// The GUI shows the text beside the pointer once that has rested on the rectangle.
    static void Tooltip(const Rect& rect, std::string_view text);
    static void SetTooltipsShown(bool shown);

    /// The size that the text needs without wrapping, padding included. Both also work outside a pass.
    static Vec2 Measure(std::string_view text, const GuiStyle& style);
    static float MeasureHeight(std::string_view text, const GuiStyle& style, float width);
    /// The width of the longest word, padding included: the least in which the text wraps without breaking one.
    static float MeasureWidestWord(std::string_view text, const GuiStyle& style);
};

/// The drawing state of a pass.
struct GuiState {
    GuiTransform transform;
    /// Screen pixels.
    Rect clip{};
    Color tint{1, 1, 1, 1};
    Color textTint{1, 1, 1, 1};
    int depth = 0;
    bool enabled = true;
    /// Screen pixels.
    float smallestText = 0;

    bool operator==(const GuiState&) const = default;
};

/// Restores transform, clipping, tints, depth and the enabled flag when it goes out of scope.
class GuiScope {
public:
    GuiScope();
    /// Also goes into a space inside the current one.
    explicit GuiScope(const GuiTransform& inner);
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;
    ~GuiScope();

private:
    GuiState saved;
};

/// While it lives, controls are enabled only if they were before and the condition holds.
class GuiEnabledIf : GuiScope {
public:
    explicit GuiEnabledIf(bool condition) { Gui::SetEnabled(Gui::Enabled() && condition); }
};

/// While it lives, the origin is the rectangle's corner, and drawing and pointer are clipped to the rectangle.
class GuiGroup : GuiScope {
public:
    explicit GuiGroup(const Rect& rect);
};

}
