/*
 * Draws the chat window or its launcher and handles the input on them, in immediate mode: OnGui
 * runs for each GUI event, and the order of the Draw and Handle calls decides which control sees
 * an event first. Positions are in window units, which are HUD units divided by Unit, and the
 * static queries convert between the two. The window's rectangle is reloaded whenever the viewport
 * changes and fitted to the screen after a load, a reset or a drag. typing is the state that
 * governs the keyboard: focus is given to the input field or taken from it to match.
 */
#include "social/ChatController.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiScrollView.h"
#include "online/backend/GameSession.h"
#include "social/GroupController.h"
#include "ui/hud/CombatHudLayout.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Social {

using namespace UI;

namespace {

constexpr std::string_view LayoutId = "Chat";
constexpr std::string_view InputName = "ChatInput";
constexpr Vec2 SmallestWindow{340, 220};
constexpr Vec2 LargestWindow{720, 500};
constexpr float Margin = 12;
/// A window this far left must also leave room for what the HUD keeps in the upper left corner.
constexpr Vec2 UpperLeftReserve{378, 184};
// Scroll position meant to lie past the content, since the height of the lines is summed only in
// DrawMessages.
constexpr float EndOfScroll = 100000;

constexpr std::array Tabs{ChatChannel::General, ChatChannel::Group, ChatChannel::Fleet};
constexpr Color MessageAreaColor{0.025f, 0.048f, 0.056f, 1};
constexpr GuiStyle MessageStyle = Skin::Label.Sized(12).Wrapped().Padded(6, 6, 3, 3);
constexpr GuiStyle InputStyle = Skin::TextField.Sized(12).Padded(8, 8, 3, 3).Bare().Colored(Colors::White);

/// The parts of the window.
struct Areas {
    Rect window;
    /// Of the channel's name and of the send button, which grow to hold their captions at the layout's smallest text.
    float channelWidth = 55;
    float sendWidth = 64;

    // Ends 6 units before Minimise begins, so a press on that button does not start moving the
    // window.
    [[nodiscard]] Rect Header() const { return window.Sub(8, 4, window.width - 50, 26); }
    [[nodiscard]] Rect Minimise() const { return window.Sub(window.width - 36, 4, 28, 26); }
    [[nodiscard]] Rect Tab(size_t index) const {
        // Three tabs with gaps of 4 and margins of 8 fill the width: in a window of 430 each is
        // about 135.3 wide, and the last ends at 422.
        const float width = (window.width - 24) / 3;
        return window.Sub(8 + static_cast<float>(index) * (width + 4), 34, width, 25);
    }
    [[nodiscard]] Rect Messages() const { return window.Sub(8, 64, window.width - 16, window.height - 110); }
    [[nodiscard]] Rect ChannelLabel() const { return window.Sub(8, window.height - 38, channelWidth, 30); }
    [[nodiscard]] Rect InputField() const {
        // Takes what the label and the send button leave, so a longer channel name or caption
        // shortens the field instead of running into it.
        return Rect::FromEdges(ChannelLabel().Right() + 3, window.Bottom() - 38, Send().x - 6, window.Bottom() - 8);
    }
    [[nodiscard]] Rect Send() const {
        return window.Sub(window.width - 25 - sendWidth, window.height - 38, sendWidth, 30);
    }
    [[nodiscard]] Rect ResizeHandle() const { return window.Sub(window.width - 23, window.height - 24, 20, 20); }
    [[nodiscard]] Rect ContextMenu() const { return Messages().Sub(4, 4, 150, 102); }
};

/// Of the tabs, the buttons and the channel's name.
constexpr float SmallestText = 11;

/// HUD units a unit of the window: more on a phone, where its small print would not be read, and its tabs missed.
float Unit() {
    return ResponsiveHud::TouchGrowth(SmallestText);
}

/// In the window's units.
Vec2 LayoutViewport() {
    return Vec2(ResponsiveHud::Width(), ResponsiveHud::Height()) / Unit();
}

Rect LauncherRect() {
    return {18, LayoutViewport().y - 48, 178, 36};
}

Rect DefaultWindow() {
    return {18, LayoutViewport().y - 284, 430, 270};
}

Color LineColor(ChatChannel channel) {
    switch (channel) {
    case ChatChannel::Map: return {0.45f, 0.8f, 1};
    case ChatChannel::Group: return {0.35f, 1, 0.45f};
    case ChatChannel::Private: return {0.85f, 0.5f, 1};
    case ChatChannel::Fleet: return {1, 0.55f, 0.18f};
    default: return Colors::White;
    }
}

/// The window's parts with room for the line below the messages, in the GUI's current space.
Areas WithInputLine(const Rect& window, ChatChannel channel) {
    const float channelWidth = LocalizedGUI::LeastWidth(ChannelName(channel), Theme::LabelStyle(11, true));
    const float sendWidth = LocalizedGUI::LeastWidth("GÖNDER", Theme::ButtonStyle(11));
    return {window, std::max(55.0f, channelWidth), std::max(64.0f, sendWidth)};
}

std::string WithCount(std::string_view caption, int count) {
    return count > 0 ? fmt::format("{} ({})", caption, count) : std::string(caption);
}

/// Also when a control in front has taken the press.
bool IsAnyPress() {
    return Gui::Event().rawType == GuiEventType::MouseDown;
}

}

