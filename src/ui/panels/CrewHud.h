#pragma once

#include "engine/core/Component.h"

namespace Galeborne::UI {

/// Crew is hired in the market, so this window switches itself off and never opens.
class CrewHud : public Component {
public:
    static bool IsOpen() { return open; }
    static void ClosePanel() { open = false; }

    void OnCreate() override { SetEnabled(false); }

private:
    static inline bool open = false;
};

}
