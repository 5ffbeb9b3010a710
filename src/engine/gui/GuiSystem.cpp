/*
 * Runs each input event of a frame through the GUI clients, then paints them all in one more pass.
 * Events go to the frontmost client first, painting goes in the given order, and the batches are
 * sorted by depth afterwards. All passes share the one GuiContext, which holds the current event,
 * focus and held control. The depths noted while painting decide who gets the next frame's events
 * first, so a smaller depth means further in front in both places.
 */
#include "engine/gui/GuiSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/GuiContext.h"
#include "engine/input/InputFeed.h"

#include <algorithm>
#include <limits>

namespace Galeborne {
namespace {

constexpr uint64_t OverlayClient = std::numeric_limits<uint64_t>::max();
constexpr int TooltipDepth = std::numeric_limits<int>::min();
constexpr double TooltipDelay = 0.45;
constexpr GuiStyle TooltipStyle = Skin::Box.Aligned(Align::Left).Padded(9, 9, 6, 6).Wrapped();
constexpr float TooltipWidth = 320;
constexpr Vec2 Nowhere{-1e6f, -1e6f};

/// How far in front each client was when it last painted.
std::unordered_map<uint64_t, int> paintedDepths;

// Input counts y from the bottom, the GUI from the top: on a screen 1080 high, 1000 becomes 80.
Vec2 ToGuiPixels(Vec2 point) {
    return {point.x, float(Screen::Height()) - point.y};
}

GuiEventType TypeOf(InputEvent::Kind kind) {
    switch (kind) {
    case InputEvent::Kind::MouseDown: return GuiEventType::MouseDown;
    case InputEvent::Kind::MouseUp: return GuiEventType::MouseUp;
    case InputEvent::Kind::MouseDrag: return GuiEventType::MouseDrag;
    case InputEvent::Kind::Wheel: return GuiEventType::Wheel;
    case InputEvent::Kind::KeyDown: return GuiEventType::KeyDown;
    case InputEvent::Kind::KeyUp: return GuiEventType::KeyUp;
    case InputEvent::Kind::Text: return GuiEventType::Text;
    }
    return GuiEventType::Used;
}

// Each client starts with a fresh state and fresh control counts, so nothing that one leaves
// behind shifts another's. A front depth still at the maximum afterwards means that the client
// noted none.
void RunClient(GuiContext& gui, const GuiClient& client) {
    gui.client = client.id;
    gui.state = {.transform = {}, .clip = Screen::Area()};
    gui.controlCounts.clear();
    gui.frontDepth = std::numeric_limits<int>::max();
    Log::Guard(client.pass);
}

/// Tab goes round the fields of the window that has the keyboard.
void MoveFocus(GuiContext& gui, bool backward) {
    // The stops are those of the last paint, as only painting clears them. A focus that is not
    // among them stays where it is.
    const auto focused = std::ranges::find(gui.tabStops, gui.focus.id, &GuiContext::TabStop::id);
    if (focused == gui.tabStops.end()) return;
    const size_t count = gui.tabStops.size();
    auto index = size_t(focused - gui.tabStops.begin());
    // Adding count - 1 steps back without going below zero: of 5 stops, 0 leads to 4. The loop
    // ends at the latest on the focused stop itself, which has the right client.
    do index = (index + (backward ? count - 1 : 1)) % count;
    while (gui.tabStops[index].client != focused->client);
    gui.GiveFocus(gui.tabStops[index].id, gui.tabStops[index].name);
    gui.focus.selection.anchor = 0;
}

void Dispatch(GuiContext& gui, const InputEvent& input, std::span<const GuiClient* const> frontFirst) {
    const GuiEventType type = TypeOf(input.kind);
    const bool wheel = type == GuiEventType::Wheel;
    // The wheel's sign is turned, so that a positive value scrolls down; its delta is no pointer
    // movement and is kept out of pointerDelta below.
    gui.event = {type,      type,        input.button,  input.clicks, wheel ? -input.delta.y : 0,
                 input.key, input.shift, input.control, input.alt,    input.text};
    gui.pointer = ToGuiPixels(input.pointer);
    gui.pointerDelta = wheel ? Vec2() : Vec2(input.delta.x, -input.delta.y);
    gui.pressKeepsFocus = false;

    // A used event still goes to the remaining clients, which then see it as used; only the case
    // below ends the round.
    for (const GuiClient* client : frontFirst) {
        RunClient(gui, *client);
        // To the windows a press on the on-screen keys is typing, not a click elsewhere that would end it.
        if (client->id == OverlayClient && type == GuiEventType::MouseDown && gui.event.type == GuiEventType::Used)
            break;
    }

    // A press ends the focus unless a client asked to keep it during this event, which is why the
    // flag is cleared before the round.
    if (type == GuiEventType::MouseDown && !gui.pressKeepsFocus) gui.focus = {};
    // Let go only after all clients have run, so that the held control can still recognise its own
    // release.
    if (type == GuiEventType::MouseUp && input.button == MouseButton::Left) gui.hot = gui.swiped = 0;
    // Tab moves the focus only if no client has used the key.
    if (gui.event.type == GuiEventType::KeyDown && input.key == Key::Tab) MoveFocus(gui, input.shift);
}

void PaintTooltip() {
    GuiContext::Tooltip& tooltip = GuiContext::Get().tooltip;
    // The delay starts again whenever the text changes or the left button is held.
    if (tooltip.text != tooltip.previous || Input::Held(MouseButton::Left)) tooltip.since = Clock::RealTime();
    // Emptied each time, so a control must set its text again in every frame to keep the tooltip
    // up.
    tooltip.previous = std::exchange(tooltip.text, {});
    if (!tooltip.enabled || tooltip.previous.empty() || Clock::RealTime() - tooltip.since < TooltipDelay) return;

    const float scale = std::max(1.0f, float(Screen::Height()) / 900);
    Gui::SetDepth(TooltipDepth);
    Gui::SetTransform(GuiTransform::Scaling(scale, scale));
    const float width = std::min(TooltipWidth, Gui::Measure(tooltip.previous, TooltipStyle).x);
    const Vec2 size(width, Gui::MeasureHeight(tooltip.previous, TooltipStyle, width));
    // The furthest top left corner that leaves 4 units of margin: 800 units across and a width of
    // 320 give 476. If there is no room below the pointer, the tooltip goes above it.
    const Vec2 limit = Screen::Size() / scale - size - 4.0f;
    const Vec2 pointer = Gui::Pointer();
    const float y = pointer.y + 26 <= limit.y ? pointer.y + 26 : pointer.y - size.y - 8;
    Gui::Box({{std::min(pointer.x + 12, limit.x), y}, size}, tooltip.previous, TooltipStyle);
}

void Paint(GuiContext& gui, std::span<const GuiClient* const> clients) {
    gui.event = {};
    // A lifted finger hovers over nothing.
    gui.pointer = Engine::IsMobile() && Input::Touches().empty() ? Nowhere : ToGuiPixels(Input::Pointer());
    gui.pointerDelta = {};
    // An unseen frame keeps what the last one drew, and the layouts that it will want again.
    if (gui.drawing) {
        gui.list.vertices.clear();
        gui.list.indices.clear();
        gui.list.batches.clear();
        gui.texts.clear();
        gui.layouts.NextFrame();
    }
    // Rebuilt in unseen frames too, since the next frame's events need the tab stops and depths.
    gui.tabStops.clear();
    paintedDepths.clear();

    for (const GuiClient* client : clients) {
        RunClient(gui, *client);
        if (gui.frontDepth != std::numeric_limits<int>::max()) paintedDepths[client->id] = gui.frontDepth;
    }
    // Runs last, when the other clients have set their tooltip text. Its depth is not noted, or it
    // would replace that of the on-screen keys, which share the id.
    RunClient(gui, {OverlayClient, PaintTooltip});
    // The greatest depth is drawn first and so lies furthest back; batches of equal depth keep
    // their painting order.
    if (gui.drawing) std::ranges::stable_sort(gui.list.batches, std::greater(), &GuiBatch::depth);
    // Unless the count is set back in between, the third paint drops the focus, so a field that is
    // gone does not keep the keyboard.
    if (gui.focus.id != 0 && ++gui.focus.paintsMissed > 2) gui.focus = {};
}

}

GuiContext& GuiContext::Get() {
    static GuiContext context;
    return context;
}

void GuiSystem::RunFrame() {
    std::vector<GuiClient> clients;
    for (Component* component : Scene::GuiComponents())
        clients.push_back({reinterpret_cast<uintptr_t>(component), [component] { Scene::RunGui(*component); }});
    RunFrame(clients);
}

void GuiSystem::RunFrame(std::span<const GuiClient> clients) {
    GuiContext& gui = GuiContext::Get();
    const GuiClient screenKeys{OverlayClient, RunScreenKeys};
    std::vector<const GuiClient*> backFirst;
    for (const GuiClient& client : clients) backFirst.push_back(&client);
    backFirst.push_back(&screenKeys);

    // Reversed before the stable sort, so that among equal depths the one painted later gets the
    // event first. Clients without a noted depth count as 0: A and B, both new, are asked as B, A.
    std::vector frontFirst(backFirst.rbegin(), backFirst.rend());
    std::ranges::stable_sort(frontFirst, {}, [](const GuiClient* client) {
        const auto painted = paintedDepths.find(client->id);
        return painted == paintedDepths.end() ? 0 : painted->second;
    });
    for (const InputEvent& event : InputFeed::Events()) Dispatch(gui, event, frontFirst);
    // Covers a release that came with no event of its own, and comes before painting so that
    // nothing is painted as still held.
    if (!Input::Held(MouseButton::Left)) gui.hot = gui.swiped = 0;

    Paint(gui, backFirst);
    // Outside the passes there is no event to act on, nor a painting to add to.
    gui.event.type = gui.event.rawType = GuiEventType::Used;
}

const GuiDrawList& GuiSystem::DrawList() {
    return GuiContext::Get().list;
}
void GuiSystem::SetDrawing(bool enabled) {
    GuiContext::Get().drawing = enabled;
}
void GuiSystem::SetRecording(bool enabled) {
    GuiContext::Get().recording = enabled;
}
std::span<const DrawnText> GuiSystem::DrawnTexts() {
    return GuiContext::Get().texts;
}

}
