#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace Galeborne {
class Camera;
class SpriteVisual;
class TextVisual;
}

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Presentation {

enum class CombatDamageIcon : int32_t { None = 0, Powder = 1, Cebe = 2 };

/// A damage or healing number that rises above whatever was hit.
class FloatingDamageText final : public Component {
public:
    static constexpr float Lifetime = 1.2f;
    /// The fraction of the lifetime after which the number fades.
    static constexpr float FadeStart = 0.42f;

    /// Uses up the target's queued icon, whether or not a number is shown.
    static void Spawn(Combat::Damageable* target, float amount, bool critical);
    static void SpawnHealing(Combat::Damageable* target, float amount);
    /// Remembers an icon for the target's next damage number.
    static void QueueIcon(Combat::Damageable* target, CombatDamageIcon icon);

    void OnLateFrame() override;

private:
    enum class Kind { Damage, Critical, Healing };

    static void Show(Combat::Damageable* target, float amount, Kind kind, CombatDamageIcon icon);
    void AddIcon(CombatDamageIcon icon);

    Handle<TextVisual> label;
    Handle<SpriteVisual> iconRenderer;
    Handle<Camera> facingCamera;
    Color baseColor;
    float age = 0;
};

}