bool ChatController::BlocksPointer(Vec2 point) {
    if (!instance || instance->IsHidden()) return false;
    // The pointer may be asked about before the window has been drawn for a new viewport.
    instance->UpdateLayout();
    // A drag keeps the pointer wherever it is, because the clamped window can stay behind it.
    if (instance->moving || instance->resize) return true;
    const Vec2 at = point / Unit();
    // The launcher does not block on a phone, where OnGui does not draw it.
    return instance->open ? instance->window.Contains(at) : !Engine::IsMobile() && LauncherRect().Contains(at);
}

bool ChatController::OverlapsWindow(const Rect& area) {
    if (!instance || !instance->open) return false;
    instance->UpdateLayout();
    // Converts the other way from BlocksPointer: here the window goes to HUD units, to be compared
    // with an area given in them.
    return instance->window.Scaled(Unit()).Overlaps(area);
}

void ChatController::OpenFromMenu() {
    if (instance) instance->open = true;
}

// Limits the size first, because the range of positions depends on it, and then moves the window
// clear of the quick-use bar. It goes beside the bar if the smallest width fits there, and
// otherwise above it.
Rect ChatController::FitWindow(Rect rect, Vec2 hudSize) {
    rect.width = Math::Clamp(rect.width, SmallestWindow.x, LargestWindow.x);
    rect.height = Math::Clamp(rect.height, SmallestWindow.y, LargestWindow.y);
    rect.x = Math::Clamp(rect.x, Margin, hudSize.x - rect.width - Margin);
    rect.y = Math::Clamp(rect.y, Margin, hudSize.y - rect.height - Margin);

    const Rect bar = QuickUseBarLayout::Frame(CombatHudLayout::Toolbar(hudSize.x, hudSize.y));
    if (!rect.Overlaps(bar)) return rect;
    const float roomBeside = bar.x - 2 * Margin;
    if (rect.x < bar.x && roomBeside >= SmallestWindow.x) {
        // With the bar at x = 400 there is room for 400 - 24 = 376, so a window 430 wide at x = 18
        // shrinks to 376 and moves to 400 - 12 - 376 = 12.
        rect.width = std::min(rect.width, roomBeside);
        rect.x = std::min(rect.x, bar.x - Margin - rect.width);
    } else {
        const float reserved = rect.x < UpperLeftReserve.x ? UpperLeftReserve.y : 0;
        // For a window on the far left and a bar at y = 500, the height is at most 500 - 184 - 24
        // = 292. Its top is then at 196, one margin below the reserved corner.
        rect.height = std::min(rect.height, bar.y - reserved - 2 * Margin);
        rect.y = bar.y - Margin - rect.height;
    }
    return rect;
}

bool ChatController::IsHidden() const {
    // On touch the captain menu would lie over half the window, whose field would still bring up the keyboard.
    return !Online::GameSession::IsAuthenticated() || ModalPanelCoordinator::ShouldHidePersistentHud(Owner()) ||
           (Engine::IsMobile() && !ModalPanelCoordinator::MayOpenWindow());
}

void ChatController::UpdateLayout() {
    // The viewport is in window units, so a change of Unit triggers a reload just as a change of
    // screen size does.
    if (layoutViewport == LayoutViewport()) return;
    layoutViewport = LayoutViewport();
    window = HudLayoutPreferences::LoadRect(LayoutId, DefaultWindow(), layoutViewport);
    ClampWindow();
}

void ChatController::ResetLayout() {
    // Recorded here so that the next UpdateLayout does not take the viewport for a new one and
    // load the stored rectangle over the default.
    layoutViewport = LayoutViewport();
    window = DefaultWindow();
    ClampWindow();
}

void ChatController::ClampWindow() {
    window = FitWindow(window, layoutViewport);
}

void ChatController::SaveLayout() const {
    HudLayoutPreferences::SaveRect(LayoutId, window, layoutViewport);
}

