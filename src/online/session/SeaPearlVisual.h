#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Galeborne {
struct Model;
class SpriteVisual;
}

namespace Galeborne::Online {

/// One pearl barrel on a client: the barrel model, or a stack of five sprites when that is missing.
class SeaPearlVisual : public Component {
public:
    static constexpr float IdleDuration = 2.4f;
    static constexpr float CollectDuration = 0.45f;
    static constexpr float BarrelSize = 1.4f;
    static constexpr float BarrelBob = 0.055f;
    static constexpr float BarrelPeriod = 3.2f;
    static constexpr float WaterHeight = 0;
    static constexpr float BarrelWaterClearance = 0.04f;

    explicit SeaPearlVisual(Vec3 position) : anchor(position) {}

    /// The timing curve that eases in and out, or only out.
    [[nodiscard]] static float Ease(float x, bool easeOut);

    /// Starts the collect animation, unless it runs already.
    void Collect();
    [[nodiscard]] bool IsCollecting() const { return collectedAt.has_value(); }
    [[nodiscard]] bool HasVanished() const;
    void Animate(Quat cameraRotation, bool reducedMotion);

private:
    void OnCreate() override;
    void InitializeBarrel(const Model& barrel);
    void InitializeSprites();
    void PoseBarrel(float time, bool reducedMotion);
    void PoseSprites(float time, bool reducedMotion);

    Vec3 anchor;
    /// Unscaled time.
    std::optional<float> collectedAt;
    /// Seconds into the idle cycle, so that barrels do not bob in step.
    float phase = 0;
    float heading = 0;
    std::vector<Handle<SpriteVisual>> layers;
};

}
