/*
 * Shows the captain's logbook one page at a time, filtered by tab. A change of tab or page, and
 * the refresh, goes through Show, which stops the running load and starts a new one; Load then
 * fetches the page and fills entries, hasMore and status. Status drives the picture: while it
 * holds text OnGui paints that text, and once it is empty the list. The loading flag disables the
 * tabs and the footer's buttons, so they cannot start a second request while one runs.
 */
#include "ui/panels/CaptainLogHud.h"

#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/graphics/Assets.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {

using namespace Online::BackendRequest;

namespace {

struct Tab {
    std::string_view caption;
    std::string_view category;
    std::string_view icon;
};

// The order ties tabs, categories and icons together by index. The first tab must stay first: it
// is the one Open shows, and its icon stands in for unknown event types.
constexpr std::array<Tab, CaptainLogHud::TabCount> Tabs = {{
    {"Tümü", "", "all"},
    {"Savaş", "combat", "combat"},
    {"Görevler", "quest", "quest"},
    {"Ganimet", "loot", "loot"},
    {"Alışveriş", "economy", "market"},
}};
constexpr std::string_view ArtRoot = "UI/LogbookV3/";
// Counted from zero, so the last page reads SAYFA 34 on the screen.
constexpr int LastPage = 33;

constexpr Color Backdrop{0.015f, 0.025f, 0.028f};
constexpr Color Experience{0.61f, 0.84f, 0.7f};
constexpr Color Spent{0.98f, 0.49f, 0.39f};

constexpr Rect CloseButton{1000, 24, 52, 52};
constexpr Rect FirstTab{32, 108, 200, 52};
constexpr float TabPitch = 204;
constexpr Rect ListRect{32, 194, 984, 432};
constexpr Rect WheelArea{32, 194, 1016, 432};
constexpr Rect ScrollTrack{1026, 198, 20, 424};
constexpr float WheelStep = 30;
constexpr float MinimumThumb = 44;
constexpr float MinimumRowHeight = 86;
constexpr float RowGap = 6;
constexpr float TextWidth = 470;
constexpr float AmountHeight = 22;

constexpr GuiStyle TitleStyle = Theme::LabelStyle(17, true, Align::TopLeft).Wrapped();
constexpr GuiStyle DetailsStyle = Theme::LabelStyle(14, false, Align::TopLeft).Wrapped().Colored(Theme::Muted);

void Line(const Rect& rect, std::string_view text, int size, Color color, Align align = Align::Left,
          bool bold = false) {
    constexpr int SmallestSize = 11;
    Widgets::FittedLabel(rect, text, Theme::LabelStyle(size, bold, align).Colored(color), SmallestSize);
}

bool ButtonIf(bool enabled, const Rect& rect, std::string_view caption, int size) {
    const GuiEnabledIf state(enabled);
    return Theme::Button(rect, caption, false, size);
}

std::string ShownTitle(const CaptainLogHud::Entry& entry) {
    return GameLocalization::Translate(entry.title.value_or("Kayıt"));
}

/// The details list things: "3 barut, 1 cebe  •  Harita 1/1", or "Cebe × 10".
std::string ShownDetails(const CaptainLogHud::Entry& entry) {
    std::vector<std::string> items = Text::Split(CaptainLogHud::Details(entry), ',');
    for (std::string& item : items) {
        // Only the words before the sign are translated: in "Cebe × 10" just "Cebe" is replaced.
        // Without a sign find gives npos, and both substr and replace then take the whole item.
        const size_t amountAt = item.find(" × ");
        item.replace(0, amountAt, GameLocalization::TranslatePieces(item.substr(0, amountAt)));
    }
    return Text::Join(items, ",");
}

void DrawAmounts(const CaptainLogHud::Entry& entry, const Rect& row) {
    struct Amount {
        int64_t value;
        std::string_view unit;
        Color color;
    };
    std::vector<Amount> amounts = {{entry.experienceDelta, "XP", Experience},
                                   {entry.goldDelta, "Altın", Theme::Gold},
                                   {entry.pearlsDelta, "İnci", Theme::Ivory}};
    std::erase_if(amounts, [](const Amount& amount) { return amount.value == 0; });

    // At least one line, so that the dash for an entry without amounts is centred too. Two amounts
    // in a row 86 high start at (86 - 44) / 2 = 21 and at 43.
    const auto lines = static_cast<float>(std::max<size_t>(amounts.size(), 1));
    Rect line = row.Sub(684, (row.height - AmountHeight * lines) / 2, 284, AmountHeight);
    if (amounts.empty()) Line(line, "—", 16, Theme::Muted, Align::Right);
    for (const Amount& amount : amounts) {
        Line(line, fmt::format("{} {}", CaptainLogHud::FormatAmount(amount.value), amount.unit), 16,
             amount.value < 0 ? Spent : amount.color, Align::Right, true);
        line.y += AmountHeight;
    }
}

void DrawColumnTitles() {
    Line({47, 163, 126, 27}, "TARİH / SAAT", 12, Theme::Muted, Align::Left, true);
    Line({215, 163, TextWidth, 27}, "OLAY", 12, Theme::Muted, Align::Left, true);
    Line({720, 163, 280, 27}, "KAZANIM / HARCAMA", 12, Theme::Muted, Align::Right, true);
    Gui::Fill({32, 190, 1016, 1}, Theme::Stroke);
}

}

