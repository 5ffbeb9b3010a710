/*
 * Answers the calls that controls make during a pass from the one context that GuiContext::Get
 * returns. Event queries test the current event against pointer, transform and clip; the painting
 * calls of Gui do nothing unless the event is Paint, and then reach the draw list through a
 * GuiPainter. Transform, clip, tints, depth and the enabled flag form one state, which scopes save
 * and put back, so scopes must end in reverse order. Control ids depend on the order of calls.
 */
#include "engine/gui/Gui.h"

#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiGradient.h"

namespace Galeborne {
namespace {

GuiContext& Context() {
    return GuiContext::Get();
}

/// The least size of a text in the current space; 0 where no smallest text is in force.
int SmallestSize(const GuiState& state) {
    // Screen pixels per unit of height. For 12 pixels at a scale of 1.5 the size is 12 / 1.5 = 8;
    // the 0.01 keeps a rounding error such as 8.00001 from being raised to 9.
    const float unit = glm::length(state.transform.yAxis);
    if (state.smallestText <= 0 || unit <= 0) return 0;
    return Math::CeilToInt(state.smallestText / unit - 0.01f);
}

// A used event has the type Used and so matches neither press nor release, which hides it from
// later controls.
bool IsLeftButton(GuiEventType type, const Rect& rect) {
    return Gui::Enabled() && Gui::Event().type == type && Gui::Event().button == MouseButton::Left && Gui::IsOver(rect);
}

}

const GuiEvent& Gui::Event() {
    return Context().event;
}
bool Gui::IsPainting() {
    return Event().type == GuiEventType::Paint;
}

// A Paint event is never marked, or the controls after this one would not be painted.
void Gui::UseEvent() {
    if (!IsPainting()) Context().event.type = GuiEventType::Used;
}

Vec2 Gui::Pointer() {
    return Transform().Inverse().Apply(Context().pointer);
}

// Only the axes are inverted, as a movement has no origin: at a scale of 2, a drag of 10 pixels is
// 5 units.
Vec2 Gui::PointerDelta() {
    return GuiTransform{Transform().xAxis, Transform().yAxis}.Inverse().Apply(Context().pointerDelta);
}

bool Gui::IsOver(const Rect& rect) {
    return Context().state.clip.Contains(Context().pointer) && rect.Contains(Pointer());
}
bool Gui::PressedIn(const Rect& rect) {
    return IsLeftButton(GuiEventType::MouseDown, rect);
}
bool Gui::ReleasedIn(const Rect& rect) {
    return IsLeftButton(GuiEventType::MouseUp, rect);
}

bool Gui::TakeKey(Key key) {
    if (Event().type != GuiEventType::KeyDown || Event().key != key) return false;
    UseEvent();
    return true;
}

void Gui::BlockPointer(const Rect& rect) {
    Context().NoteDepth();
    // A drag that began elsewhere goes on, and ends, across the rectangle.
    if (Event().IsPointer() && HotControl() == 0 && IsOver(rect)) UseEvent();
}

const GuiTransform& Gui::Transform() {
    return Context().state.transform;
}
void Gui::SetTransform(const GuiTransform& transform) {
    Context().state.transform = transform;
}
// The inner transform applies first: from a plain scale of 2, entering a translation by (10, 5)
// puts the origin at pixel (20, 10).
void Gui::Enter(const GuiTransform& inner) {
    SetTransform(Transform() * inner);
}
int Gui::Depth() {
    return Context().state.depth;
}
void Gui::SetSmallestText(float pixels) {
    Context().state.smallestText = pixels;
}

GuiStyle Gui::Legible(const GuiStyle& style) {
    return style.Sized(std::max(style.size, SmallestSize(Context().state)));
}

void Gui::SetDepth(int depth) {
    Context().state.depth = depth;
}
bool Gui::Enabled() {
    return Context().state.enabled;
}
void Gui::SetEnabled(bool enabled) {
    Context().state.enabled = enabled;
}
Color Gui::Tint() {
    return Context().state.tint;
}
void Gui::SetTint(Color tint) {
    Context().state.tint = tint;
}
void Gui::SetTextTint(Color tint) {
    Context().state.textTint = tint;
}

// Mixes the hint, the client and the count of earlier calls with that hint. Controls with other
// hints do not shift the count, but leaving out one call changes the ids of later controls with
// the same hint.
ControlId Gui::NewControl(std::string_view hint) {
    GuiContext& gui = Context();
    gui.NoteDepth();
    const size_t kind = std::hash<std::string_view>()(hint);
    return ToControlId((kind ^ gui.client * 0x100000001b3U) + gui.controlCounts[kind]++);
}

ControlId Gui::HotControl() {
    return Context().hot;
}
void Gui::SetHotControl(ControlId id) {
    Context().hot = id;
}

void Gui::Fill(const Rect& rect, Color color, float cornerRadius) {
    if (IsPainting()) Context().Painter().Shape(rect, color, cornerRadius);
}

void GuiGradient(const Rect& rect, Color top, Color bottom) {
    if (Gui::IsPainting()) Context().Painter().Gradient(rect, top, bottom);
}

void Gui::Outline(const Rect& rect, Color color, float thickness) {
    if (IsPainting()) Context().Painter().Outline(rect, color, thickness);
}

void Gui::Picture(const Rect& rect, const TexturePtr& texture, const PictureOptions& options) {
    if (!IsPainting() || !texture) return;
    Rect target = rect;
    Rect uv = options.uv;
    // The shown part in texels; abs, because a mirroring uv has a negative size. A 200 by 100
    // picture in a 100 by 100 rectangle has the ratios 0.5 and 1: Fit draws it 100 by 50, Crop
    // shows the middle half of its width.
    const Vec2 source = glm::abs(uv.Size()) * Vec2(texture->Width(), texture->Height());
    const Vec2 ratio = rect.Size() / source;
    if (options.fit == PictureFit::Fit) {
        const Vec2 size = source * std::min(ratio.x, ratio.y);
        target = Rect::Centered(rect.Center(), size.x, size.y);
    } else if (options.fit == PictureFit::Crop) {
        // Keeps the sign of the uv size, so a cropped picture stays mirrored.
        const Vec2 part = uv.Size() * ratio / std::max(ratio.x, ratio.y);
        uv = Rect::Centered(uv.Center(), part.x, part.y);
    }
    Context().Painter().Shape(target, options.tint, options.cornerRadius, texture, uv);
}

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!IsPainting()) return;
    Context().PaintBackground(rect, style, ControlState::Normal);
    Context().PaintText(rect, text, style, style.Look(ControlState::Normal).text);
}

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Label(rect, text, style);
}

