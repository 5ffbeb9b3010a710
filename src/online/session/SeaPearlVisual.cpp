/*
 * Shows one barrel and moves it from the idle loop to its disappearance. OnCreate picks a form: a
 * loaded model is scaled and floated, otherwise five sprites are stacked, and `layers` staying
 * empty is what marks the model form later. Animate turns the clock into a time within the idle
 * cycle or since Collect, and the pose functions derive the whole pose from that time, so skipped
 * frames do no harm. HasVanished tells the owner of the visual when it can be removed.
 */
#include "online/session/SeaPearlVisual.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/SpriteVisual.h"

#include <array>

namespace Galeborne::Online {

namespace {

constexpr float PixelsPerUnit = 32;
constexpr int FirstSortingOrder = 20;

struct Layer {
    std::string_view name;
    /// Where its centre lies on a canvas of 96 by 96 pixels.
    Vec2 pixel;

    // Pixel y runs downward and world y upward, hence the flipped subtraction: "highlight" at (40,
    // 36) rests at (-0.25, 0.375).
    [[nodiscard]] Vec3 RestOffset() const { return Vec3(pixel.x - 48, 48 - pixel.y, 0) / PixelsPerUnit; }
};

constexpr std::array<Layer, 5> Layers{
    {{"halo", {48, 52}}, {"outer", {48, 71}}, {"inner", {48, 69}}, {"body", {48, 48}}, {"highlight", {40, 36}}}};

struct LayerPose {
    float rise = 0;
    float opacity = 1;
    float width = 1;
};
using StackPose = std::array<LayerPose, Layers.size()>;

float EaseOut(float x) {
    return SeaPearlVisual::Ease(x, true);
}

// The swell goes from 0 to 1 in the first 1.2 seconds and back in the next 1.2, so the loop closes
// without a jump. With reduced motion it stays 0, which freezes the opacities too.
StackPose IdlePose(float time, bool reducedMotion) {
    constexpr float HalfCycle = SeaPearlVisual::IdleDuration / 2;
    const float swell = reducedMotion ? 0 : SeaPearlVisual::Ease(Math::PingPong(time, HalfCycle) / HalfCycle, false);
    const LayerPose pearl{.rise = swell * 3 / PixelsPerUnit};
    return {{{.opacity = 0.55f + 0.30f * swell},
             {.opacity = 0.70f - 0.40f * swell, .width = 0.90f + 0.15f * swell},
             {.opacity = 0.30f + 0.45f * swell},
             pearl,
             pearl}};
}

// Reduced motion drops the rise and the widening but keeps the fades, so the pearl still
// disappears. The partial times 0.1 + 0.35 and 0.15 + 0.3 both end at CollectDuration; change them
// together, or layers are cut off while visible.
StackPose CollectPose(float time, bool reducedMotion) {
    const float progress = EaseOut(time / SeaPearlVisual::CollectDuration);
    const float motion = reducedMotion ? 0 : progress;
    const float glow =
        time < 0.1f ? 0.55f + 0.35f * EaseOut(time / 0.1f) : 0.9f - 0.9f * EaseOut((time - 0.1f) / 0.35f);
    const LayerPose ring{.opacity = 1 - progress, .width = 1 + 0.35f * motion};
    const LayerPose pearl{.rise = motion * 16 / PixelsPerUnit, .opacity = 1 - EaseOut((time - 0.15f) / 0.3f)};
    return {{{.opacity = glow}, ring, ring, pearl, pearl}};
}

}

float SeaPearlVisual::Ease(float x, bool easeOut) {
    if (x <= 0 || x >= 1) return Math::Clamp01(x);
    const auto bezier = [](float t, float first, float second) {
        return 3 * (1 - t) * t * ((1 - t) * first + t * second) + t * t * t;
    };
    // The curve gives x and y as functions of t, so t is first found by bisection for the wanted
    // x. This works because x rises with t; 16 halvings bring t within 1/65536.
    float low = 0;
    float high = 1;
    float middle = 0;
    for (int step = 0; step < 16; ++step) {
        middle = (low + high) / 2;
        (bezier(middle, easeOut ? 0 : 0.42f, 0.58f) < x ? low : high) = middle;
    }
    return bezier(middle, 0, 1);
}

void SeaPearlVisual::OnCreate() {
    Owner().SetPosition(anchor);
    if (Engine::IsHeadless()) return;
    if (const ModelPtr barrel = Assets::LoadModel("World/SeaBarrel/barrel"))
        InitializeBarrel(*barrel);
    else
        InitializeSprites();
}

void SeaPearlVisual::InitializeBarrel(const Model& barrel) {
    // The bounds are in world space; with the owner at the origin they can serve as offsets from
    // it. PoseBarrel moves the owner to its anchor at the end.
    Owner().SetPose({}, {});
    Entity& model = barrel.Instantiate(&Owner());
    model.SetName("Floating barrel model");
    const auto bounds = CombinedWorldBounds(model);
    if (!bounds) throw std::runtime_error("Barrel model contains no renderer.");
    const Vec3 size = bounds->Size();
    const float largestSide = std::max({size.x, size.y, size.z});
    if (largestSide <= 0.0001f) throw std::runtime_error("Barrel model has empty bounds.");

    const float scale = BarrelSize / largestSide;
    model.SetLocalScale(model.LocalScale() * scale);
    // Centres the model on the owner and lifts its underside by 0.055 + 0.04, so that at the
    // lowest bob, tilt aside, it is still 0.04 above the anchor.
    model.SetLocalPosition(Axis::Up * (size.y * scale / 2 + BarrelBob + BarrelWaterClearance) -
                           bounds->Center() * scale);
    anchor.y = WaterHeight;
    heading = Random::Float(0, 360);
    phase = Random::Value() * BarrelPeriod;
    PoseBarrel(0, false);
}

void SeaPearlVisual::InitializeSprites() {
    phase = Random::Value() * IdleDuration;
    for (const Layer& layer : Layers) {
        const std::string name(layer.name);
        const TexturePtr picture = Assets::LoadTexture("World/SeaPearl/" + name);
        if (!picture) throw std::runtime_error("Eksik inci katmanı: " + name);
        auto& sprite = Scene::Create(name, &Owner()).Add<SpriteVisual>();
        sprite.SetPicture(picture, PixelsPerUnit);
        sprite.MainMaterial()->Program = Assets::LoadShader("World/SeaPearl/SeaPearlSprite");
        // The size is read before this sprite is appended, so the layers get 20 to 24 from back to
        // front.
        sprite.SortingOrder = FirstSortingOrder + static_cast<int>(layers.size());
        sprite.Owner().SetLocalPosition(layer.RestOffset());
        layers.emplace_back(&sprite);
    }
}

void SeaPearlVisual::Collect() {
    if (!collectedAt) collectedAt = Clock::UnscaledTime();
}

bool SeaPearlVisual::HasVanished() const {
    return collectedAt && Clock::UnscaledTime() - *collectedAt >= CollectDuration;
}

void SeaPearlVisual::Animate(Quat cameraRotation, bool reducedMotion) {
    const bool isBarrel = layers.empty();
    const float now = Clock::UnscaledTime();
    // Collecting restarts the time at 0 without the phase, as the collect poses count from their
    // own start.
    const float time =
        collectedAt ? now - *collectedAt : Math::Repeat(now + phase, isBarrel ? BarrelPeriod : IdleDuration);
    if (isBarrel) return PoseBarrel(time, reducedMotion);
    Owner().SetRotation(cameraRotation);
    PoseSprites(time, reducedMotion);
}

void SeaPearlVisual::PoseBarrel(float time, bool reducedMotion) {
    const float angle = time * 2 * Math::Pi / BarrelPeriod;
    const float bob = reducedMotion ? 0 : std::sin(angle);
    const float roll = reducedMotion ? 0 : 1.5f * std::sin(angle + 0.7f);
    const float sunk = collectedAt ? EaseOut(time / CollectDuration) : 0;
    const float height = collectedAt ? -BarrelSize * sunk : BarrelBob * bob;
    Owner().SetPose(anchor + Axis::Up * height, Math::Euler(2 * bob, heading, roll));
    // Sinking also shrinks the barrel; the floor keeps its scale above zero.
    Owner().SetLocalScale(Vec3(std::max(0.001f, 1 - sunk)));
}

void SeaPearlVisual::PoseSprites(float time, bool reducedMotion) {
    const StackPose poses = collectedAt ? CollectPose(time, reducedMotion) : IdlePose(time, reducedMotion);
    for (size_t index = 0; index < layers.size(); ++index) {
        SpriteVisual& sprite = *layers[index];
        // `layers`, `Layers` and `poses` share one order, so a new layer needs an entry in both
        // pose functions.
        sprite.Owner().SetLocalPosition(Layers[index].RestOffset() + Axis::Up * poses[index].rise);
        sprite.Owner().SetLocalScale({poses[index].width, 1, 1});
        sprite.MainMaterial()->Parameters["_PearlOpacity"] = poses[index].opacity;
    }
}

}
