#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"

#include <cstdint>
#include <string>

namespace Galeborne::Social {

class GroupController;

/// The party window, and the compact roster that the battle HUD shows while the window is closed.
class GroupPanelHud : public Component {
public:
    [[nodiscard]] static bool IsOpen() { return instance && instance->open; }
    /// Also holds in the frame that closed the panel, so that the closing key reaches nobody else.
    [[nodiscard]] static bool BlocksShortcuts();
    /// Opens nothing while `ModalPanelCoordinator::MayOpenWindow` says no.
    static void Open();
    static void Toggle();
    static void Close();

    [[nodiscard]] static bool ShowsCompactRoster();
    [[nodiscard]] static float CompactRosterHeight();
    /// Draws in the caller's coordinate space; the height of `area` is not used.
    static void DrawCompactRoster(const Rect& area);

    void ClosePanel();

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;

private:
    void DrawHeader(bool invited);
    void DrawParty(GroupController& controller);
    void DrawMembers();

    static inline Handle<GroupPanelHud> instance;
    static inline int64_t closedFrame = -1;

    bool open = false;
    float openedAt = 0;
    std::string nickname;
    Vec2 scroll{0, 0};
};

}
