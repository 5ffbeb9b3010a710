#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>

namespace Galeborne::Combat {
class PlayerSkillPoints;
}

namespace Galeborne::UI {

/// The window in which the captain spends skill points, each after a confirmation.
class SkillsHud : public Component {
public:
    static bool IsOpen() { return open; }
    void Open();
    void Close();

    [[nodiscard]] int Level(int skill) const;
    [[nodiscard]] bool CanSpend(int skill) const;
    [[nodiscard]] std::string Effect(int skill) const;
    static Rect FitSkillsBox(float width, float height);

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override { Close(); }

private:
    [[nodiscard]] Combat::PlayerSkillPoints& Points() const;
    void DrawHeader() const;
    void DrawRow(int skill);
    void DrawFooter() const;
    void DrawConfirmation();

    static inline bool open = false;
    /// The skill whose confirmation is open, or -1.
    int selected = -1;
};

}
