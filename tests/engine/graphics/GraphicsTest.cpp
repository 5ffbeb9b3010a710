/*
 * Checks where the camera projects points, which meshes a VisibleSet collects and in what order,
 * and how many particles an emitter holds, all without drawing a picture. The fixture supplies the
 * camera and makes named cubes. Joining the collected names into one string lets a single
 * comparison cover both membership and order.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/VisibleSet.h"
#include "support/EngineTest.h"

using namespace Galeborne;

namespace {

struct Graphics : Testing::EngineTest {
    MeshVisual& Box(std::string name, Vec3 position, MaterialPtr material) {
        Entity& entity = Primitives::Create(Primitive::Cube, std::move(name));
        entity.SetPosition(position);
        entity.Get<MeshVisual>()->SetMaterial(std::move(material));
        return *entity.Get<MeshVisual>();
    }

    // Each name is followed by a blank, the last one too, so expected strings end in a blank.
    static std::string Names(const std::vector<DrawItem>& items) {
        std::string names;
        for (const DrawItem& item : items) names += item.Source->Owner().Name() + " ";
        return names;
    }

    Camera& camera = Scene::Create("Camera").Add<Camera>();
};

TEST_F(Graphics, NorthIsUpAndEastIsRightAndRaysReturnToTheProjectedPoint) {
    camera.Owner().SetPose({0, 31, -24.5f}, Math::LookRotation({0, -31, 24.5f}));
    const Vec3 northEast(4, 0, 3);
    for (const bool orthographic : {false, true}) {
        camera.Orthographic = orthographic;
        const Vec3 onScreen = camera.ProjectToScreen(northEast);
        // The camera looks at the origin, which lands on the centre of the screen at 640, 360.
        // Larger x is further right and larger y is further up.
        EXPECT_GT(onScreen.x, 640);
        EXPECT_GT(onScreen.y, 360);
        EXPECT_LT(glm::distance(*camera.RayThrough(onScreen).AtHeight(0), northEast), 0.001f);
    }
    // This point lies behind the camera, which a negative depth reports.
    EXPECT_LT(camera.ProjectToScreen({0, 60, -50}).z, 0);
}

// Each rule overrules the next: "ordered" is the farthest but has the highest sorting order, and
// "late" is farther than "far" but has a later queue. Distance decides only between the last two.
TEST_F(Graphics, TransparentThingsSortByOrderThenQueueThenFarToNear) {
    const MaterialPtr late = Material::Sprite();
    late->Queue = 3200;
    Box("ordered", {0, 0, 50}, Material::Sprite()).SortingOrder = 8;
    Box("late", {0, 0, 40}, late);
    Box("near", {0, 0, 10}, Material::Sprite());
    Box("far", {0, 0, 20}, Material::Sprite());
    EXPECT_EQ(Names(VisibleSet::Collect(camera, std::nullopt).Transparent), "far near late ordered ");
}

// Each box that must vanish differs from a visible one in a single respect. The one behind the
// camera stays out of the picture but must remain a shadow caster.
TEST_F(Graphics, HiddenThingsAreNotDrawnButWhatIsOffScreenStillCastsShadows) {
    const MaterialPtr solid = Material::Lit(Colors::White);
    Box("seen", {0, 0, 10}, solid).CastsShadows = false;
    Box("behind", {0, 0, -10}, solid);
    Box("disabled", {0, 0, 10}, solid).SetEnabled(false);
    Box("forced", {0, 0, 10}, solid).ForcedOff = true;
    Box("inactive", {0, 0, 10}, solid).Owner().SetActive(false);
    Box("masked", {0, 0, 10}, solid).Owner().SetLayer(31);
    Box("bare", {0, 0, 10}, nullptr);
    camera.VisibleLayers = ~LayerBit(31);

    // The matrix shrinks the world to a hundredth, so the box at -10 lands at -0.1, well within
    // the shadow's range.
    const VisibleSet set = VisibleSet::Collect(camera, Math::Compose({}, {}, Vec3(0.01f)));
    EXPECT_EQ(Names(set.Opaque), "seen ");
    EXPECT_EQ(Names(set.ShadowCasters), "behind ");
}

TEST_F(Graphics, ParticlesComeByBurstAndDistanceButNotFromAJump) {
    auto& emitter = Scene::Create("Emitter").Add<ParticleEmitter>();
    emitter.Settings = {.Duration = 1, .MaxParticles = 30, .RatePerUnit = 10, .Bursts = {{0, 5}}, .Lifetime = {2, 2}};
    emitter.Play();
    // The burst gives 5, and one unit of travel at 10 per unit makes 15. The leap of 99 units adds
    // none. Five more units would add 50, but the maximum stops the count at 30.
    const std::pair<float, size_t> steps[] = {{0, 5}, {1, 15}, {100, 15}, {105, 30}};
    for (const auto& [x, count] : steps) {
        emitter.Owner().SetPosition({x, 0, 0});
        RunFrame();
        EXPECT_EQ(emitter.ParticleCount(), count) << x;
    }
    // After this second the emitter's duration is over, but the particles live for two, so all 30
    // remain until the next wait.
    RunFor(1);
    EXPECT_FALSE(emitter.IsEmitting());
    EXPECT_EQ(emitter.ParticleCount(), 30U);
    RunFor(1.1);
    EXPECT_EQ(emitter.ParticleCount(), 0U);
}

}
