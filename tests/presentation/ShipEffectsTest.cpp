/*
 * Drives the visual effects of ships and of the dragon frame by frame, and checks the entities,
 * emitters and bounds that they leave in the scene. The wake tests move a ship and read its
 * emitters by name. The sinking tests ask for copies of ships around one observer and count which
 * requests are granted. The dragon test builds a two-bone model by hand, so that its size, heading
 * and animation can be worked out on paper.
 */
#include "engine/graphics/ClipPlayer.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/SkinnedVisual.h"
#include "presentation/DragonFlightVisual.h"
#include "presentation/ShipSinkingBurst.h"
#include "presentation/ShipSinkingEffect.h"
#include "presentation/ShipWakeEffect.h"
#include "support/PresentationTest.h"

using namespace Galeborne;
using namespace Galeborne::Presentation;

namespace {

struct Wake : Testing::PresentationTest {
    // Speed is in units a second: the ship moves by speed times the frame's length before each
    // frame, so the wake has to measure the speed from the change of position.
    void Sail(float speed, int frames = 30) {
        for (; frames > 0; --frames) {
            ship.SetPosition(ship.Position() + Axis::Forward * (speed * float(FrameSeconds)));
            RunFrame();
        }
    }

    static ParticleEmitter& Emitter(std::string_view name) { return *Scene::Find(name)->Get<ParticleEmitter>(); }

    Entity& ship = Ship();
    Entity& model = Scene::Create("Model", &ship);
    ShipWakeEffect& wake = *ShipWakeEffect::Ensure(&ship, &model);
};

TEST_F(Wake, FoamAndSprayFollowTheSpeedAndATeleportCountsAsStandingStill) {
    // The rows run on one wake in this order, so the jump at 900 must also switch off the foam and
    // spray that speed 9 started.
    const struct {
        float speed, foam, spray;
    } cases[] = {{0.3f, 0, 0}, {1, 10.3f, 0}, {9, 34, 12}, {900, 0, 0}};
    // A stopped emitter may keep its last rate in Settings, so it is counted as zero.
    const auto rate = [](const ParticleEmitter& e) { return e.IsEmitting() ? e.Settings.RatePerSecond : 0; };
    for (const auto& [speed, foam, spray] : cases) {
        Sail(speed);
        EXPECT_NEAR(rate(Emitter("FoamTrail")), foam, 0.05) << speed;
        EXPECT_NEAR(rate(Emitter("BowSpray")), spray, 0.05) << speed;
    }
}

TEST_F(Wake, HidingClearsItAndItOutlivesItsModel) {
    Sail(5);
    wake.SetRenderVisible(false);
    // One frame is enough: hiding removes the living particles at once instead of letting them
    // fade, even though the ship still moves.
    Sail(5, 1);
    EXPECT_EQ(Emitter("FoamTrail").ParticleCount(), 0U);
    wake.SetRenderVisible(true);
    model.Destroy();
    Sail(5);
    EXPECT_GT(Emitter("FoamTrail").ParticleCount(), 0U);
}

struct Sinkings : Testing::PresentationTest {
    Sinkings() {
        ShipSinkingBurst::RegisterTemplate();
        ShipSinkingBurst::Install();
    }

    bool Sink(Entity& ship, bool local = false, std::string_view map = "1/1") {
        return ShipSinkingEffect::TryPlay(ship.GetAllInChildren<Renderer>(), &ship, map, &observer, local);
    }

