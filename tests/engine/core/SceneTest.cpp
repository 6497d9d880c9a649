/*
 * Steps a real engine frame by frame and checks the order of lifecycle hooks, deferred
 * destruction, scene loading, lookup by name and type, and transform composition. A recording
 * component appends each hook to a shared list, which the tests compare with the exact sequence
 * they expect. Destroying an object and loading or unloading a scene are requests carried out at
 * the end point of a frame, so a test has to step the driver before their hooks or results appear.
 * The list has to outlive the engine, because teardown still calls hooks that write to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"

namespace quillory::engine {
namespace {

using Lines = std::vector<std::string>;

// Writes every lifecycle call to a shared log as "<name>.<hook>".
class Recorder : public Component {
public:
    // The log is borrowed and must outlive the component. The mode goes to the base class, which
    // calls Update only for components that opted in.
    Recorder(Lines* log, std::string name, UpdateMode mode = UpdateMode::EveryFrame)
        : Component(mode), m_Log(log), m_Name(std::move(name)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the "Update" line is written, so whatever the callback sets off appears
        // behind that line in the log.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { m_Log->push_back(m_Name + "." + hook); }
    Lines* m_Log;
    std::string m_Name;
};

class SceneTest : public ::testing::Test {
protected:
    // Hands over the lines gathered so far and leaves the log empty, so each comparison covers
    // only what happened since the previous call.
    Lines TakeLog() { return std::exchange(log, {}); }

    Lines log;  // before the engine: the engine's teardown still writes to it
    Engine engine;
    // Declared after the engine it is built on, so it is constructed later and destroyed earlier.
    HeadlessDriver driver{engine};
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
    SceneObject& object = engine.CreateObject("o");
    Recorder& r = object.AddComponent<Recorder>(&log, "r");
    // Awake and OnEnable run inside AddComponent; Start waits for the first frame, where it comes
    // just before the first Update.
    EXPECT_EQ(TakeLog(), (Lines{"r.Awake", "r.OnEnable"}));
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"r.Start", "r.Update"}));
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"r.Update"}));
    r.SetEnabled(false);
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"r.OnDisable"}));
    // Enabling again brings OnEnable and Update but no second Start: a component starts once in
    // its life.
    r.SetEnabled(true);
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"r.OnEnable", "r.Update"}));
    object.Destroy();
    EXPECT_EQ(TakeLog(), Lines{});  // nothing until the end point
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

struct LifecycleCase {
    const char* name;
    // Sets the object up before the first frame.
    std::function<void(Engine&, Lines*)> setUp;
    // What the log holds after set-up and two frames.
    Lines expected;
};

class LifecycleCaseTest : public SceneTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleCaseTest, CallsTheHooksThatApply) {
    // The log is not emptied between set-up and the frames, so the expected lines hold both. An
    // updating component that stays enabled shows Update twice, once for each frame.
    GetParam().setUp(engine, &log);
    driver.Steps(2, 0.1);
    EXPECT_EQ(log, GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleCaseTest,
    ::testing::Values(
        LifecycleCase{"without the update opt-in there is Start but no Update",
                      [](Engine& e, Lines* log) {
                          e.CreateObject("o").AddComponent<Recorder>(log, "r",
                                                                     Component::UpdateMode::None);
                      },
                      {"r.Awake", "r.OnEnable", "r.Start"}},
        LifecycleCase{"a component disabled before its first frame never starts",
                      [](Engine& e, Lines* log) {
                          // AddComponent has already run Awake and OnEnable by the time the
                          // component is disabled, which is why the expected log has all three
                          // hooks but no Start.
                          e.CreateObject("o").AddComponent<Recorder>(log, "r").SetEnabled(false);
                      },
                      {"r.Awake", "r.OnEnable", "r.OnDisable"}},
        LifecycleCase{"on an inactive object nothing runs, not even Awake",
                      [](Engine& e, Lines* log) {
                          SceneObject& o = e.CreateObject("o");
                          // Must come before AddComponent: on an active object the component would
                          // be awoken right inside that call.
                          o.SetActive(false);
                          o.AddComponent<Recorder>(log, "r");
                      },
                      {}},
        LifecycleCase{"an object destroyed before its first frame never starts",
                      [](Engine& e, Lines* log) {
                          SceneObject& o = e.CreateObject("o");
                          o.AddComponent<Recorder>(log, "r");
                          // Destroyed before any frame has run, so the end point of frame 1 tears
                          // it down without a Start, but still with OnDisable ahead of OnDestroy.
                          o.Destroy();
                      },
                      {"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}},
        LifecycleCase{"activating the parent awakes the children in order",
                      [](Engine& e, Lines* log) {
                          SceneObject& parent = e.CreateObject("p");
                          parent.SetActive(false);
                          // The child gets its component before the parent does, yet the parent's
                          // Awake is expected first: the order follows the hierarchy, not the
                          // order in which components were added. Both Starts then run before the
                          // first Update.
                          e.CreateChild("c", parent).AddComponent<Recorder>(log, "c");
                          parent.AddComponent<Recorder>(log, "p", Component::UpdateMode::None);
                          parent.SetActive(true);
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start",
                       "c.Update", "c.Update"}}));

TEST_F(SceneTest, TemplateComponentsAreAwokenAfterTheWholeObjectIsBuilt) {
    struct Needs : Component {
        // The sibling is added after this component, so it can be found here only if Awake is held
        // back until the template function has returned.
        void Awake() override { sawSibling = Object().GetComponent<Recorder>() != nullptr; }
        bool sawSibling = false;
    };
    engine.RegisterTemplate("Card", [this](SceneObject& o) {
        o.AddComponent<Needs>();
        o.AddComponent<Recorder>(&log, "r");
        engine.CreateChild("Face", o).AddComponent<Recorder>(&log, "face");
        // Marks the end of the template function. Each Awake line, the child's included, must come
        // after it.
        log.push_back("built");
    });
    SceneObject* card = engine.Instantiate("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Card");
    EXPECT_TRUE(card->GetComponent<Needs>()->sawSibling);
    EXPECT_EQ(TakeLog(), (Lines{"built", "r.Awake", "r.OnEnable", "face.Awake", "face.OnEnable"}));
    ASSERT_NE(card->FindChild("Face"), nullptr);
}

TEST_F(SceneTest, UnknownTemplateYieldsNullAndALogLine) {
    Lines logged;
    LogSink previous =
        SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    EXPECT_EQ(engine.Instantiate("Missing"), nullptr);
    // The sink is put back before the assertions, because a failed ASSERT leaves the test at once
    // and would leave a sink that writes to a dead local.
    SetLogSink(std::move(previous));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Missing"), std::string::npos);
}

TEST_F(SceneTest, DestroyDuringTheUpdateWalkTakesEffectAtTheEndPoint) {
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateObject("b");
    Recorder& ra = a.AddComponent<Recorder>(&log, "a");
    b.AddComponent<Recorder>(&log, "b");
    SceneObject& c = engine.CreateObject("c");
    c.AddComponent<Recorder>(&log, "c");
    driver.Step(0.1);
    TakeLog();

    bool seenDuringFrame = false;
    ra.onUpdate = [&] {
        // b has not had its turn in this walk yet, so its Update must be skipped. b is also torn
        // down ahead of a, although a was created first, as its request was made first.
        b.Destroy();
        a.Destroy();  // itself, too
        engine.CreateObject("new").AddComponent<Recorder>(&log, "new");
        // A destroyed object can no longer be found by name at once, but it is counted until the
        // end point: a, b, c and "new" make 4. After the end point c and "new" are left, hence the
        // 2 below.
        seenDuringFrame = engine.FindObject("b") == nullptr && engine.ObjectCount() == 4;
    };
    driver.Step(0.1);
    EXPECT_TRUE(seenDuringFrame);
    // b gets no Update once destroyed; c still updates; the new component waits for Start.
    EXPECT_EQ(TakeLog(), (Lines{"a.Update", "new.Awake", "new.OnEnable", "c.Update", "b.OnDisable",
                                "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(engine.ObjectCount(), 2u);
    driver.Step(0.1);
    // The pending Start runs ahead of the whole walk, so new.Start precedes c.Update; new.Update
    // comes last because its component joined the list last.
    EXPECT_EQ(TakeLog(), (Lines{"new.Start", "c.Update", "new.Update"}));
}

TEST_F(SceneTest, DisablingAndEnablingDuringTheWalkKeepsEveryOtherComponentUpdating) {
    std::vector<Recorder*> rs;
    for (const char* name : {"a", "b", "c", "d"})
        rs.push_back(&engine.CreateObject(name).AddComponent<Recorder>(&log, name));
    driver.Step(0.1);
    TakeLog();
    // Removes both the component next in line and the one being walked. c and d must still get
    // their Update in this same frame, neither skipped nor called twice.
    rs[0]->onUpdate = [&] {
        rs[1]->SetEnabled(false);
        rs[0]->SetEnabled(false);
    };
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"a.Update", "b.OnDisable", "a.OnDisable", "c.Update", "d.Update"}));
    rs[2]->onUpdate = [&] {
        rs[1]->SetEnabled(true);
        rs[2]->onUpdate = nullptr;
    };
    driver.Step(0.1);
    // b re-joins at the end of the list and is not walked in the frame it re-joined.
    EXPECT_EQ(TakeLog(), (Lines{"c.Update", "b.OnEnable", "d.Update"}));
    driver.Step(0.1);
    // a is still disabled, so it has no line; b now updates, behind d, since it lost its old place
    // when it was disabled.
    EXPECT_EQ(TakeLog(), (Lines{"c.Update", "d.Update", "b.Update"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesItsChildren) {
    SceneObject& parent = engine.CreateObject("p");
    SceneObject& child = engine.CreateChild("c", parent);
    child.AddComponent<Recorder>(&log, "c");
    driver.Step(0.1);
    TakeLog();
    parent.SetActive(false);
    // The child's own flag is untouched; only its state in the hierarchy follows the parent. This
    // is what lets it come back by itself once it leaves the inactive parent.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"c.OnDisable"}));
    child.SetParent(nullptr);  // a root again: active at once
    driver.Step(0.1);
    EXPECT_EQ(TakeLog(), (Lines{"c.OnEnable", "c.Update"}));
}

TEST_F(SceneTest, SceneLoadsAndUnloadsAtTheEndPointAndPersistentObjectsSurvive) {
    Scene& boot = engine.CreateScene("Bootstrap");
    SceneObject& keeper = engine.CreateObject("keeper", &boot);
    keeper.AddComponent<Recorder>(&log, "keeper", Component::UpdateMode::None);
    engine.CreateChild("keeperChild", keeper);
    // Moves the object and its children out of the Bootstrap scene into the persistent one, as the
    // checks after the unload show. The object "splash" stays behind for contrast.
    engine.DontDestroyOnLoad(keeper);
    engine.CreateObject("splash", &boot)
        .AddComponent<Recorder>(&log, "splash", Component::UpdateMode::None);
    engine.RegisterScene("Lindrel", [&](Scene& scene) {
        engine.CreateObject("board", &scene)
            .AddComponent<Recorder>(&log, "board", Component::UpdateMode::None);
    });
    driver.Step(0.1);
    TakeLog();

    std::string loadedName;
    SceneOperation load =
        engine.LoadSceneAdditive("Lindrel", [&](Scene& s) { loadedName = s.Name(); });
    // The call only queues the load: until the end point the operation is open and the scene
    // cannot be looked up.
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(engine.GetScene("Lindrel"), nullptr);
    driver.Step(0.1);
    EXPECT_TRUE(load.Succeeded());
    EXPECT_EQ(loadedName, "Lindrel");
    // The scene is built at the end point, after this frame's Starts, so board has been awoken but
    // not started.
    EXPECT_EQ(TakeLog(), (Lines{"board.Awake", "board.OnEnable"}));

    bool unloaded = false;
    SceneOperation unload = engine.UnloadScene("Bootstrap", [&] { unloaded = true; });
    driver.Step(0.1);
    EXPECT_TRUE(unloaded);
    EXPECT_TRUE(unload.Succeeded());
    // board.Start belongs to the frame itself and the teardown of splash to its end point, which
    // fixes this order. keeper has no line, as unloading its former scene leaves it alone.
    EXPECT_EQ(TakeLog(), (Lines{"board.Start", "splash.OnDisable", "splash.OnDestroy"}));
    EXPECT_EQ(engine.GetScene("Bootstrap"), nullptr);
    EXPECT_EQ(engine.FindObject("splash"), nullptr);
    // Compares addresses: the object must be the same one, not a copy made in the persistent
    // scene.
    EXPECT_EQ(engine.FindObject("keeper"), &keeper);
    EXPECT_NE(keeper.FindChild("keeperChild"), nullptr);
    EXPECT_EQ(&keeper.GetScene(), &engine.PersistentScene());
    EXPECT_NE(engine.FindObject("board"), nullptr);
}

TEST_F(SceneTest, UnloadingASceneThatIsNotLoadedReportsFailure) {
    Lines logged;
    LogSink previous =
        SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    bool called = false;
    // The callback is called on failure too, so it says only that the operation is over; Succeeded
    // tells how it went.
    SceneOperation op = engine.UnloadScene("Nowhere", [&] { called = true; });
    driver.Step(0.1);
    SetLogSink(std::move(previous));
    EXPECT_TRUE(op.IsDone());
    EXPECT_FALSE(op.Succeeded());
    EXPECT_TRUE(called);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(SceneTest, LoadingAnUnregisteredSceneIsAnError) {
    // Thrown by the call itself, unlike the failed unload above, which is reported through its
    // operation at the end point.
    EXPECT_THROW(engine.LoadSceneAdditive("Nowhere"), std::invalid_argument);
}

// The coroutine keeps only the pointers, so the engine and the log must live until the task has
// ended.
Task LoadThenNote(Engine* engine, Lines* log) {
    co_await engine->LoadSceneAdditive("Lindrel");
    log->push_back("loaded@" + std::to_string(engine->FrameTime().FrameCount()));
}

TEST_F(SceneTest, SceneLoadCanBeAwaited) {
    engine.RegisterScene("Lindrel", [](Scene&) {});
    // The task runs up to its first co_await inside Start, so the load is requested before frame 1
    // begins.
    engine.Tasks().Start(LoadThenNote(&engine, &log));
    driver.Steps(3, 0.1);
    // Loaded at frame 1's end point; the task sees it in frame 2's task phase.
    EXPECT_EQ(log, (Lines{"loaded@2"}));
}

TEST_F(SceneTest, FindByTypeSkipsInactiveAndDestroyedObjects) {
    struct Marker : Component {};
    SceneObject& active = engine.CreateObject("active");
    Marker& m1 = active.AddComponent<Marker>();
    SceneObject& inactive = engine.CreateObject("inactive");
    Marker& m2 = inactive.AddComponent<Marker>();
    inactive.SetActive(false);
    SceneObject& doomed = engine.CreateObject("doomed");
    doomed.AddComponent<Marker>();
    // No frame is stepped in this test, so the object still waits for its end point while the
    // lookups already skip it.
    doomed.Destroy();

    EXPECT_EQ(engine.FindObjectOfType<Marker>(), &m1);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&m1}));
    // Passing true adds inactive objects but still leaves out destroyed ones.
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(true), (std::vector<Marker*>{&m1, &m2}));
    active.Destroy();
    EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Marker>(true), &m2);
}

TEST_F(SceneTest, EngineTeardownDisablesAndDestroysEverything) {
    auto owned = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), owned.get());
    owned->CreateObject("o").AddComponent<Recorder>(&log, "r");
    // Teardown needs no frame: the component gets OnDisable and OnDestroy although it never
    // started. The fixture's engine then becomes the current one again.
    owned.reset();
    EXPECT_EQ(Engine::Current(), &engine);
    EXPECT_EQ(log, (Lines{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

// Allows a small error, because a rotation by 90 degrees goes through float arithmetic and need
// not give exact zeros.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(SceneTest, WorldTransformComposesParentScaleRotationAndPosition) {
    SceneObject& parent = engine.CreateObject("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(90);
    parent.SetLocalScale({2, 2, 1});
    SceneObject& child = engine.CreateChild("c", parent);
    child.SetLocalPosition({1, 0, 0});
    // (1,0) scaled by 2 is (2,0), turned 90 degrees is (0,2), moved by (10,0).
    ExpectNear(child.WorldPosition(), {10, 2, 0});
    // Local here means the child's own space, so its own position maps to the origin and not to
    // (1,0), its position under the parent.
    ExpectNear(child.WorldToLocal(child.WorldPosition()), {0, 0, 0});
    EXPECT_EQ(child.WorldScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(child.WorldRotation(), 90.0f);

    // The way back undoes the steps in reverse: (10,4) minus (10,0) is (0,4), turned back by 90
    // degrees is (4,0), divided by 2 is (2,0).
    child.SetWorldPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});

    SceneObject& other = engine.CreateObject("other");
    other.SetLocalPosition({-5, -5, 0});
    // With true the world position is kept and the local one is worked out anew: (10,4) minus
    // (-5,-5) is (15,9).
    child.SetParent(&other, true);
    ExpectNear(child.WorldPosition(), {10, 4, 0});
    ExpectNear(child.LocalPosition(), {15, 9, 0});
}

TEST_F(SceneTest, ParentingIntoOwnSubtreeIsIgnored) {
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateChild("b", a);
    // Accepting this would make a loop of parents. The call must leave both links as they were,
    // and so must parenting an object to itself below.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    a.SetParent(&a);
    EXPECT_EQ(a.Parent(), nullptr);
}

}  // namespace
}  // namespace quillory::engine
