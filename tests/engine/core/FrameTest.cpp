/*
 * Records the order of the phases within a frame and checks the frame clock. A component, an input
 * source and a presenter write to one shared log while a headless driver steps the engine, so each
 * expected list is the exact course of one or more frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"

namespace quillory::engine {
namespace {

using Lines = std::vector<std::string>;

struct RecordingInput : IFrameInput {
    explicit RecordingInput(Lines* log) : log(log) {}
    void PumpInput(Engine&) override { log->push_back("input"); }
    Lines* log;
};

struct RecordingPresenter : IFramePresenter {
    explicit RecordingPresenter(Lines* log) : log(log) {}
    void Present(Engine&) override { log->push_back("draw"); }
    Lines* log;
};

// Logs its lifecycle calls, and from Start sets going two tasks and a tween that write their own
// lines. Nothing ends them from inside, so only the object's destruction can silence them.
class Phases : public Component {
public:
    explicit Phases(Lines* log) : Component(UpdateMode::EveryFrame), m_Log(log) {}
    void Start() override {
        m_Log->push_back("start");
        StartTask(Loop());
        StartTask(AtEnd());
        // Ten seconds is far longer than the tests run, so the tween does not finish on its own.
        GetEngine().Tweens().Float(this, 0.0f, 1.0f, 10.0f,
                                   [this](float) { m_Log->push_back("tween"); });
    }
    void Update() override { m_Log->push_back("update"); }
    void OnDestroy() override { m_Log->push_back("destroy"); }

private:
    Task Loop() {
        for (;;) {
            co_await NextFrame();
            m_Log->push_back("task");
        }
    }
    Task AtEnd() {
        for (;;) {
            co_await EndOfFrame();
            m_Log->push_back("end-of-frame");
        }
    }
    Lines* m_Log;
};

TEST(FrameTest, PhasesRunInTheDocumentedOrder) {
    Lines log;
    Engine engine;
    RecordingInput input(&log);
    RecordingPresenter presenter(&log);
    engine.SetInput(&input);
    engine.SetPresenter(&presenter);
    SceneObject& object = engine.CreateObject("o");
    object.AddComponent<Phases>(&log);
    engine.RegisterScene("Next", [&](Scene&) { log.push_back("scene-load"); });

    HeadlessDriver driver(engine);
    driver.Step(0.1);
    // The task and tween begun in Start are silent in this first frame, but the end-of-frame task
    // already runs in it.
    EXPECT_EQ(log, (Lines{"input", "start", "update", "draw", "end-of-frame"}));
    log.clear();

    engine.LoadSceneAdditive("Next");
    // Both the scene load and the destruction are only requested here. They take effect in the
    // next step, after the draw, with the destruction first.
    object.Destroy();
    driver.Step(0.1);
    // A destroyed object's component gets no Update and its tasks and tweens are gone.
    EXPECT_EQ(log, (Lines{"input", "draw", "destroy", "scene-load"}));
}

TEST(FrameTest, TasksSeeThisFramesUpdatesAndTweensThisFramesTasks) {
    Lines log;
    Engine engine;
    SceneObject& object = engine.CreateObject("o");
    object.AddComponent<Phases>(&log);
    HeadlessDriver driver(engine);
    driver.Steps(2, 0.1);
    // No input or presenter is set, so those lines are absent. In the second frame the order is
    // update, task, tween.
    EXPECT_EQ(
        log, (Lines{"start", "update", "end-of-frame", "update", "task", "tween", "end-of-frame"}));
}

TEST(FrameTest, ClockCountsFramesAndTime) {
    Engine engine;
    HeadlessDriver driver(engine);
    // RunFor returns the number of frames it ran.
    EXPECT_EQ(driver.RunFor(1.0, 0.1), 10);
    EXPECT_EQ(engine.FrameTime().FrameCount(), 10u);
    EXPECT_EQ(engine.FrameTime().TotalNanoseconds(), 1'000'000'000);
    EXPECT_FLOAT_EQ(engine.FrameTime().DeltaTime(), 0.1f);
    // With a time scale of 0 the frame adds nothing to the total and its delta is 0, but the
    // unscaled delta still shows the real step.
    engine.FrameTime().SetTimeScale(0.0f);
    driver.Step(0.5);
    EXPECT_EQ(engine.FrameTime().DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine.FrameTime().UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(engine.FrameTime().TotalNanoseconds(), 1'000'000'000);
    // A negative step is taken as 0, so time cannot run backwards.
    driver.Step(-1.0);
    EXPECT_EQ(engine.FrameTime().UnscaledDeltaTime(), 0.0f);
    int frames = 0;
    // Returns the number of frames run when the condition first holds, here 3, or -1 when the
    // frame limit is used up first.
    EXPECT_EQ(driver.RunUntil([&] { return ++frames == 3; }, 0.1, 10), 3);
    EXPECT_EQ(driver.RunUntil([] { return false; }, 0.1, 4), -1);
}

}  // namespace
}  // namespace quillory::engine
