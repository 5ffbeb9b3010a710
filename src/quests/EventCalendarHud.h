/*
 * Holds the interface of a window that works from a read-only quest manager: its state is copied
 * into plain display items, which are handed to the drawing code as an argument. No item is kept
 * in the component; only the filter and the scroll position are its own.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>
#include <vector>

namespace Galeborne::Quests {

class QuestManager;

/// The window that shows today's objectives and the time until they renew. It changes no quest.
class EventCalendarHud : public Component {
public:
    enum class EventKind { Daily = 0, Timed = 1 };

    struct Item {
        EventKind Kind = EventKind::Daily;
        std::string Title;
        std::string Description;
        std::string Status;
        std::string Reward;
        std::string ProgressText;
        float Progress = 0;
        bool Completed = false;
    };

    static bool IsOpen() { return open; }
    void Open();
    void Close();

    static std::vector<Item> BuildItems(const QuestManager& quests);
    static Rect FitCalendarBox(float width, float height);

    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

private:
    void DrawFilters(float scale);
    void DrawList(const std::vector<Item>& items, float scale);

    // Shared by the whole class, so IsOpen answers without an instance.
    static inline bool open = false;
    int filter = 0;
    float scroll = 0;
};

}
