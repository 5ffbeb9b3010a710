/*
 * Shows ranking tables fetched from the server one page at a time. Picking a category, a page or
 * the refresh button ends in Load, which drops the old rows and starts Fetch; its reply fills
 * `entries`, `pager` and `status`, and the GUI passes draw from these. The category list and the
 * detail card lie over the table, so while one is open the rows and the pager are disabled, and
 * Escape closes it before the window. Load and Close both cancel a running request, so an old
 * reply cannot land in a newer view.
 */
#include "ui/panels/StatisticsHud.h"

#include "engine/core/Entity.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {

using namespace Online::BackendRequest;

namespace {

// `key` goes into the request, the rest is shown. `period` ends the footer's summary, where the
// two ship categories put their weights instead of a time.
struct Category {
    std::string_view key;
    std::string_view name;
    std::string_view metric;
    std::string_view period;
};

constexpr std::string_view Always = "Tüm zamanlar";
constexpr std::string_view ThisWeek = "Bu hafta";
constexpr std::string_view ShipyardWeights = "Gövde +100 / Güverte +150 / Yelken +50";

constexpr std::array<Category, 10> Categories = {{
    {"players", "Oyuncu sıralaması", "DENEYİM PUANI", Always},
    {"fleets", "Filo sıralaması", "DENEYİM PUANI", Always},
    {"npc_all", "NPC avı • Tüm zamanlar", "BATIRILAN NPC", Always},
    {"npc_week", "NPC avı • Bu hafta", "BATIRILAN NPC", ThisWeek},
    {"pvp_all", "PvP puanı • Tüm zamanlar", "PVP PUANI", Always},
    {"pvp_week", "PvP puanı • Bu hafta", "PVP PUANI", ThisWeek},
    {"weekly_xp", "Deneyim • Bu hafta", "DENEYİM PUANI", ThisWeek},
    {"level", "Kaptan seviyesi", "SEVİYE", Always},
    {"ship_rookie", "Gemi gelişimi • Sv.1–5", "TERSANE PUANI", ShipyardWeights},
    {"ship_veteran", "Gemi gelişimi • Sv.6–9", "TERSANE PUANI", ShipyardWeights},
}};
// Positions in the table above, so they have to follow when its order changes.
constexpr size_t FleetCategory = 1;
constexpr size_t PvpCategory = 4;

constexpr double RequestTimeout = 12;
constexpr int PageButtons = 5;
constexpr int PodiumPlaces = 3;

constexpr Color Gold = Theme::Gold;
constexpr Color Ink = Theme::Background;
constexpr Color Paper = Theme::Ivory;
constexpr Color Silver{0.74f, 0.79f, 0.8f};
constexpr Color Bronze{0.69f, 0.43f, 0.24f};
constexpr Color Brass{0.59f, 0.43f, 0.22f};

constexpr Rect CloseButton{1034, 44, 48, 42};
constexpr Rect Toolbar{45, 124, 1030, 57};
constexpr Rect ColumnBand{45, 192, 1030, 38};
constexpr Rect RowArea{45, 236, 1030, 397};
constexpr Rect RowList{50, 242, 1020, 383};
constexpr Vec2 RowSize{1000, 44};
constexpr float RowPitch = 47;
constexpr Rect FooterBand{45, 650, 1030, 54};
constexpr float CategoryPitch = 35;
// Ten categories make it 35 * 10 + 56 = 406 high, so it grows with the table.
constexpr Rect CategoryList{45, 177, 480, CategoryPitch* Categories.size() + 56};
/// The list and the button that opens it.
constexpr Rect CategoryControls = Rect::FromEdges(CategoryList.x, 133, CategoryList.Right(), CategoryList.Bottom());
constexpr Rect DetailCard{314, 223, 488, 320};

/// Faded as the GUI fades the caption of any other disabled button: muted alone, it reads as enabled.
constexpr Color DisabledCaption = Theme::Muted.WithAlpha(0.5f);

constexpr GuiStyle Style(int size, Color color, Align align, bool bold = true) {
    return Theme::LabelStyle(size, bold, align).Colored(color);
}

void Panel(const Rect& rect, Color color) {
    Widgets::Panel(rect, color, Trim::DarkBrass);
}

bool Button(const Rect& rect, std::string_view caption, bool active = false, Align align = Align::Center) {
    // The theme draws the button without a caption, so that a fitted one in this window's colours
    // can go on top.
    const bool clicked = Theme::Button(rect, "", active);
    const Color enabledColor = active ? Gold : Paper;
    Widgets::FittedLabel(rect.Inset(10, 0), caption, Style(14, Gui::Enabled() ? enabledColor : DisabledCaption, align));
    return clicked;
}

bool ButtonIf(bool enabled, const Rect& rect, std::string_view caption, bool active = false) {
    // The scope ends with this function and so affects this one button.
    const GuiEnabledIf state(enabled);
    return Button(rect, caption, active);
}

Color PodiumColor(int rank) {
    if (rank == 1) return Gold;
    // Any rank but 1 and 2 ends up here, so callers check for the podium first.
    return rank == 2 ? Silver : Bronze;
}

}