Rect CaptainLogHud::FitLogbookBox(float width, float height) {
    return Theme::Fit(width, height, DesignWidth, DesignHeight);
}

std::string_view CaptainLogHud::CategoryForTab(int tab) {
    // An index out of range falls to the nearest tab.
    return Tabs[std::clamp(tab, 0, TabCount - 1)].category;
}

std::string CaptainLogHud::Details(const Entry& entry) {
    // A quest entry's own details are replaced by a fixed sentence. The separator goes in only
    // after other text, so an entry with nothing but map 1/1 reads "Harita 1/1".
    std::string line = entry.eventType == "quest" ? "Görevden kazanılan ödül" : entry.details;
    if (Text::IsBlank(entry.mapId)) return line;
    if (!line.empty()) line += "  •  ";
    return line + "Harita " + entry.mapId;
}

float CaptainLogHud::EntryHeight(const Entry& entry) {
    const float texts = Gui::MeasureHeight(ShownTitle(entry), TitleStyle, TextWidth) +
                        Gui::MeasureHeight(ShownDetails(entry), Gui::Legible(DetailsStyle), TextWidth);
    // DrawEntry's layout depends on this sum, so texts, styles and width must match there. With a
    // title of 20 and details of 40 the row is 88 high, and the details get 88 - 20 - 27 = 41.
    return std::max(MinimumRowHeight, texts + 28);
}

std::string CaptainLogHud::FormatAmount(int64_t amount) {
    return (amount > 0 ? "+" : "") + Text::Amount(amount);
}

void CaptainLogHud::OnCreate() {
    for (size_t index = 0; index < Tabs.size(); ++index)
        icons[index] = Assets::LoadTexture(fmt::format("{}{}", ArtRoot, Tabs[index].icon));
}

void CaptainLogHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    open = true;
    Show(0, 0);
}

void CaptainLogHud::Close() {
    open = false;
    load.Stop();
}

void CaptainLogHud::Show(int newTab, int newPage) {
    // The old load goes first, since it writes the same fields and its end clears the loading flag
    // that the new one sets. Tab and page are set before Load, which reads them for its request.
    load.Stop();
    tab = newTab;
    page = newPage;
    load = Load();
}

Routine CaptainLogHud::Load() {
    const ScopedFlag inFlight(loading);
    scroll = 0;
    hasMore = false;
    entries.clear();
    status = "Kayıtlar yükleniyor...";
    const auto request =
        Http::Begin(AsCaptain(Get(fmt::format("/api/logbook?page={}&category={}", page, CategoryForTab(tab)))));
    // Runs whenever the routine ends, also when Stop cuts it off at the wait. The request is
    // declared first, so it is still alive when the guard uses it.
    const ScopeGuard abortWhenStopped([&] { request->Abort(); });

    const Http::Response response = co_await request->Result();
    if (!response.IsSuccess()) {
        status = response.status == 401 ? "Oturum doğrulanamadı. Yeniden giriş yap."
                                        : "Kayıtlar alınamadı. Yenile ile tekrar deneyebilirsin.";
        co_return;
    }
    try {
        // An answer that yields no page counts as an empty one.
        auto reply = Json::Read<Online::LogbookPage>(response.body).value_or(Online::LogbookPage{});
        entries = std::move(reply.entries);
        hasMore = reply.hasMore && page < LastPage;
        // Clearing the status is what lets OnGui show the list.
        status = entries.empty() ? "Bu bölümde henüz kayıt yok." : "";
    } catch (const Json::Error&) {
        status = "Seyir defteri sunucusuna ulaşılamadı.";
    }
}

void CaptainLogHud::OnFrame() {
    // Signing out closes the window and so stops the load; the key is asked for only while the
    // window is open.
    if (open && (!Online::GameSession::IsAuthenticated() || Shortcuts::TakeWindowEscape())) Close();
}

