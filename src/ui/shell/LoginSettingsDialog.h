#pragma once

namespace Galeborne::UI {

/// The settings that can be changed before signing in. Draws in the login screen's design space.
class LoginSettingsDialog {
public:
    bool IsOpen() const { return open; }
    void Open() { open = true; }
    void Draw();

private:
    void DrawButtons();

    bool open = false;
    int tab = 0;
};

}
