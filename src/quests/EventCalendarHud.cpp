/*
 * Shows the daily hunts as cards in a window that can be filtered and scrolled. The cards are
 * rebuilt from the QuestManager's counters on each GUI pass, so progress and countdown stay
 * current without being stored. OnGui fits a fixed design of 1200 by 800 units into the screen,
 * and Pen corrects text sizes and borders for that scale. The filters are handled before the list
 * is built and the scrolling before the cards are drawn, so a press takes effect in the same pass.
 */
#include "quests/EventCalendarHud.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Assets.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "quests/QuestManager.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::Quests {
using namespace UI;
using Item = EventCalendarHud::Item;
using EventKind = EventCalendarHud::EventKind;

namespace {

constexpr Rect Window{0, 0, 1200, 800};
constexpr float ViewportHeight = 390;
constexpr Rect Viewport{75, 287, 1043, ViewportHeight};
constexpr Rect ScrollTrack{1129, 287, 15, ViewportHeight};
// The thumb moves in this lane, a little inside the track that is painted around it.
constexpr Rect ScrollLane = ScrollTrack.Inset(2, 3);
// From the top of one card to the next, which leaves a gap of 10 below a card.
constexpr float RowHeight = 126;
constexpr float CardHeight = 116;
constexpr float WheelStep = 70;
// A page is 312 units, so 78 units of the earlier view stay visible as a guide.
constexpr float PageStep = 0.8f * ViewportHeight;
/// In HUD units, however small the window is drawn.
constexpr float SmallestText = 11;

constexpr Color Gold{0.97f, 0.74f, 0.34f, 1};
constexpr Color Ivory{0.94f, 0.89f, 0.79f, 1};
constexpr Color Muted{0.66f, 0.69f, 0.68f, 1};
constexpr Color Aqua{0.5f, 0.84f, 0.84f, 1};
constexpr Color Green{0.5f, 0.9f, 0.6f, 1};

struct Filter {
    std::string_view caption;
    // Empty means that items of every kind pass.
    std::optional<EventKind> kind;
};

constexpr Filter Filters[] = {{"TÜMÜ", {}}, {"GÜNLÜK", EventKind::Daily}, {"SÜRELİ", EventKind::Timed}};

/// Writes and paints in a window that is drawn at `scale`.
struct Pen {
    float scale;

    // The size is in design units and is raised where the scale would make it too small. At a
    // scale of 0.5, a size of 14 becomes 22, which is 11 on the HUD.
    [[nodiscard]] GuiStyle Style(int size, Color color, bool bold, Align align) const {
        return Theme::LabelStyle(std::max(size, Math::CeilToInt(SmallestText / scale)), bold, align).Colored(color);
    }

    void Plain(Rect rect, std::string_view text, int size, Color color) const {
        LocalizedGUI::Label(rect, text, Style(size, color, false, Align::Left));
    }

    void Bold(Rect rect, std::string_view text, int size, Color color, Align align = Align::Left) const {
        LocalizedGUI::Label(rect, text, Style(size, color, true, align));
    }

    // At least 2 design units and at least 1 HUD unit: at a scale of 0.4 the border is 2.5 units
    // wide.
    [[nodiscard]] float Border() const { return std::max(1 / scale, 2.0f); }
    void DrawPlate(Rect rect, Color fill, Color border) const { Widgets::Panel(rect, fill, border, Border()); }