void Gui::Tooltip(const Rect& rect, std::string_view text) {
    GuiContext::Tooltip& tooltip = Context().tooltip;
    if (!IsPainting() || text.empty() || !IsOver(rect)) return;
    // The text nearest the front stays; at equal depth the later call replaces it.
    if (!tooltip.text.empty() && tooltip.depth < Depth()) return;
    tooltip.text = text;
    tooltip.depth = Depth();
}

void Gui::SetTooltipsShown(bool shown) {
    Context().tooltip.enabled = shown;
}

Vec2 Gui::Measure(std::string_view text, const GuiStyle& style) {
    const Padding& padding = style.padding;
    return Context().layouts.Get(text, style).Size() + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

float Gui::MeasureHeight(std::string_view text, const GuiStyle& style, float width) {
    const Padding& padding = style.padding;
    return Context().layouts.Get(text, style, width - padding.left - padding.right).Size().y + padding.top +
           padding.bottom;
}

float Gui::MeasureWidestWord(std::string_view text, const GuiStyle& style) {
    float widest = 0;
    for (size_t start = 0; start < text.size();) {
        // The last word has no separator after it, so npos is clamped to the text's size. Two
        // separators in a row give an empty word, which is skipped.
        const size_t end = std::min(text.find_first_of(" \t\n", start), text.size());
        if (end > start) widest = std::max(widest, Measure(text.substr(start, end - start), style).x);
        start = end + 1;
    }
    return widest;
}

GuiScope::GuiScope() : saved(Context().state) {}

GuiScope::GuiScope(const GuiTransform& inner) : GuiScope() {
    Gui::Enter(inner);
}

GuiScope::~GuiScope() {
    Context().state = saved;
}

GuiGroup::GuiGroup(const Rect& rect) {
    // Clip before entering: the rectangle is in the outer space, and afterwards its position would
    // count twice. The base class has already saved the state.
    Context().ClipTo(rect);
    Gui::Enter(GuiTransform::Translation(rect.x, rect.y));
}

GuiPainter GuiContext::Painter() {
    NoteDepth();
    return {list, state, drawing};
}

void GuiContext::ClipTo(const Rect& rect) {
    // Intersecting lets an inner group only narrow the clip of an outer one, never widen it.
    state.clip = state.clip.Intersection(GuiPainter::Snap(state.transform.Apply(rect)));
}

void GuiContext::PaintBackground(const Rect& rect, const GuiStyle& style, ControlState which, float opacity) {
    const StateLook& look = style.Look(which);
    const Color tint = Colors::White.WithAlpha(opacity);
    Painter().Shape(rect, look.fill * tint, style.cornerRadius);
    // This pointer owns nothing, so the picture must outlive the draw list that refers to it.
    if (look.picture) Painter().Shape(rect, tint, style.cornerRadius, TexturePtr(TexturePtr(), look.picture));
    Painter().Outline(rect, look.border * tint, 1, style.cornerRadius);
}

void GuiContext::PaintText(const Rect& rect, std::string_view text, const GuiStyle& style, Color color) {
    if (text.empty()) return;
    // An unseen frame need not lay out what it would only paint, but what it paints still counts for the front.
    if (!drawing) return NoteDepth();
    const Rect box = ContentBox(rect, style);
    const TextLayout& layout = layouts.Get(text, style, box.width);
    const GuiScope scope;
    // Most texts lie inside their rectangle, and so can share a batch with their neighbours.
    if (style.clip && (layout.Size().x > box.width || layout.Size().y > box.height)) ClipTo(rect);
    Painter().Text(layout, box, style, color * state.textTint);
    Record(text, rect, layout, box, style.size, color * state.textTint);
}

void GuiContext::Record(std::string_view text, const Rect& rect, const TextLayout& layout, const Rect& box, int size,
                        Color color) {
    if (!recording || !drawing) return;
    // Lines may start at different places, so the recorded box begins at the leftmost of them.
    Vec2 corner = layout.LineOrigin(0, box);
    for (size_t line = 1; line < layout.Lines().size(); ++line)
        corner.x = std::min(corner.x, layout.LineOrigin(line, box).x);
    texts.push_back({std::string(text), state.transform.Apply(rect), state.transform.Apply(Rect(corner, layout.Size())),
                     state.clip, size, color * state.tint, state.depth, state.enabled, layout.BreaksAWord(),
                     size < SmallestSize(state)});
}

}