void CaptainLogHud::OnGui() {
    if (!open) return;
    const ModalFrame frame(DesignWidth, DesignHeight, {.dim = 0.68f, .dimColor = Backdrop, .takesEveryPointer = true});
    Theme::Header(frame.Area(), "SEYİR DEFTERİ", "Savaşların, görevlerin ve kazanımların tek yerde.");
    if (Theme::Button(CloseButton, "×", false, 30)) return Close();
    DrawTabs();
    DrawColumnTitles();
    if (status.empty())
        DrawList();
    else
        DrawStatus();
    DrawFooter();
}

void CaptainLogHud::DrawTabs() {
    const GuiEnabledIf idle(!loading);
    for (int index = 0; index < TabCount; ++index)
        if (Theme::Button(FirstTab.Moved(TabPitch * static_cast<float>(index), 0), Tabs[index].caption, index == tab,
                          18))
            Show(index, 0);
}

void CaptainLogHud::DrawList() {
    std::vector<float> heights;
    GuiScrollBar bar{.track = ScrollTrack, .viewHeight = ListRect.height, .minimumThumb = MinimumThumb};
    // Every row is measured before any is drawn, because the scroll range needs the whole height:
    // three rows of 86 add up to 276 with their gaps.
    for (const Entry& entry : entries) bar.contentHeight += heights.emplace_back(EntryHeight(entry)) + RowGap;

    if (Gui::Event().type == GuiEventType::Wheel && Gui::IsOver(WheelArea)) {
        scroll += Gui::Event().wheel * WheelStep;
        Gui::UseEvent();
    }
    scroll = std::clamp(scroll, 0.0f, bar.Range());
    {
        // The block ends the group, so that the scroll bar below is drawn in the window's own
        // coordinates.
        const GuiGroup list(ListRect);
        float y = -scroll;
        // Rows above the view are stepped over and the loop ends at the first one below it. At
        // scroll 100, with rows of 86, the first spans -100 to -14 and is skipped; the second
        // starts at -8 and is drawn.
        for (size_t index = 0; index < entries.size() && y <= ListRect.height; y += heights[index++] + RowGap)
            if (y + heights[index] >= 0) DrawEntry(entries[index], {0, y, ListRect.width, heights[index]});
    }
    Gui::Fill(ScrollTrack.Inset(8, 0), Theme::Stroke);
    if (bar.Range() <= 0) return;
    Gui::Fill(bar.Thumb(scroll), Theme::Gold);
    scroll = bar.Drag(scroll);
}

void CaptainLogHud::DrawEntry(const Entry& entry, const Rect& row) const {
    Theme::Plate(row);
    // A time that cannot be read shows a dash and no date.
    const auto time = DateTime::Parse(entry.createdAt);
    Line(row.Sub(15, 15, 113, 25), time ? time->ToLocal().Format("HH:mm:ss") : "—", 16, Theme::Ivory);
    if (time) Line(row.Sub(15, 43, 113, 20), time->ToLocal().Format("dd.MM.yyyy"), 12, Theme::Muted);

    const auto* kind = std::ranges::find(Tabs, entry.eventType, &Tab::category);
    Gui::Picture(row.Sub(124, (row.height - 54) / 2, 54, 54), icons[kind == Tabs.end() ? 0 : kind - Tabs.begin()],
                 {.fit = PictureFit::Fit});

    const std::string title = ShownTitle(entry);
    const float titleHeight = Gui::MeasureHeight(title, TitleStyle, TextWidth);
    Gui::Label(row.Sub(183, 13, TextWidth, titleHeight), title, TitleStyle);
    Gui::Label(row.Sub(183, 18 + titleHeight, TextWidth, row.height - titleHeight - 27), ShownDetails(entry),
               Gui::Legible(DetailsStyle));
    DrawAmounts(entry, row);
}

void CaptainLogHud::DrawStatus() const {
    Gui::Picture({495, 315, 80, 80}, icons[0], {.fit = PictureFit::Fit});
    Widgets::FittedLabel({120, 410, 840, 70}, status, Theme::LabelStyle(18, false, Align::Center).Wrapped());
}

void CaptainLogHud::DrawFooter() {
    Line({36, 649, 340, 48}, "En yeni kayıtlar önce", 14, Theme::Ivory);
    Line({480, 649, 120, 48}, fmt::format("SAYFA {}", page + 1), 15, Theme::Ivory, Align::Center, true);
    if (ButtonIf(!loading && page > 0, {425, 648, 48, 48}, "‹", 30)) Show(tab, page - 1);
    // hasMore is false from the start of a load until its reply is read, and stays so after a
    // failed one.
    if (ButtonIf(!loading && hasMore, {607, 648, 48, 48}, "›", 30)) Show(tab, page + 1);
    if (ButtonIf(!loading, {865, 648, 178, 48}, "Yenile", 17)) Show(tab, page);
}

}
