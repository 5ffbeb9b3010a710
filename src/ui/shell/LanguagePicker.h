#pragma once

#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The choice of the interface's language.
class LanguagePicker {
public:
    /// The button and its drop-down, in the login screen's design space.
    static void Login(bool& open);
    /// The tab of the settings page.
    static void Settings(const Rect& area);

private:
    static void Grid(const Rect& area);
};

}