Rect StatisticsHud::FitStatisticsBox(float width, float height) {
    return Theme::Fit(width, height, Width, Height);
}

void StatisticsHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    dropdown = false;
    open = true;
    ShowPage(0);
}

void StatisticsHud::Close() {
    dropdown = false;
    open = false;
    Cancel();
}

void StatisticsHud::TogglePvpRanking() {
    if (open) return Close();
    // Set before Open, which starts the request at once. An open window closes instead, whatever
    // category it shows.
    category = PvpCategory;
    Open();
}

std::string_view StatisticsHud::MetricTitle() const {
    return Categories[category].metric;
}

bool StatisticsHud::ShowsFleets() const {
    return category == FleetCategory;
}

// Counts pages from 0 and does not check the range; that is left to the buttons, which are
// disabled beyond the ends.
void StatisticsHud::ShowPage(int page) {
    pager.page = page;
    Load();
}

void StatisticsHud::Load() {
    // Stopped before the clearing, so that an old reply cannot fill the table again. While there
    // are no rows, DrawRows shows `status` in their place.
    Cancel();
    entries.clear();
    selected.reset();
    scroll = {0, 0};
    fetch = Fetch();
}

void StatisticsHud::Cancel() {
    fetch.Stop();
}

Routine StatisticsHud::Fetch() {
    status = "Sıralama yükleniyor...";
    const ScopedFlag inFlight(loading);
    const std::string path = fmt::format("/api/rankings?category={}&page={}", Categories[category].key, pager.page);
    const auto pending = Http::Begin(AsCaptain(Get(path, RequestTimeout)));
    // Runs on every way out, so a stopped routine takes its request with it. Declared after
    // `pending`, so it is destroyed while that still exists.
    const ScopeGuard abortWhenStopped([&] { pending->Abort(); });

    const Http::Response response = co_await pending->Result();
    if (!response.IsSuccess()) {
        status = response.status == 401 ? "Oturum süresi doldu. Yeniden giriş yap."
                                        : "Sıralama alınamadı. Yenile ile tekrar dene.";
        co_return;
    }
    const auto reply = Json::TryRead<Online::RankingPage>(response.body);
    // A reply without a list counts as unreadable; an empty list is valid and leads to the text
    // for no entries.
    if (!reply || !reply->entries) {
        status = "Sıralama verisi okunamadı. Yenile ile tekrar dene.";
        co_return;
    }
    entries = *reply->entries;
    // The page that the server answers with wins over the one asked for, so the pager marks what
    // is really shown.
    pager.page = reply->page;
    pager.total = reply->total;
    // The server's own message comes first, then the text for an empty table. With rows and no
    // message this is blank, and it is not drawn anyway.
    status = reply->message.empty() && entries.empty() ? "Bu kategoride henüz kayıt yok." : reply->message;
}

void StatisticsHud::OnFrame() {
    if (Shortcuts::TogglesWindow(Key::P, open)) TogglePvpRanking();
    // Also closes, in the same frame, a window that P has just opened without a login.
    if (open && !Online::GameSession::IsAuthenticated()) Close();
    if (!open || !Shortcuts::TakeWindowEscape()) return;
    // Each press peels off one layer: the list, then the card, then the window.
    if (dropdown)
        dropdown = false;
    else if (selected)
        selected.reset();
    else
        Close();
}

