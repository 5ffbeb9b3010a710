/*
 * Declares a window component that keeps a current tab and page beside the entries to show, with a
 * routine to load them and separate methods for drawing tabs, list, status and footer. The open
 * flag is one for all instances, so IsOpen answers without an instance at hand.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Texture.h"
#include "online/backend/records/ReportRecords.h"

#include <array>

namespace Galeborne::UI {

/// The captain's logbook: what the account won and spent, newest first.
class CaptainLogHud : public Component {
public:
    using Entry = Online::LogbookEntry;

    static constexpr float DesignWidth = 1080;
    static constexpr float DesignHeight = 720;
    static constexpr int TabCount = 5;

    static bool IsOpen() { return open; }
    static Rect FitLogbookBox(float width, float height);
    static std::string_view CategoryForTab(int tab);
    static std::string Details(const Entry& entry);
    static float EntryHeight(const Entry& entry);
    static std::string FormatAmount(int64_t amount);

    void Open();
    void Close();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    // Disabling the component runs Close too, so Close has to cope with a window that is already
    // closed.
    void OnDisable() override { Close(); }

    void Show(int newTab, int newPage);
    Routine Load();

    void DrawTabs();
    void DrawList();
    void DrawEntry(const Entry& entry, const Rect& row) const;
    void DrawStatus() const;
    void DrawFooter();

    static inline bool open = false;

    int tab = 0;
    int page = 0;
    bool loading = false;
    bool hasMore = false;
    std::string status;
    float scroll = 0;
    std::vector<Entry> entries;
    // Sized by TabCount, so a change in the number of tabs changes the number of icon slots with
    // it.
    std::array<TexturePtr, TabCount> icons;
    Routine load;
};

}
