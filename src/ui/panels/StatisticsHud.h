/*
 * Declares a window component whose open flag belongs to the class, while the category, page,
 * loaded rows, selection and running fetch belong to the instance. Disabling the component goes
 * through Close, the same way out that other code uses to shut the window.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "online/backend/records/ReportRecords.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {

/// The rankings window: the backend's leaderboards, a page at a time.
class StatisticsHud : public Component {
public:
    using Entry = Online::RankingEntry;

    static constexpr float Width = 1120;
    static constexpr float Height = 760;

    static bool IsOpen() { return open; }
    static Rect FitStatisticsBox(float width, float height);

    void Open();
    void Close();
    void TogglePvpRanking();

    [[nodiscard]] std::string_view MetricTitle() const;

private:
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

    void Load();
    void Cancel();
    Routine Fetch();
    void ShowPage(int page);
    [[nodiscard]] bool ShowsFleets() const;

    void DrawToolbar();
    void DrawColumnTitles() const;
    void DrawRows();
    void DrawRow(const Entry& entry, bool odd, float y);
    void DrawFooter() const;
    void DrawCategoryList();
    void DrawDetailCard();

    // Static, so that IsOpen can answer without an instance: the navigation bar highlights its
    // rankings button without looking the component up on the ship.
    static inline bool open = false;

    size_t category = 0;
    Pager pager;
    std::vector<Entry> entries;
    std::optional<Entry> selected;
    Vec2 scroll{};
    bool dropdown = false;
    bool loading = false;
    std::string status;
    Routine fetch;
};

}