void StatisticsHud::OnGui() {
    if (!open) return;
    const ModalFrame frame(Width, Height, {.dim = 0.08f});
    Theme::Header(frame.Area(), "SIRALAMALAR", "Kaptanlar, filolar ve rekabet tabloları");
    if (Button(CloseButton, "X", selected.has_value())) return Close();
    DrawToolbar();
    DrawColumnTitles();
    DrawRows();
    DrawFooter();
    if (dropdown) DrawCategoryList();
    if (selected) DrawDetailCard();
}

void StatisticsHud::DrawToolbar() {
    Panel(Toolbar, {0.035f, 0.064f, 0.077f});
    // Outside the `idle` scope below, so another category can be picked while a page loads.
    if (ButtonIf(!selected, {55, 133, 467, 39}, fmt::format("{}   ▼", Categories[category].name), dropdown))
        dropdown = !dropdown;

    // On a phone the refresh button widens for its caption, and the pager makes way for it.
    const float refreshWidth =
        std::max(77.0f, LocalizedGUI::LeastWidth("YENİLE", Style(14, Paper, Align::Center)) + 20);
    // Zero or negative. A width of 90 gives -13: the pager moves 13 to the left and the refresh
    // button's right edge stays at 1065.
    const float shift = 77 - refreshWidth;
    const GuiEnabledIf idle(!loading && !dropdown && !selected);
    if (ButtonIf(pager.HasPrevious(), {607 + shift, 133, 39, 39}, "‹")) ShowPage(pager.page - 1);
    // Read once, as ShowPage changes the pager in the middle of the loop.
    const int first = pager.FirstShown(PageButtons);
    for (int button = 0; button < PageButtons; ++button) {
        const int page = first + button;
        // Numbers past the last page are drawn disabled, which keeps five buttons in place. Page 0
        // reads 1.
        if (ButtonIf(page < pager.PageCount(), {653 + shift + 56 * button, 133, 49, 39}, std::to_string(page + 1),
                     page == pager.page))
            ShowPage(page);
    }
    if (ButtonIf(pager.HasNext(), {940 + shift, 133, 39, 39}, "›")) ShowPage(pager.page + 1);
    if (Button({988 + shift, 133, refreshWidth, 39}, "YENİLE")) Load();
}

void StatisticsHud::DrawColumnTitles() const {
    Gui::Fill(ColumnBand, {0.07f, 0.11f, 0.12f, 0.7f});
    Gui::Fill(ColumnBand.Sub(0, ColumnBand.height - 1, ColumnBand.width, 1), {0.61f, 0.43f, 0.2f});
    const auto title = [](float x, float width, std::string_view text, Align align) {
        Widgets::FittedLabel({x, 195, width, 31}, text, Style(13, Gold, align));
    };
    title(66, 65, "SIRA", Align::Left);
    // 147 is where the rows put the name: 50 for the list plus 97 within the row.
    title(147, 435, ShowsFleets() ? "FİLO" : "KAPTAN / FİLO", Align::Left);
    title(639, 205, MetricTitle(), Align::Right);
    title(929, 122, "PROFİL", Align::Center);
}

void StatisticsHud::DrawRows() {
    Panel(RowArea, {0.018f, 0.033f, 0.041f});
    {
        // The braces end this scope before the status text.
        const GuiEnabledIf reachable(!dropdown && !selected);
        Widgets::ScrollList(
            RowList, scroll, static_cast<int>(entries.size()), RowPitch,
            [this](int index, float y) { DrawRow(entries[index], index % 2 == 1, y); }, true);
    }
    if (entries.empty()) Widgets::FittedLabel({80, 357, 960, 80}, status, Style(17, Paper, Align::Center, false));
}

void StatisticsHud::DrawRow(const Entry& entry, bool odd, float y) {
    const Rect row({0, y}, RowSize);
    const bool onPodium = entry.rank <= PodiumPlaces;
    Gui::Fill(row, odd ? Theme::Background : Theme::Surface);
    Gui::Fill(row.Sub(0, row.height - 1, row.width, 1), {0.43f, 0.32f, 0.18f, 0.65f});
    if (onPodium) Gui::Fill(row.Sub(0, 0, 4, row.height), PodiumColor(entry.rank));

    // A blank tag leaves the brackets out.
    const std::string name = Text::IsBlank(entry.tag) ? entry.name : fmt::format("[{}]  {}", entry.tag, entry.name);
    Widgets::FittedName(row.Sub(15, 0, 68, row.height), std::to_string(entry.rank),
                        Style(18, onPodium ? Gold : Paper, Align::Center));
    Widgets::FittedName(row.Sub(97, 0, 470, row.height), name, Style(16, Paper, Align::Left));
    Widgets::FittedName(row.Sub(589, 0, 220, row.height), Text::Amount(entry.score), Style(17, Gold, Align::Right));
    if (Button(row.Sub(859, 6, 111, 32), "İNCELE")) selected = entry;
}

