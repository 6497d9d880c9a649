/*
 * Checks how SceneSingleton keeps one live component per class. A component claims the place as it
 * comes alive, and a later one has its object destroyed. Instance() returns the current one, else
 * adopts one already in the scene, else makes one, from a registered template if the class names
 * one. SetInstance and destruction can empty the place again, which sends the next Instance() call
 * back through that search.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/scene/SceneSingleton.h"

namespace brackenkit::essentials {
namespace {

using quillory::engine::Engine;
using quillory::engine::HeadlessDriver;
using quillory::engine::SceneObject;

class Manager final : public SceneSingleton<Manager> {
public:
    // Counted per component, so a test can tell one initialised twice from a newly made one.
    int initializeCalls = 0;

protected:
    void Initialize() override { ++initializeCalls; }
};

class SceneBound final : public SceneSingleton<SceneBound> {
protected:
    bool PersistOnLoad() const override { return false; }
};

class FromTemplate final : public SceneSingleton<FromTemplate> {
public:
    static constexpr TemplateAttribute Template{"ScreenRoot"};
};

class FromUnnamedTemplate final : public SceneSingleton<FromUnnamedTemplate> {
public:
    static constexpr TemplateAttribute Template{""};
};

class SceneSingletonTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(SceneSingletonTest, TheSecondToComeAliveIsDestroyedAndTheFirstStays) {
    SceneObject& first = engine.CreateObject("first");
    Manager& kept = first.AddComponent<Manager>();
    SceneObject& second = engine.CreateObject("second");
    second.AddComponent<Manager>();
    EXPECT_TRUE(second.IsDestroyed());
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(Manager::Instance(), &kept);
    EXPECT_EQ(kept.initializeCalls, 1);
}

TEST_F(SceneSingletonTest, InstanceWithNoneAliveMakesAnObjectCarryingOne) {
    // Asking whether there is an instance must not create one; Instance() does that.
    EXPECT_FALSE(Manager::HasInstance());
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(made->Object().Name(), "Manager");
    EXPECT_EQ(made->initializeCalls, 1);
    EXPECT_EQ(Manager::Instance(), made);
}

TEST_F(SceneSingletonTest, InstanceAdoptsTheFirstLiveOneAndDestroysTheOthers) {
    SceneObject& a = engine.CreateObject("a");
    Manager& first = a.AddComponent<Manager>();
    Manager::SetInstance(nullptr);
    SceneObject& b = engine.CreateObject("b");
    b.AddComponent<Manager>();  // with no instance set, it claims it as it comes alive
    // Emptied again with both components alive, so Instance() has to search. It keeps the one made
    // first and destroys the object of the other.
    Manager::SetInstance(nullptr);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_TRUE(b.IsDestroyed());
    EXPECT_FALSE(a.IsDestroyed());
}

TEST_F(SceneSingletonTest, ItSurvivesSceneChangesUnlessItSaysOtherwise) {
    Manager* persistent = Manager::Instance();
    SceneBound* bound = SceneBound::Instance();
    EXPECT_EQ(&persistent->Object().GetScene(), &engine.PersistentScene());
    EXPECT_NE(&bound->Object().GetScene(), &engine.PersistentScene());
}

TEST_F(SceneSingletonTest, DestroyingTheInstanceClearsIt) {
    Manager* made = Manager::Instance();
    made->Object().Destroy();
    driver.Step(1.0 / 60);
    EXPECT_FALSE(Manager::HasInstance());
    Manager* again = Manager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Object().IsDestroyed());
    // A count of 1 belongs to the new component, which was initialised in its own right.
    EXPECT_EQ(again->initializeCalls, 1);
}

TEST_F(SceneSingletonTest, ATemplateBuildsTheInstanceAndGetsOneAddedWhenItLacksIt) {
    int built = 0;
    // This template lacks the component, so Instance() has to add it to the object built here,
    // next to the "canvas" child.
    engine.RegisterTemplate("ScreenRoot", [&](SceneObject& object) {
        ++built;
        engine.CreateChild("canvas", object);
    });
    FromTemplate* made = FromTemplate::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(made->Object().Name(), "ScreenRoot");
    EXPECT_NE(made->Object().FindChild("canvas"), nullptr);
    EXPECT_EQ(FromTemplate::Instance(), made);
}

TEST_F(SceneSingletonTest, ATemplateThatCarriesTheComponentGivesThatOne) {
    FromTemplate* inTemplate = nullptr;
    engine.RegisterTemplate("ScreenRoot", [&](SceneObject& object) {
        // The component comes alive while the template is still being built. Instance() must
        // return this one, and the count of 1 shows that no second was added.
        inTemplate = &object.AddComponent<FromTemplate>();
    });
    EXPECT_EQ(FromTemplate::Instance(), inTemplate);
    EXPECT_EQ(inTemplate->Object().ComponentCount(), 1u);
}

// A class that names a template gets null when it cannot be built, with no fallback to a plain
// object as Manager gets.
TEST_F(SceneSingletonTest, AnUnknownOrUnnamedTemplateGivesNull) {
    EXPECT_EQ(FromTemplate::Instance(), nullptr);  // "ScreenRoot" not registered
    EXPECT_FALSE(FromTemplate::HasInstance());
    EXPECT_EQ(FromUnnamedTemplate::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, SetInstanceCountsOnlyALiveComponent) {
    Manager* made = Manager::Instance();
    Manager::SetInstance(nullptr);
    EXPECT_FALSE(Manager::HasInstance());
    Manager::SetInstance(made);
    EXPECT_TRUE(Manager::HasInstance());
    made->Object().Destroy();
    // No frame has run, so the pointer can still be passed, but its object is marked as destroyed
    // and must not count as an instance.
    Manager::SetInstance(made);
    EXPECT_FALSE(Manager::HasInstance());
}

}  // namespace
}  // namespace brackenkit::essentials
