/*
 * Exercises the scene as a game uses it: entities and components are created, looked up, walked,
 * copied and destroyed while frames run, along with the tasks, routines and events that hang on
 * them. A Probe writes its callbacks into the fixture's string, which the tests compare with the
 * expected order. RunFrame and RunFor move time on, and exceptions that the engine catches are
 * collected with TakeExceptions. Many tests change the scene from inside a callback, where a
 * careless engine would use freed memory or a moved list.
 */
#include "engine/core/ScopeGuard.h"
#include "support/EngineTest.h"

namespace Galeborne {
namespace {

class SceneTest : public Testing::EngineTest {
protected:
    // The scene ends first, since its probes write here to the last.
    ~SceneTest() override { Engine::Shutdown(); }

    std::string calls;
};

/// Notes its callbacks, and runs a test's own action in its frame.
struct Probe : Component {
    explicit Probe(std::string* calls = nullptr) : calls(calls) {}

    // Borrowed from the fixture, and null for a probe that should stay silent. A copied probe
    // writes to the same string.
    std::string* calls;
    std::function<void()> inFrame;
    std::vector<int> memory{1, 2, 3};

    void Note(std::string_view call) const {
        if (calls) *calls += fmt::format("{} ", call);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override {
        // Runs before the note, so an action that throws leaves no "frame" behind.
        if (inFrame) inFrame();
        Note("frame");
    }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    std::shared_ptr<Component> Copy() const override { return std::make_shared<Probe>(*this); }

    // The members are read after the wait, when the component may be destroyed already, so its
    // memory has to last as long as the task. A component still alive gives -1, which the test
    // would notice.
    Task<int> SumAfter(Task<> wait) {
        co_await wait;
        co_return IsAlive() ? -1 : memory[0] + memory[2] + int(Owner().Name().size());
    }
    Routine Tick(int* ticks, bool* ended) {
        // The guard lives in the routine's own frame, so it sets the flag however the routine
        // ends. Both pointers must stay valid until then.
        const ScopeGuard end([ended] { *ended = true; });
        // The count goes up after each wait, not before it: 2.5 seconds make 2 ticks.
        for (;; ++*ticks) co_await Delay::RealSeconds(1);
    }
};

/// Not a component, so that finding it is a cast across. Written first, so that a component's `Component` part does
/// not lie at its start.
struct Named {
    virtual ~Named() = default;
    virtual std::string Title() const = 0;
};

struct Figurehead : Named, Component {
    std::string Title() const override { return "figurehead"; }
};

// The bases stand the other way round than in Figurehead, so both layouts are covered.
struct Lantern : Probe, Named {
    std::string Title() const override { return "lantern"; }
};

TEST_F(SceneTest, ALookUpFindsAComponentByEachOfItsTypesEveryTime) {
    Entity& ship = Scene::Create("Ship");
    const Probe& probe = ship.Add<Probe>();
    const Figurehead& figurehead = ship.Add<Figurehead>();
    Entity& lamp = Scene::Create("Lamp", &ship);
    const Lantern& lantern = lamp.Add<Lantern>();

    const auto titles = [](const std::vector<Named*>& all) {
        std::string joined;
        for (const Named* named : all) joined += named->Title() + " ";
        return joined;
    };
    // The second round asks again of types that the first one has already met.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Figurehead is converted to its Named part for this comparison, so a look-up that
        // returned the address without adjusting it would fail.
        EXPECT_EQ(ship.Get<Named>(), &figurehead);
        EXPECT_EQ(ship.Get<Figurehead>(), &figurehead);
        EXPECT_EQ(ship.Get<Probe>(), &probe);
        EXPECT_EQ(ship.Get<Lantern>(), nullptr);
        // A look-up by base type also finds the derived Lantern, which is why the scene has two
        // probes further down.
        EXPECT_EQ(lamp.Get<Probe>(), &lantern);
        EXPECT_EQ(lamp.Get<Named>()->Title(), "lantern");
        EXPECT_EQ(ship.GetInChildren<Lantern>(), &lantern);
        EXPECT_EQ(titles(ship.GetAllInChildren<Named>()), "figurehead lantern ");
        EXPECT_EQ(Scene::All<Probe>().size(), 2u);
        EXPECT_EQ(Scene::First<Figurehead>(), &figurehead);
        EXPECT_EQ(Scene::First<Lantern>(), &lantern);
    }
}

TEST_F(SceneTest, AWalkOverATypeVisitsOnlyThoseThatWereThereAndStillAre) {
    std::map<const Probe*, std::string> names;
    const auto probe = [&](const std::string& name, bool active = true) -> Probe& {
        Entity& entity = Scene::Create(name);
        // Switched off before the probe is added, so "asleep" never has an active moment.
        entity.SetActive(active);
        Probe& added = entity.Add<Probe>();
        names[&added] = name;
        return added;
    };
    const auto walk = [&](Inactive inactive, const std::function<void()>& atFirst) {
        std::string visited;
        for (const Probe* each : Scene::Each<Probe>(inactive)) {
            // The text is empty just at the first visit, so the action runs once, with the walk
            // already under way.
            if (visited.empty() && atFirst) atFirst();
            visited += names.at(each) + " ";
        }
        return visited;
    };
    const Probe& first = probe("first");
    Probe& destroyed = probe("destroyed");
    probe("asleep", false);
    Probe& dozing = probe("dozing");
    probe("last");

    // The destroyed probe was there when the walk began but is passed over, and its pointer is
    // never handed out.
    EXPECT_EQ(walk(Inactive::Include, [&] { destroyed.Owner().DestroyNow(); }), "first asleep dozing last ");
    // Enough newcomers that the index moves while it is walked.
    std::string newcomers;
    // None of the 64 newcomers is visited, though they are active, and neither is the one put to
    // sleep before its turn.
    EXPECT_EQ(walk(Inactive::Skip,
                   [&] {
                       for (int i = 0; i < 64; ++i) newcomers += probe("newcomer").Owner().Name() + " ";
                       dozing.Owner().SetActive(false);
                   }),
              "first last ");
    // A fresh walk does meet the newcomers, in the order they were created, while "dozing" is
    // still off.
    EXPECT_EQ(walk(Inactive::Skip, nullptr), "first last " + newcomers);
    EXPECT_EQ(Scene::All<Probe>().front(), &first);
}

TEST_F(SceneTest, CallbacksRunInTheirOrderAndFollowTheHierarchysActiveFlag) {
    Entity& parent = Scene::Create("Parent");
    Scene::Create("Child", &parent).Add<Probe>(&calls);
    // Exchange returns the notes so far and clears them, so each check sees its own step alone.
    // Start is missing here because it waits for the first frame.
    EXPECT_EQ(std::exchange(calls, ""), "create enable ");
    RunFrame();
    EXPECT_EQ(std::exchange(calls, ""), "start frame late ");

    parent.SetActive(false);
    RunFrame();
    EXPECT_EQ(Scene::Find("Child"), nullptr);
    EXPECT_EQ(Scene::All<Probe>().size(), 0u);
    EXPECT_EQ(Scene::All<Probe>(Inactive::Include).size(), 1u);

    parent.SetActive(true);
    // Destroy takes effect at the end of the frame, so the probe still gets its frame and late
    // calls. DestroyNow, used elsewhere, does not wait.
    parent.Destroy();
    RunFrame();
    // Start does not come again after the component is switched back on.
    EXPECT_EQ(calls, "disable enable frame late disable destroy ");
    EXPECT_EQ(Scene::First<Probe>(Inactive::Include), nullptr);
}

TEST_F(SceneTest, AComponentMayDestroyItselfAddOthersAndThrowInsideItsCallback) {
    Probe& first = Scene::Create("First").Add<Probe>();
    Scene::Create("Second").Add<Probe>(&calls);
    // The action destroys the component whose callback is running, then adds enough others for a
    // growing list to move, and still reads the probe's memory for its message. The engine must
    // therefore keep the probe until the callback returns.
    first.inFrame = [&] {
        first.Owner().DestroyNow();
        for (int i = 0; i < 100; ++i) Scene::Create("More").Add<Probe>();
        throw std::runtime_error(fmt::format("boom {}", first.memory[1]));
    };
    const Handle<Probe> handle = &first;
    RunFrame();

    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Note(""), std::logic_error);
    // The exception stays with the first probe, and the second has its whole frame.
    EXPECT_TRUE(calls.ends_with("frame late "));
    EXPECT_EQ(TakeExceptions(), std::vector<std::string>{"std::runtime_error: boom 2"});
    // A handle to something destroyed must not match a later component, even if that one was given
    // the same address.
    EXPECT_FALSE(handle == Handle(&Scene::Create("Later").Add<Probe>()));
}

TEST_F(SceneTest, ATaskOutlivesItsDestroyedComponent) {
    const TaskSource<> answer;
    Entity& ship = Scene::Create("Ship");
    const Task<int> task = ship.Add<Probe>().SumAfter(answer.GetTask());
    ship.Destroy();
    RunFor(1);
    // The task resumes only now, a second after the ship was destroyed, and gives 1 + 3 + 4
    // letters of "Ship" = 8.
    answer.Complete();
    EXPECT_EQ(task.Result(), 8);
}

TEST_F(SceneTest, ARoutineEndsWhenStoppedOrWithItsComponent) {
    for (const bool byDestruction : {false, true}) {
        int ticks = 0;
        bool ended = false;
        Probe& probe = Scene::Create("Ship").Add<Probe>();
        Routine routine = probe.Tick(&ticks, &ended);
        RunFor(2.5);
        byDestruction ? probe.Destroy() : routine.Stop();
        // Had the routine gone on, these three seconds would have added more ticks.
        RunFor(3);
        EXPECT_EQ(ticks, 2);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(routine.IsRunning());
    }
}

TEST_F(SceneTest, OnlyGameTimeStopsAtTimeScaleZero) {
    bool called = false, ended = false;
    int ticks = 0;
    Probe& probe = Scene::Create("Ship").Add<Probe>();
    Clock::SetTimeScale(0);
    // Counts game time, which stands still at scale 0, while the routine below waits in real
    // seconds and ticks on.
    probe.CallAfter(1, [&] { called = true; });
    Routine routine = probe.Tick(&ticks, &ended);
    RunFor(1.5);
    EXPECT_FALSE(called);
    EXPECT_EQ(ticks, 1);
    Clock::SetTimeScale(1);
    RunFor(1.1);
    EXPECT_TRUE(called);
    // Stopped while the locals it points to still exist, since the fixture shuts the engine down
    // only after they are gone.
    routine.Stop();
}

Task<int> FailAfterAFrame() {
    co_await Delay::NextFrame();
    throw std::runtime_error("lost");
}

TEST_F(SceneTest, AFailureGoesToWhoeverAwaitsItAndOtherwiseToTheLog) {
    EXPECT_THROW(Await(FailAfterAFrame()), std::runtime_error);
    EXPECT_TRUE(TakeExceptions().empty());
    // Nobody keeps or awaits this task, so its exception has to reach the log instead.
    FailAfterAFrame();
    RunFrame();
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(SceneTest, AnEventToleratesChangesWhileRaised) {
    auto event = std::make_unique<Event<int>>();
    Probe& doomed = Scene::Create("Doomed").Add<Probe>();
    Probe& leaver = Scene::Create("Leaver").Add<Probe>();
    std::string heard;
    event->Subscribe([&](int) {
        doomed.Owner().DestroyNow();
        event->Unsubscribe(&leaver);
        event->Subscribe([&](int) { heard += "newcomer"; });
        // The event is deleted in the middle of its own Raise, which must still finish its round
        // without touching the freed object.
        event.reset();
        throw std::runtime_error("boom");
    });
    event->Subscribe(&doomed, [&](int) { heard += "doomed"; });
    event->Subscribe(&leaver, [&](int) { heard += "leaver"; });
    event->Subscribe([&](int value) { heard += std::to_string(value); });
    event->Raise(7);
    // The last listener is still called after the exception, while the destroyed, the unsubscribed
    // and the newly added ones stay silent.
    EXPECT_EQ(heard, "7");
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(SceneTest, ChildrenFollowTheirParentAndClonesAreDeep) {
    Entity& ship = Scene::Create("Ship");
    Entity& mast = Scene::Create("Mast", &ship);
    mast.Add<Probe>().memory = {9};
    mast.SetLocalPosition({0, 1, 2});
    EXPECT_EQ(mast.Position(), Vec3(0, 1, 2));
    ship.SetPose({10, 0, 0}, Math::Euler(0, 90, 0));
    ship.SetLocalScale(Vec3(2));
    // The local (0, 1, 2) is doubled to (0, 2, 4), turned by 90 degrees to (4, 2, 0) and moved by
    // 10 along x.
    EXPECT_LT(glm::distance(mast.Position(), Vec3(14, 2, 0)), 1e-4f);

    Entity& copy = ship.Clone();
    // Taken off the ship first, so that the original mast survives it and can be compared with the
    // copy's.
    mast.SetParentKeepingWorldPose(nullptr);
    ship.DestroyNow();
    EXPECT_LT(glm::distance(copy.FindChild("Mast")->Position(), mast.Position()), 1e-4f);
    // A probe made afresh would hold 1, 2, 3, so the 9 shows that the contents were copied.
    EXPECT_EQ(copy.GetInChildren<Probe>()->memory, std::vector{9});
    // A parent placed under its own child would close a loop in the hierarchy.
    EXPECT_THROW(copy.SetParent(copy.FindChild("Mast")), std::logic_error);
}

}
}
