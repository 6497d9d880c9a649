/*
 * Exercises SimplePool, which hands out, takes back and recycles objects made from a template
 * registered in a test engine. Each test spawns, preloads or despawns objects and reads the
 * outcome from their names, parents and active flags; the running number in a name tells a reused
 * object from a new one. The pools are reached through static calls and outlive a single test, so
 * the fixture resets them after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "essentials/scene/SimplePool.h"
#include "tests/essentials/support/LogCapture.h"

namespace brackenkit::essentials {
namespace {

using quillory::engine::Engine;
using quillory::engine::HeadlessDriver;
using quillory::engine::SceneObject;
using quillory::engine::Vec3;
using testing::LogCapture;

class SimplePoolTest : public ::testing::Test {
protected:
    // "Card" must be registered before any test spawns it, because an unregistered name yields
    // null. The callback adds nothing, so whatever components a card has come from the pool.
    SimplePoolTest() {
        engine.RegisterTemplate("Card", [](SceneObject&) {});
    }
    // The destructor body runs before the members are destroyed, so the pools let go while the
    // engine and its objects still exist.
    ~SimplePoolTest() override { SimplePool::Reset(); }

    Engine engine;
    HeadlessDriver driver{engine};
};

// Nothing is preloaded or initialised here, so the first spawn itself creates the pool with the
// default capacity of 3. The number in the name counts objects made, not that capacity.
TEST_F(SimplePoolTest, TheFirstSpawnMakesAPoolOfThreeAndNamesTheObjectAfterTheTemplate) {
    SceneObject* card = SimplePool::Spawn("Card", Vec3{1, 2, 0}, 90.0f);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Name(), "Card (1)");
    EXPECT_EQ(card->LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(card->LocalRotation(), 90.0f);
    EXPECT_TRUE(card->ActiveSelf());
    ASSERT_NE(card->GetComponent<PoolMember>(), nullptr);
    SimplePool::Pool* pool = SimplePool::GetPool("Card");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(card->GetComponent<PoolMember>()->myPool, pool);
    EXPECT_EQ(pool->InitialCapacity(), 3u);
    EXPECT_EQ(SimplePool::Spawn("Card", Vec3{}, 0)->Name(), "Card (2)");
}

// The pool works as a stack. Of 15 preloaded cards number 15 was stored last and comes out first,
// leaving the container for the scene root, then number 14 follows.
TEST_F(SimplePoolTest, PreloadLeavesInactiveObjectsUnderTheContainerAndReusesTheLastFirst) {
    SceneObject& container = engine.CreateObject("pool");
    SimplePool::Preload("Card", &container, 15);
    ASSERT_EQ(container.Children().size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_EQ(container.Children()[i]->Name(), "Card (" + std::to_string(i + 1) + ")");
        EXPECT_FALSE(container.Children()[i]->ActiveSelf());
    }
    EXPECT_EQ(SimplePool::GetPool("Card")->InitialCapacity(), 15u);

    SceneObject* reused = SimplePool::Spawn("Card", Vec3{3, 0, 0}, 0);
    EXPECT_EQ(reused->Name(), "Card (15)");
    EXPECT_EQ(reused->Parent(), nullptr);
    EXPECT_TRUE(reused->ActiveSelf());
    EXPECT_EQ(container.Children().size(), 14u);
    EXPECT_EQ(SimplePool::Spawn("Card", Vec3{}, 0)->Name(), "Card (14)");
}

// A second entry for the same card would let two later spawns return one object. Here the first
// spawn gives the card back and the next has to make "Card (2)".
TEST_F(SimplePoolTest, DespawningTwiceIsLoggedAndKeepsOneEntry) {
    SceneObject* card = SimplePool::Spawn("Card", Vec3{}, 0);
    LogCapture log;
    SimplePool::Despawn(*card);
    SimplePool::Despawn(*card);
    EXPECT_EQ(log.Count(LogLevel::Error, "Object is already in Inactive pool!"), 1);
    EXPECT_EQ(SimplePool::GetPool("Card")->InactiveCount(), 1u);
    EXPECT_EQ(SimplePool::Spawn("Card", Vec3{}, 0), card);
    EXPECT_EQ(SimplePool::Spawn("Card", Vec3{}, 0)->Name(), "Card (2)");
}

// A pooled object can be marked as destroyed or already deleted, and the pool has to pass over
// both. The last spawn is "Card (3)" because numbers of destroyed objects are not given out again.
TEST_F(SimplePoolTest, AnObjectDestroyedInThePoolIsSkipped) {
    SceneObject* first = SimplePool::Spawn("Card", Vec3{}, 0);
    SceneObject* second = SimplePool::Spawn("Card", Vec3{}, 0);
    SimplePool::Despawn(*first);
    SimplePool::Despawn(*second);
    second->Destroy();  // the top of the stack
    EXPECT_EQ(SimplePool::Spawn("Card", Vec3{}, 0), first);
    SimplePool::Despawn(*first);
    first->Destroy();
    driver.Step(1.0 / 60);  // now deleted, not merely marked
    SceneObject* fresh = SimplePool::Spawn("Card", Vec3{}, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Name(), "Card (3)");
}

TEST_F(SimplePoolTest, AnObjectNoPoolMadeIsDestroyedWithALogLine) {
    SceneObject& stray = engine.CreateObject("Stray");
    LogCapture log;
    SimplePool::Despawn(stray);
    EXPECT_TRUE(stray.IsDestroyed());
    EXPECT_EQ(log.Count(LogLevel::Info,
                        "Object 'Stray' wasn't spawned from a pool. Destroying it instead."),
              1);
}

// The second Init passes a null container and capacity 9, yet the checks still find the first
// container and capacity 4.
TEST_F(SimplePoolTest, ADespawnedObjectWaitsUnderTheContainerGivenAtInit) {
    SceneObject& container = engine.CreateObject("pool");
    SimplePool::Init("Card", &container, 4);
    SimplePool::Init("Card", nullptr, 9);  // the pool exists: no change
    SceneObject* card = SimplePool::Spawn("Card", Vec3{}, 0);
    SimplePool::Despawn(*card);
    EXPECT_EQ(card->Parent(), &container);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(SimplePool::GetPool("Card")->InitialCapacity(), 4u);
}

TEST_F(SimplePoolTest, AnUnknownTemplateSpawnsNothing) {
    EXPECT_EQ(SimplePool::Spawn("Nope", Vec3{}, 0), nullptr);
}

}  // namespace
}  // namespace brackenkit::essentials
