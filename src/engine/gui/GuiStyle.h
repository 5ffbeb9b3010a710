#pragma once

#include "engine/core/Color.h"

#include <array>
#include <cstddef>

namespace Galeborne {

class Font;
class Texture;

/// Numbered row by row.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The `On` states are those of a toggle that is switched on.
enum class ControlState { Normal, Hover, Active, Focused, OnNormal, OnHover, OnActive, OnFocused };

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

/// How a control looks in one state.
struct StateLook {
    Color text{1, 1, 1, 1};
    Color fill{0, 0, 0, 0};
    /// One unit wide.
    Color border{0, 0, 0, 0};
    /// Stretched over the fill. Not owned: a loaded resource, or a texture that outlives the style.
    Texture* picture = nullptr;
};

/// A plain value. Derive one from another at compile time or on the spot:
///
///     constexpr GuiStyle Title = Skin::Label.Sized(18).Bold().Aligned(Align::Center).Colored(Gold);
struct GuiStyle {
    /// Null is the default font.
    const Font* font = nullptr;
    int size = 13;
    bool bold = false;
    Align align = Align::TopLeft;
    bool wrap = false;
    /// Cuts the text off at the control's edge.
    bool clip = false;
    /// Ends a line that is too long with "…".
    bool ellipsis = false;
    /// Understands `<color=#rrggbb>` and `</color>`.
    bool richText = false;
    Padding padding{};
    float cornerRadius = 0;
    std::array<StateLook, 8> looks{};

    constexpr StateLook& Look(ControlState state) { return looks[static_cast<size_t>(state)]; }
    constexpr const StateLook& Look(ControlState state) const { return looks[static_cast<size_t>(state)]; }

private:
    // Above their users, or those could not run at compile time.
    template <class T>
    constexpr GuiStyle With(T GuiStyle::* member, T value) const {
        GuiStyle copy = *this;
        copy.*member = value;
        return copy;
    }

    template <class T>
    constexpr GuiStyle WithOne(ControlState state, T StateLook::* member, T value) const {
        GuiStyle copy = *this;
        copy.Look(state).*member = value;
        return copy;
    }

    template <class T>
    constexpr GuiStyle WithAll(T StateLook::* member, T value) const {
        GuiStyle copy = *this;
        for (StateLook& look : copy.looks) look.*member = value;
        return copy;
    }

public:
    [[nodiscard]] constexpr GuiStyle InFont(const Font* value) const { return With(&GuiStyle::font, value); }
    [[nodiscard]] constexpr GuiStyle Sized(int value) const { return With(&GuiStyle::size, value); }
    [[nodiscard]] constexpr GuiStyle Bold(bool value = true) const { return With(&GuiStyle::bold, value); }
    [[nodiscard]] constexpr GuiStyle Aligned(Align value) const { return With(&GuiStyle::align, value); }
    [[nodiscard]] constexpr GuiStyle Wrapped(bool value = true) const { return With(&GuiStyle::wrap, value); }
    [[nodiscard]] constexpr GuiStyle Clipped(bool value = true) const { return With(&GuiStyle::clip, value); }
    [[nodiscard]] constexpr GuiStyle Ellipsised(bool value = true) const { return With(&GuiStyle::ellipsis, value); }
    [[nodiscard]] constexpr GuiStyle Rich(bool value = true) const { return With(&GuiStyle::richText, value); }
    [[nodiscard]] constexpr GuiStyle Rounded(float radius) const { return With(&GuiStyle::cornerRadius, radius); }
    [[nodiscard]] constexpr GuiStyle Padded(float left, float right, float top, float bottom) const {
        return With(&GuiStyle::padding, Padding{left, right, top, bottom});
    }
    [[nodiscard]] constexpr GuiStyle Padded(float all) const { return Padded(all, all, all, all); }

    /// These set all eight states...
    [[nodiscard]] constexpr GuiStyle Colored(Color color) const { return WithAll(&StateLook::text, color); }
    [[nodiscard]] constexpr GuiStyle Filled(Color color) const { return WithAll(&StateLook::fill, color); }
    [[nodiscard]] constexpr GuiStyle Bordered(Color color) const { return WithAll(&StateLook::border, color); }
    [[nodiscard]] constexpr GuiStyle Pictured(Texture* picture) const { return WithAll(&StateLook::picture, picture); }
    /// Only the text is left.
    [[nodiscard]] constexpr GuiStyle Bare() const {
        return Filled({0, 0, 0, 0}).Bordered({0, 0, 0, 0}).Pictured(nullptr);
    }

    /// ...and these one.
    [[nodiscard]] constexpr GuiStyle Colored(ControlState state, Color color) const {
        return WithOne(state, &StateLook::text, color);
    }
    [[nodiscard]] constexpr GuiStyle Filled(ControlState state, Color color) const {
        return WithOne(state, &StateLook::fill, color);
    }
    [[nodiscard]] constexpr GuiStyle Bordered(ControlState state, Color color) const {
        return WithOne(state, &StateLook::border, color);
    }
    [[nodiscard]] constexpr GuiStyle Pictured(ControlState state, Texture* picture) const {
        return WithOne(state, &StateLook::picture, picture);
    }
};

/// The default look of each control.
namespace Skin {

inline constexpr Color Ink{0.95f, 0.91f, 0.82f, 1};
inline constexpr Color Accent{0.96f, 0.74f, 0.39f, 1};
inline constexpr Color Edge{0.45f, 0.37f, 0.23f, 1};
inline constexpr Color Well{0.02f, 0.035f, 0.05f, 0.96f};
inline constexpr Color Face{0.09f, 0.14f, 0.19f, 1};

/// No background and no padding.
inline constexpr GuiStyle None = GuiStyle{}.Colored(Ink);
inline constexpr GuiStyle Label = None.Padded(0, 0, 3, 3);
inline constexpr GuiStyle Box =
    None.Aligned(Align::Top).Padded(6).Clipped().Rounded(4).Filled({0.04f, 0.07f, 0.1f, 0.93f}).Bordered(Edge);
inline constexpr GuiStyle Button = Box.Aligned(Align::Center)
                                       .Padded(6, 6, 3, 3)
                                       .Filled(Face)
                                       .Filled(ControlState::Hover, {0.14f, 0.22f, 0.28f, 1})
                                       .Filled(ControlState::Active, {0.24f, 0.19f, 0.11f, 1})
                                       .Bordered(ControlState::Hover, Accent)
                                       .Bordered(ControlState::Active, Accent);
inline constexpr GuiStyle Toggle = None.Aligned(Align::Left);
inline constexpr GuiStyle TextField =
    Box.Aligned(Align::Left).Padded(5, 5, 2, 2).Rounded(3).Filled(Well).Bordered(ControlState::Focused, Accent);
inline constexpr GuiStyle TextArea = TextField.Aligned(Align::TopLeft).Padded(5, 5, 4, 4).Wrapped();

}

}