    [[nodiscard]] bool DrawButton(Rect rect, std::string_view caption, bool selected) const {
        Theme::Plate(rect, selected, Gui::IsOver(rect));
        Bold(rect, caption, 17, selected ? Gold : Ivory, Align::Center);
        return Gui::InvisibleButton(rect);
    }
};

/// Until midnight UTC, as hours, minutes and seconds.
std::string TimeToRenewal() {
    const DateTime now = Clock::UtcNow();
    // The remaining ticks are wrapped in a DateTime only to format them as a time of day: at
    // 21:30:00 this gives 02:30:00.
    return DateTime{now.Date().AddDays(1).ticks - now.ticks}.Format("HH:mm:ss");
}

std::string Today() {
    // Months count from 1 and therefore need the subtraction below. Weekdays count from 0,
    // beginning with Sunday.
    constexpr std::string_view Months[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                           "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    constexpr std::string_view Weekdays[] = {"PAZAR", "PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ"};
    // The date follows the player's own clock, while the renewal follows UTC, so the two may
    // change at different moments.
    const DateTime today = Clock::LocalNow();
    return fmt::format("{:02} {} {}, {}", today.Day(), GameLocalization::Translate(Months[today.Month() - 1]),
                       today.Year(), GameLocalization::Translate(Weekdays[today.DayOfWeek()]));
}

// BuildItems fills this by position. Four of the five fields are integers, so a changed order
// would still compile and show the wrong numbers.
struct DailyHunt {
    int progress;
    int target;
    bool claimed;
    int gold;
    int xp;
};

// A claimed hunt has a full bar whatever its counters say. Otherwise 3 of 10 gives 0.3, and a
// target of 0 is treated as 1 to avoid dividing by zero.
Item DailyItem(std::string title, std::string description, const DailyHunt& hunt) {
    return {.Kind = EventKind::Daily,
            .Title = std::move(title),
            .Description = std::move(description),
            .Status = hunt.claimed ? "TAMAMLANDI" : "YENİLENME " + TimeToRenewal(),
            .Reward = fmt::format("{} ALTIN  •  {} XP", Text::Amount(hunt.gold), Text::Amount(hunt.xp)),
            .ProgressText = fmt::format("{} / {}", hunt.progress, hunt.target),
            .Progress = hunt.claimed ? 1 : float(hunt.progress) / float(std::max(1, hunt.target)),
            .Completed = hunt.claimed};
}

/// The offset after this event: the wheel, a drag of the thumb, or a press beside it, which turns a page.
float HandleScroll(const GuiScrollBar& bar, float scroll) {
    // Taken at the offset from before this event, which is where the player saw the thumb when
    // pressing.
    const Rect thumb = bar.Thumb(scroll);
    if (Gui::Event().type == GuiEventType::Wheel && (Gui::IsOver(Viewport) || Gui::IsOver(ScrollTrack))) {
        scroll += Gui::Event().wheel * WheelStep;
        Gui::UseEvent();
    } else if (Gui::PressedIn(ScrollLane) && !Gui::IsOver(thumb)) {
        // A press above the thumb goes back a page, and one below it goes forward.
        scroll += Gui::Pointer().y < thumb.y ? -PageStep : PageStep;
        Gui::UseEvent();
    }
    // The limit is applied last, so that wheel, page and drag all stay inside the list.
    return Math::Clamp(bar.Drag(scroll), 0, bar.Range());
}

void DrawCard(const Pen& pen, Rect card, const Item& item) {
    const bool daily = item.Kind == EventKind::Daily;
    Theme::Plate(card);
    pen.DrawPlate(card.Sub(33, 27, 64, 62), {0.04f, 0.07f, 0.09f, 1}, Gold);
    // If the badge has no texture, a letter stands in its place.
    if (const TexturePtr badge = Assets::LoadTexture(daily ? "UI/LogbookV3/combat" : "UI/LogbookV3/quest"))
        Gui::Picture(card.Sub(38, 31, 54, 54), badge, {.fit = PictureFit::Fit});
    else
        pen.Bold(card.Sub(35, 28, 60, 59), daily ? "G" : "S", 26, Gold, Align::Center);
    // On a phone the status takes the room that it needs at the touch size from the title beside it.
    const GuiStyle statusStyle = pen.Style(16, item.Completed ? Green : Aqua, true, Align::Left);
    // The status is at least 226 wide and grows to the left from a fixed right edge at 1012. The
    // title gives up the same amount, so the gap between them stays 47: with a status of 300, the
    // title ends at 665 and the status starts at 712.
    const float statusWidth = std::max(226.0f, LocalizedGUI::LeastWidth(item.Status, statusStyle));
    pen.Bold(card.Sub(124, 6, 607, 18), daily ? "GÜNLÜK GÖREV" : "SÜRELİ GÖREV", 12, Aqua);
    pen.Bold(card.Sub(124, 26, 841 - statusWidth, 30), item.Title, 22, Gold);
    pen.Plain(card.Sub(124, 57, 615, 22), item.Description, 15, Ivory);

    const Rect bar = card.Sub(124, 89, 382, 10);
    pen.DrawPlate(bar, {0.035f, 0.065f, 0.075f, 1}, {0.48f, 0.39f, 0.23f, 1});
    // Inset by the border, so that the fill does not paint over the frame, however thick it is at
    // this scale.
    Widgets::ProgressBar(bar.Inset(pen.Border()), item.Progress, Colors::Clear, {0.9f, 0.64f, 0.25f, 1});
    pen.Bold(card.Sub(519, 82, 108, 22), item.ProgressText, 13, Gold);

    LocalizedGUI::Label(card.Sub(1012 - statusWidth, 27, statusWidth, 24), item.Status, statusStyle);
    LocalizedGUI::Label(card.Sub(786, 57, 230, 49), item.Reward, pen.Style(14, Ivory, false, Align::TopLeft).Wrapped());
}

}

void EventCalendarHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    // Each opening starts with all events, at the top of the list.
    filter = 0;
    scroll = 0;
    open = true;
}

void EventCalendarHud::Close() {
    open = false;
}

std::vector<Item> EventCalendarHud::BuildItems(const QuestManager& quests) {
    const int level = quests.DailyMinimumMapLevel();
    return {DailyItem("GÜNLÜK KORSAN AVI", fmt::format("En az {}. seviye haritada korsan avla.", level),
                      {quests.DailyPirateProgress(), quests.DailyPirateTarget(), quests.DailyPirateClaimed(),
                       quests.DailyPirateGold(), quests.DailyPirateXp()}),
            DailyItem("GÜNLÜK ELİT AVI", fmt::format("En az {}. seviye haritada elit avla.", level),
                      {quests.DailyEliteProgress(), quests.DailyEliteTarget(), quests.DailyEliteClaimed(),
                       quests.DailyEliteGold(), quests.DailyEliteXp()})};
}