void ChatController::ScrollToBottom() {
    scroll.y = EndOfScroll;
}

void ChatController::OnGui() {
    // Counterpart of the focusing in DrawInputLine: once typing is off, the field must not keep
    // the keyboard.
    if (!typing && Gui::FocusedName() == InputName) Gui::ClearFocus();
    if (IsHidden()) {
        // A drag cut short by hiding is dropped without saving, so it cannot go on when the window
        // returns.
        moving.reset();
        resize.reset();
        return;
    }
    ResponsiveHud::Apply();
    // Everything drawn after this, and every pointer test in it, is in window units.
    Gui::Enter(GuiTransform::Scaling(Unit(), Unit()));
    if (open)
        DrawWindow();
    else if (!Engine::IsMobile())
        DrawLauncher();
}

void ChatController::DrawLauncher() {
    if (Theme::Button(LauncherRect(), WithCount("SOHBETİ AÇ", TotalUnread()), false, 12)) StartTyping();
}

void ChatController::DrawWindow() {
    UpdateLayout();
    // The default caption widths are enough here, because the header, the minimise button and the
    // resize handle do not depend on them.
    const Areas areas{window};
    Theme::Frame(window, areas.Header().Bottom() + 1 - window.y);
    Theme::Text(areas.Header(), "SOHBET", 12, true, Theme::Gold);
    if (Theme::Button(areas.Minimise(), "−", false, 14)) {
        open = false;
        typing = false;
        contextNickname.clear();
        return;
    }
    DrawTabs();
    // Runs before DrawInputLine so that it can take the chat key or a typed character before the
    // text field receives it.
    HandleChatKey();
    DrawMessages();
    DrawInputLine();
    // Comes after the messages to lie on top of them.
    DrawContextMenu();
    Theme::Text(areas.ResizeHandle(), "↘", 14, true, Theme::Muted, Align::Center, true);
    // Header and handle share one routine and differ in the pair of values they change: the
    // position for one, the size for the other.
    HandleDrag("GaleborneChatMove", areas.Header(), moving, window.x, window.y);
    HandleDrag("GaleborneChatResize", areas.ResizeHandle(), resize, window.width, window.height);
    Gui::BlockPointer(window);
}

void ChatController::DrawTabs() {
    // Falls back before the tabs are drawn, so a channel that has become unavailable is not shown
    // as selected.
    if (!IsAvailable(channel)) SelectChannel(ChatChannel::General);
    for (size_t index = 0; index < Tabs.size(); ++index) {
        const ChatChannel tab = Tabs[index];
        const Rect rect = Areas{window}.Tab(index);
        if (!IsAvailable(tab)) {
            Widgets::Well(rect, Theme::Background, Theme::Hover);
            Theme::Text(rect, ChannelName(tab), 11, false, Theme::Muted, Align::Center);
        } else if (Theme::Button(rect, WithCount(ChannelName(tab), unread.at(static_cast<size_t>(tab))), tab == channel,
                                 11)) {
            SelectChannel(tab);
        }
    }
}

void ChatController::HandleChatKey() {
    if (!typing) return;
    const Key chatKey = GameSettings::Key(GameAction::Chat);
    // chatKeyFrame marks the frame in which the chat was opened with the key.
    if (chatKeyFrame == Clock::FrameCount()) {
        // The press that opened the chat neither sends nor, bound to a letter, types.
        if (chatKey != Key::Return && Gui::Event().type == GuiEventType::Text) Gui::UseEvent();
    } else if (Gui::FocusedName() == InputName && Gui::TakeKey(chatKey)) {
        SendInput();
    }
}