void StatisticsHud::DrawFooter() const {
    Gui::Fill(FooterBand, {0.035f, 0.061f, 0.071f, 0.62f});
    Gui::Fill(FooterBand.Sub(0, 0, FooterBand.width, 1), Brass);
    const std::string summary = fmt::format("{} {}  •  {}", Text::Amount(pager.total),
                                            ShowsFleets() ? "filo" : "kaptan", Categories[category].period);
    Widgets::FittedLabel({65, 659, 560, 34}, summary, Style(14, Paper, Align::Left, false));
    Widgets::FittedLabel({822, 659, 225, 34}, fmt::format("SAYFA {} / {}", pager.page + 1, pager.PageCount()),
                         Style(14, Gold, Align::Right));
}

void StatisticsHud::DrawCategoryList() {
    Gui::Fill(CategoryList.Moved(7, 6), Colors::Black.WithAlpha(0.55f));
    Panel(CategoryList, Ink);
    Gui::Fill(CategoryList.Sub(2, 2, 476, 40), {0.14f, 0.15f, 0.13f});
    Widgets::FittedLabel(CategoryList.Sub(17, 7, 443, 30), "SIRALAMA TÜRÜ SEÇ", Style(15, Gold, Align::Left));
    for (size_t index = 0; index < Categories.size(); ++index) {
        // The first item starts at 222 and the last at 537, ending at 569, within the list's
        // bottom at 583.
        const Rect item = CategoryList.Sub(11, 45 + CategoryPitch * static_cast<float>(index), 458, 32);
        if (!Button(item, Categories[index].name, index == category, Align::Left)) continue;
        // Fetch reads the category, so it is set before ShowPage. The zero keeps the footer from
        // counting the old category's entries under the new one.
        category = index;
        pager.total = 0;
        dropdown = false;
        ShowPage(0);
    }
    // A press outside closes the list and is used up, so that nothing else reacts to it. The area
    // includes the opening button, which does its own toggling.
    if (Gui::Event().type == GuiEventType::MouseDown && !CategoryControls.Contains(Gui::Pointer())) {
        dropdown = false;
        Gui::UseEvent();
    }
}

void StatisticsHud::DrawDetailCard() {
    Gui::Fill({0, 0, Width, Height}, Colors::Black.WithAlpha(0.69f));
    Gui::Fill(DetailCard.Moved(8, 8), Colors::Black.WithAlpha(0.6f));
    Panel(DetailCard, Ink);
    Gui::Fill(DetailCard.Sub(2, 2, 484, 67), {0.1f, 0.15f, 0.16f});
    Widgets::FittedLabel(DetailCard.Sub(26, 17, 435, 40), ShowsFleets() ? "FİLO PROFİLİ" : "KAPTAN PROFİLİ",
                         Style(22, Gold, Align::Center));
    Widgets::FittedName(DetailCard.Sub(31, 81, 423, 40), selected->name, Style(21, Paper, Align::Center));
    Gui::Fill(DetailCard.Sub(36, 132, 416, 1), Brass);

    constexpr GuiStyle Line = Style(15, Paper, Align::Center, false);
    // An empty tag leaves the fleet out of the line.
    const std::string fleet = selected->tag.empty() ? "" : "  •  Filo: " + selected->tag;
    Widgets::FittedLabel(DetailCard.Sub(36, 144, 416, 31), fmt::format("Sıra: {}{}", selected->rank, fleet), Line);
    // For a fleet, `level` is captioned as its members. The metric is translated by itself because
    // it is joined into a longer text.
    Widgets::FittedLabel(DetailCard.Sub(36, 178, 416, 31),
                         fmt::format("{}: {}  •  {}: {}", ShowsFleets() ? "Üye" : "Seviye", selected->level,
                                     GameLocalization::Translate(MetricTitle()), Text::Amount(selected->score)),
                         Line);
    // Comes last, because the lines above read through `selected`.
    if (Button(DetailCard.Sub(138, 252, 212, 42), "KAPAT")) selected.reset();
}

}