    Entity& observer = Ship();
};

TEST_F(Sinkings, OnlyNearVisibleShipsOfThisMapAreCopied) {
    Entity& hidden = Ship();
    hidden.Get<Renderer>()->SetEnabled(false);
    Entity& intricate = Ship();
    // Each child brings a renderer of its own, so together with the parent's there are more than
    // MaxParts.
    for (size_t i = 0; i < ShipSinkingEffect::MaxParts; ++i) Ship().SetParent(&intricate);

    EXPECT_FALSE(Sink(Ship({36, 0, 0})));
    // The reach differs by direction: 30 behind on z is too far, while 35 along x is still
    // accepted below.
    EXPECT_FALSE(Sink(Ship({0, 0, -30})));
    EXPECT_FALSE(Sink(Ship(), false, "1/2"));
    EXPECT_FALSE(Sink(hidden));
    EXPECT_FALSE(Sink(intricate));
    EXPECT_TRUE(Sink(Ship({35, 0, 0})));
}

TEST_F(Sinkings, TwoStartInAFrameSevenRunAtOnceAndTheLocalShipAlwaysFits) {
    // Three ordinary ships ask in each frame. Two are granted until the seven places are taken, 2
    // + 2 + 2 + 1, and then none. The local ship is granted in each of these frames as well,
    // without lowering those numbers.
    for (const int expected : {2, 2, 2, 1, 0}) {
        EXPECT_EQ(Sink(Ship()) + Sink(Ship()) + Sink(Ship()), expected);
        EXPECT_TRUE(Sink(Ship(), true));
        RunFrame();
    }
    RunFor(ShipSinkingEffect::Duration);
    EXPECT_TRUE(Sink(Ship()));
}

TEST_F(Sinkings, TheCopyGoesDownWithoutItsShipAndEndsWhenTheObserverLeaves) {
    Entity& ship = Ship();
    ship.SetLocalScale({1, 10, 1});
    ASSERT_TRUE(Sink(ship));
    // The ship goes before a single frame has run, so the copy must already hold whatever it needs
    // to draw and sink.
    ship.Destroy();
    RunFrame(1.3);
    EXPECT_NEAR(Scene::Find("Sinking mesh slot 1")->Position().y, -7.0 / 4, 0.01);
    EXPECT_GT(Scene::Find("Fire")->Get<ParticleEmitter>()->ParticleCount(), 0U);

    observer.SetPosition({36, 0, 0});
    RunFrame();
    EXPECT_FALSE(Scene::Find("Sinking mesh slot 1"));
    EXPECT_FALSE(Scene::Find("Sinking burst slot 1"));
}

using Dragon = Testing::PresentationTest;

TEST_F(Dragon, FliesHeadFirstAtItsFixedSizeAndFollowsItsClip) {
    Entity& root = Scene::Create("DragonVisual");
    Entity& model = Scene::Create("Model", &root);
    Entity& tail = Scene::Create("Rig_Tail_0", &model);
    Entity& head = Scene::Create("Rig_Head_2", &model);
    const Vec3 snout(17, 0, 0);
    head.SetLocalPosition(snout);
    auto& skin = model.Add<SkinnedVisual>();
    // The body lies along x, from the tail at the origin to the snout at 17, with each vertex
    // bound wholly to one bone.
    skin.Shape = Mesh::Create("Sideways dragon", {.Vertices = {{}, {snout}}, .Skin = {{{0}, {1}}, {{1}, {1}}}});
    skin.Bones = {&tail, &head};
    skin.RestPoses = {Mat4(1), glm::inverse(head.WorldMatrix())};

    auto& flight = model.Add<DragonFlightVisual>();
    flight.Initialize(skin, root);
    // The length of 17 is halved to 8.5 and turned towards z, which puts the snout 4.25 ahead of
    // the middle; the mouth is 0.35 further on.
    EXPECT_LT(glm::distance(flight.MouthPosition({}), Vec3(0, 2.7f, 4.25f + 0.35f)), 0.001f);

    auto& player = model.Add<ClipPlayer>();
    const AnimationTrack nod{.Node = "Rig_Head_2", .Times = {0, 1}, .Values = {{17, 0, 0, 0}, {17, 4, 0, 0}}};
    player.Clip = std::make_shared<AnimationClip>(AnimationClip{.Length = 1, .Tracks = {nod}});
    player.Loops = true;
    player.Play();
    // Six quarters make 1.5 seconds, which loops round to 0.5. The head is then halfway up its 4
    // units, and 2 at half size is the 1 added to the height. Without the loop it would be 2.
    for (int i = 0; i < 6; ++i) RunFrame(0.25);
    EXPECT_NEAR(Scene::Find("Dragon Flight Surface")->Get<Renderer>()->WorldBounds().max.y, 2.7f + 1, 0.001f);
}

}
