#pragma once

#include "presentation/SinkingSlots.h"

#include <string_view>

namespace Galeborne {
class ParticleEmitter;
}

namespace Galeborne::Presentation {

/// A pool of the explosions that go up from sinking ships.
class ShipSinkingBurst final : public Component {
public:
    static constexpr std::string_view ResourcePath = "Effects/ShipSinkingBurst";
    static constexpr size_t DesktopCapacity = 6;
    static constexpr size_t MobileCapacity = 3;
    static constexpr float Lifetime = 1.8f;
    static constexpr float VerticalOffset = 1.9f;

    /// Describes the explosion: flash, fire, smoke, splinters and spray.
    static void RegisterTemplate();
    /// Start-up hook; without the template there is no pool.
    static void Install();
    static void Play(const Vec3& position, std::string_view map, Entity* observer, bool local);

    ShipSinkingBurst();

    void OnCreate() override;
    void OnLateFrame() override;

private:
    struct Slot {
        Handle<Entity> Root;
        std::vector<Handle<ParticleEmitter>> Systems;
        Sinking Wreck;
        bool Active = false;
    };

    static void Hide(Slot& slot);

    SinkingSlots<Slot> slots;
};

}
