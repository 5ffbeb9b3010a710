#pragma once

#include "engine/core/Component.h"

namespace Galeborne::UI {

/// The market and shipyard window.
class MarketHud : public Component {
public:
    static bool IsOpen() { return open; }
    /// Opens on the shipyard tab.
    static void OpenMarket();
    static void CloseMarket();

private:
    static inline bool open = false;
};

}
