#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::UI {

/// The window that lists the protections and boosts acting on the ship, and switches powder and cebe.
class BonusStatusHud : public Component {
public:
    struct Entry {
        std::string_view Title;
        std::string_view Source;
        std::string_view Effect;
        std::string Remaining;
        std::string Ends;
        std::string_view Renewal;
        /// A resource path.
        std::string_view Icon;
        bool Active = false;
        std::function<void()> Toggle;

        [[nodiscard]] bool CanToggle() const { return Toggle != nullptr; }
    };

    static bool IsOpen() { return open; }
    void Open();
    void Close();

    [[nodiscard]] std::vector<Entry> BuildEntries() const;
    static std::string FormatRemaining(double seconds);

    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

private:
    static inline bool open = false;
};

}