Rect EventCalendarHud::FitCalendarBox(float width, float height) {
    // A margin is 3.5 percent of the height, kept between 12 and 32, and is counted twice for the
    // two sides. A height of 800 gives 56 in all, and 1080 reaches the limit of 64.
    const float margins = 2 * Math::Clamp(0.035f * height, 12, 32);
    return Theme::Fit(width, height, Window.width, Window.height, margins);
}

void EventCalendarHud::OnFrame() {
    if (open && Shortcuts::TakeWindowEscape()) Close();
}

void EventCalendarHud::OnGui() {
    if (!open || !Online::GameSession::IsAuthenticated()) return;
    ResponsiveHud::Apply();
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::Fill({0, 0, ResponsiveHud::Width(), ResponsiveHud::Height()}, {0, 0.01f, 0.015f, 0.7f});
    const Rect box = FitCalendarBox(ResponsiveHud::Width(), ResponsiveHud::Height());
    const Pen pen{box.width / Window.width};
    // Coordinates below are in design units. The backdrop has to come before this, because it is
    // measured in HUD units.
    Gui::Enter(DesignSpace(box, Window.width));

    Theme::Frame(Window, 128);
    pen.Bold({30, 20, 1000, 49}, "ETKİNLİK TAKVİMİ", 28, Theme::Ivory);
    pen.Plain({30, 72, 1000, 25}, "Günlük hedefler ve süreli görevler", 16, Muted);
    // The adjusted rectangle is used for both painting and pressing, so the visible button is
    // exactly the one that responds.
    const Rect close = Widgets::MinimumHitRect({1080, 68, 54, 50}, pen.scale);
    pen.DrawPlate(close, {0.06f, 0.09f, 0.105f, 1}, Gold);
    pen.Bold(close, "×", 31, Gold, Align::Center);
    if (Gui::InvisibleButton(close)) Close();

    auto* quests = Owner().Get<QuestManager>();
    // The close button is handled above this exit, so the window can be closed even without a
    // quest manager.
    if (!quests) return pen.Bold({84, 315, 1030, 55}, "Etkinlik verileri hazırlanıyor.", 16, Ivory);

    pen.Bold({91, 178, 610, 33}, "BUGÜN  •  " + Today(), 16, Ivory);
    pen.Bold({783, 178, 325, 33}, "GÜNLÜK YENİLENME  " + TimeToRenewal(), 16, Ivory);
    DrawFilters(pen.scale);
    std::vector<Item> items = BuildItems(*quests);
    // Without a chosen kind, the item is compared with its own kind, so nothing is removed.
    std::erase_if(items, [&](const Item& item) { return item.Kind != Filters[filter].kind.value_or(item.Kind); });
    pen.Bold({863, 227, 236, 41}, fmt::format("{} ETKİNLİK", items.size()), 15, Gold, Align::Right);
    DrawList(items, pen.scale);

    pen.Plain({90, 708, 610, 36}, "Görev kabulü ve ayrıntılar görev defterinde.", 14, Muted);
    if (pen.DrawButton({895, 704, 218, 44}, "GÖREVLERE GİT", false)) quests->OpenJournal();
    NoticeLayer::Cover(Window);
    Gui::BlockPointer(Window);
}

void EventCalendarHud::DrawFilters(float scale) {
    for (int i = 0; i < std::ssize(Filters); ++i) {
        // The button must stay on the left of the test: the other way round, the selected filter
        // would be skipped without being drawn. A press on it changes nothing and keeps the scroll
        // position.
        if (!Pen{scale}.DrawButton({85 + 190 * i, 226, 176, 43}, Filters[i].caption, i == filter) || i == filter)
            continue;
        filter = i;
        // The offset belonged to the previous list, which may have been longer.
        scroll = 0;
    }
}

void EventCalendarHud::DrawList(const std::vector<Item>& items, float scale) {
    const Pen pen{scale};
    // The last card has no gap below it, so one gap is taken off. Two cards need 242 units and fit
    // into the 390 of the view; four need 494 and leave 104 to scroll.
    const GuiScrollBar bar{.track = ScrollLane,
                           .viewHeight = Viewport.height,
                           .contentHeight = float(items.size()) * RowHeight - (RowHeight - CardHeight),
                           .minimumThumb = 70};
    if (bar.Range() > 0) {
        // Updated before the thumb and the cards are drawn, so that both use the same offset.
        scroll = HandleScroll(bar, scroll);
        pen.DrawPlate(ScrollTrack, {0.025f, 0.05f, 0.065f, 1}, {0.55f, 0.4f, 0.2f, 1});
        pen.DrawPlate(bar.Thumb(scroll), {0.68f, 0.46f, 0.19f, 1}, Gold);
    }

    // Cards are placed relative to the viewport's corner while this object lives, so it needs a
    // name. With an offset of 70, the second card starts at 56.
    const GuiGroup list(Viewport);
    for (size_t i = 0; i < items.size(); ++i)
        DrawCard(pen, {0, RowHeight * float(i) - scroll, 1040, CardHeight}, items[i]);
}

}
