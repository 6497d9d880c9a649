/*
 * Drives the tooltip channels through their manager on stepped time and checks what a channel
 * shows after a given number of seconds. Requests go in through the manager, while text, queue,
 * colour and active state are mostly read back from the channel itself. A request to an idle
 * channel shows inside the call, so many checks need no frame; the hand-over to a waiting message
 * and the fade do need the driver. Most waits are built from the channel's own look, so they
 * follow its durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "interface/layer/Canvas.h"
#include "ui/hud/UITooltipManager.h"

namespace quillory::lindrel::ui::tooltips {
namespace {

// At this step the 0.05 s margins used below are three frames.
constexpr double Frame = 1.0 / 60.0;

class TooltipTest : public ::testing::Test {
protected:
    // Initialisers run in the order the members are declared: the engine must exist before the
    // manager is added to it, and the manager before its channel is looked up. The channel pointer
    // is dereferenced unchecked, so "hints" must exist as soon as the component is added.
    TooltipTest()
        : manager(engine.CreateObject("Tooltips").AddComponent<UITooltipManager>()),
          hints(*manager.Channel("hints")) {}
    void Run(double seconds) { driver.RunFor(seconds, Frame); }
    // The message on screen after each `step` seconds, for `steps` steps.
    std::vector<std::string> Watch(double step, int steps) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            Run(step);
            seen.push_back(hints.Text());
        }
        return seen;
    }

    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    UITooltipManager& manager;
    TooltipChannel& hints;
};

TEST_F(TooltipTest, BothChannelsOfTheGameExistAndStartHidden) {
    for (const char* id : {"hints", "encouragement"}) {
        TooltipChannel* channel = manager.Channel(id);
        ASSERT_NE(channel, nullptr) << id;
        EXPECT_EQ(channel->Id(), id);
        EXPECT_FALSE(channel->Root().ActiveSelf());
        EXPECT_FALSE(manager.IsChannelShowing(id));
    }
}

TEST_F(TooltipTest, WaitingMessagesShowOneAfterAnotherWithTheIntervalBetween) {
    for (const char* m : {"one", "two", "three"}) manager.ShowTooltip("hints", m);
    EXPECT_EQ(hints.Text(), "one");
    // The first message went straight on screen, so only "two" and "three" wait.
    EXPECT_EQ(hints.WaitQueue().size(), 2u);
    const TooltipChannelLook& look = hints.Look();
    const double cycle = look.ShowSeconds + look.HideSeconds;
    // Through the first message and its hide, then the interval shows nothing.
    Run(cycle + 0.05);
    EXPECT_EQ(hints.Text(), "");
    EXPECT_TRUE(hints.IsShowing()) << "the interval belongs to the show";
    // The 0.05 s overshoot carries along: this wait ends 0.05 s into "two", and the next one 0.05
    // s into "three".
    Run(look.IntervalBetweenMessages);
    EXPECT_EQ(hints.Text(), "two");
    Run(cycle + look.IntervalBetweenMessages);
    EXPECT_EQ(hints.Text(), "three");
    EXPECT_TRUE(hints.WaitQueue().empty());
    Run(cycle + 0.05);
    EXPECT_EQ(hints.Text(), "");
    EXPECT_FALSE(hints.IsShowing());
}

TEST_F(TooltipTest, AnOverwriteCutsTheMessageShortAndTheWaitingOnesFollowIt) {
    manager.ShowTooltip("hints", "first");
    manager.ShowTooltip("hints", "queued");
    Run(0.5);
    manager.ShowTooltip("hints", "urgent", {1, 0, 0, 1}, 300, TooltipBehaviour::Overwrite);
    EXPECT_EQ(hints.Text(), "urgent");
    EXPECT_EQ(hints.TextColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(hints.CanvasPtr()->SortOrder(), 300);
    // The interrupted "first" is not put back in the queue.
    ASSERT_EQ(hints.WaitQueue().size(), 1u);
    EXPECT_EQ(hints.WaitQueue().front().Message, "queued");
    const TooltipChannelLook& look = hints.Look();
    // Timed from the overwrite: the half second "first" had already run does not shorten "urgent".
    Run(look.ShowSeconds + look.HideSeconds + look.IntervalBetweenMessages + 0.05);
    EXPECT_EQ(hints.Text(), "queued");
}

TEST_F(TooltipTest, AnAbortMessageIsDroppedWhileAnotherShows) {
    manager.ShowTooltip("hints", "showing");
    manager.ShowTooltip("hints", "dropped", {1, 1, 1, 1}, 0, TooltipBehaviour::Abort);
    EXPECT_EQ(hints.Text(), "showing");
    EXPECT_TRUE(hints.WaitQueue().empty());
}

TEST_F(TooltipTest, ADeactivatedChannelDropsItsRequestsAndItsQueue) {
    manager.ShowTooltip("hints", "a");
    manager.ShowTooltip("hints", "b");
    manager.SetChannelActive("hints", false);
    EXPECT_FALSE(hints.IsShowing());
    EXPECT_TRUE(hints.WaitQueue().empty());
    EXPECT_EQ(hints.Text(), "");
    // A request made while the channel is off is lost, not kept: after reactivation "d" shows at
    // once, with no "c" before it.
    manager.ShowTooltip("hints", "c");
    EXPECT_EQ(hints.Text(), "");
    EXPECT_FALSE(hints.Root().ActiveSelf());
    manager.SetChannelActive("hints", true);
    manager.ShowTooltip("hints", "d");
    EXPECT_EQ(hints.Text(), "d");
}

TEST_F(TooltipTest, StoppingEveryChannelEmptiesThemAll) {
    manager.ShowTooltip("hints", "h1");
    manager.ShowTooltip("hints", "h2");
    manager.ShowTooltip("encouragement", "NICE");
    manager.StopAllChannels();
    for (TooltipChannel* channel : manager.Channels()) {
        EXPECT_FALSE(channel->IsShowing()) << channel->Id();
        EXPECT_TRUE(channel->WaitQueue().empty());
        EXPECT_FALSE(channel->Root().ActiveSelf());
    }
}

TEST_F(TooltipTest, AnUnknownChannelIsIgnored) {
    manager.ShowTooltip("nowhere", "x");
    manager.SkipToNext("nowhere");
    manager.StopAll("nowhere");
    manager.SetChannelActive("nowhere", false);
    EXPECT_FALSE(manager.IsChannelShowing("nowhere"));
    EXPECT_FALSE(hints.IsShowing());
}

TEST_F(TooltipTest, TheBoardsRequestNamesItsColourAndFallsBackToTheKeyWithoutALanguage) {
    manager.ShowBoardTooltip("encouragement", "NICE", "yellow", 270);
    TooltipChannel& words = *manager.Channel("encouragement");
    EXPECT_EQ(words.Text(), "NICE");
    EXPECT_EQ(words.TextColor(), UITooltipManager::ColorByName("yellow"));
    // Without this the check above would also pass if every name gave the same colour.
    EXPECT_NE(UITooltipManager::ColorByName("yellow"), UITooltipManager::ColorByName("white"));
    EXPECT_EQ(words.CanvasPtr()->SortOrder(), 270);
}

TEST_F(TooltipTest, TheBoardsRequestShowsTheSourcesTextOrTheKeyWhereTheSourceHasNone) {
    // An empty result means the source has no text: "UNKNOWN_KEY" yields "" here, so the key
    // itself is shown.
    manager.SetTextSource([](std::string_view key) {
        return key == "NICE" ? std::string("Nice one") : std::string();
    });
    struct Case {
        const char* key;
        const char* shown;
    };
    TooltipChannel& words = *manager.Channel("encouragement");
    for (const Case& c : {Case{"NICE", "Nice one"}, Case{"UNKNOWN_KEY", "UNKNOWN_KEY"}}) {
        SCOPED_TRACE(c.key);
        // Empties the channel, so that the text read below comes from this case and not from the
        // one before.
        manager.StopAllChannels();
        manager.ShowBoardTooltip("encouragement", c.key, "white", 270);
        EXPECT_EQ(words.Text(), c.shown);
    }
}

TEST_F(TooltipTest, TheMessageFadesOutOverTheLastThirdOfItsShow) {
    manager.ShowTooltip("hints", "fade");
    const float show = hints.Look().ShowSeconds;
    Run(show * 0.5);
    auto* group = hints.Root().Find("Group");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Stops just short of the end of the show, when the fade is nearly done. With a show of 3 s,
    // the last third runs from 2 s to 3 s: the first look at 1.5 s is before it, this one at 2.95
    // s close to its end.
    Run(show * 0.5 - 0.05);
    EXPECT_LT(group->Alpha(), 0.2f);
}

}  // namespace
}  // namespace quillory::lindrel::ui::tooltips