void ChatController::DrawMessages() {
    const Areas areas = WithInputLine(window, channel);
    // Read before the press below can clear the name. The press that closes the menu therefore
    // does not also act on the line under it, and a press on the menu does not reach the lines
    // behind it.
    const bool takesClicks = contextNickname.empty();
    if (IsAnyPress()) {
        const bool isLeft = Gui::Event().button == MouseButton::Left;
        if (!Gui::IsOver(areas.ContextMenu())) contextNickname.clear();
        // Before the lines, because a click on one of them starts typing.
        if (isLeft && !Gui::IsOver(areas.Send())) typing = Gui::PressedIn(areas.InputField());
    }

    Widgets::Well(areas.Messages(), MessageAreaColor, Trim::DarkBrass);
    const Rect view = areas.Messages().Inset(2);
    const float width = view.width - GuiScrollView::BarWidth;
    std::vector<const ChatMessage*> shown;
    float height = 0;
    for (ChatMessage& line : messages) {
        if (!Visible(line.Channel) || IsIgnored(line.Nickname)) continue;
        // The measured height is kept with the message and renewed only when the width differs, as
        // after resizing the window.
        if (line.MeasuredSize.x != width)
            line.MeasuredSize = {width, Gui::MeasureHeight(line.Display, MessageStyle, width)};
        shown.push_back(&line);
        height += line.MeasuredSize.y;
    }

    const GuiScrollView scrolling(view, scroll, {width, height});
    Rect rect;
    for (const ChatMessage* line : shown) {
        rect = {{0, rect.Bottom()}, line->MeasuredSize};
        // Lines outside the view are skipped after rect has moved on, so the ones that follow keep
        // their places.
        if (rect.Bottom() < scroll.y || rect.y > scroll.y + view.height) continue;
        Gui::Label(rect, line->Display, MessageStyle.Colored(LineColor(line->Channel)));
        if (takesClicks && Gui::Event().type == GuiEventType::MouseDown && Gui::IsOver(rect)) HandleLineClick(*line);
    }
}

void ChatController::HandleLineClick(const ChatMessage& message) {
    // The player's own lines, including whispers sent to others, offer neither a reply nor a menu.
    // The press is left unused in that case.
    if (message.Nickname == Online::GameSession::Nickname() || message.Sender.starts_with(OutgoingWhisperMark)) return;
    if (Gui::Event().button == MouseButton::Left) BeginWhisper(message.Nickname);
    if (Gui::Event().button == MouseButton::Right) contextNickname = message.Nickname;
    Gui::UseEvent();
}

void ChatController::DrawInputLine() {
    const Areas areas = WithInputLine(window, channel);
    Theme::Text(areas.ChannelLabel(), ChannelName(channel), 11, true, Theme::Muted);
    Widgets::Well(areas.InputField(), Theme::Surface, typing ? Theme::Gold : Trim::DarkBrass);
    // Repeated on each pass while typing is on, so focus lost to another control comes back.
    if (typing && Gui::FocusedName() != InputName) Gui::Focus(InputName);
    Gui::TextField(areas.InputField(), input, {.name = InputName, .maxLength = MaxLength}, InputStyle);
    if (Theme::Button(areas.Send(), "GÖNDER", false, 11)) SendInput();
}

void ChatController::DrawContextMenu() {
    if (contextNickname.empty()) return;
    // A copy, because chosen clears contextNickname before the action gets to use the name.
    const std::string nickname = contextNickname;
    const Rect menu = Areas{window}.ContextMenu();
    Theme::Frame(menu);
    Theme::Text(menu.Sub(6, 3, 138, 17), nickname, 11, true, std::nullopt, Align::Left, true);

    const auto chosen = [&](float top, std::string_view label) {
        const bool pressed = LocalizedGUI::Button(menu.Sub(5, top, 140, 18), label, Theme::ButtonStyle(11));
        if (pressed) contextNickname.clear();
        return pressed;
    };
    if (chosen(20, "Özel mesaj")) BeginWhisper(nickname);
    if (chosen(40, "Gruba davet et"))
        if (auto* group = Owner().Get<GroupController>()) group->InviteByNickname(nickname);
    if (chosen(60, IsIgnored(nickname) ? "Susturmayı kaldır" : "Sustur")) SetIgnored(nickname, !IsIgnored(nickname));
    if (chosen(80, "Raporla")) ReportPlayer(nickname);
}

// x and y refer to fields of window, which is why ClampWindow can correct them after they are set.
// A press starts the drag and claims the hot control; losing that control ends it.
void ChatController::HandleDrag(std::string_view control, const Rect& area, std::optional<Drag>& drag, float& x,
                                float& y) {
    const ControlId id = Gui::NewControl(control);
    if (Gui::PressedIn(area)) {
        Gui::SetHotControl(id);
        drag = Drag{Gui::Pointer(), {x, y}};
        Gui::UseEvent();
    } else if (drag && Gui::HotControl() != id) {
        // Saves once at the end of a drag rather than on each movement.
        drag.reset();
        SaveLayout();
    } else if (drag && Gui::Event().type == GuiEventType::MouseDrag) {
        // Measured from the start of the drag: a value of 18 grabbed at pointer 50 becomes 48 at
        // pointer 80. Clamping on the way leaves no error behind, since the next step does not
        // build on the clamped value.
        const Vec2 dragged = drag->startValue + Gui::Pointer() - drag->startMouse;
        x = dragged.x;
        y = dragged.y;
        ClampWindow();
        Gui::UseEvent();
    }
}

}
