/*
 * Steps a clip player by hand and checks its time, its playing state and the times passed to the
 * clips' sample callbacks. Play samples a clip at 0, and each Advance samples the new time: a
 * one-shot is held at its length and stops, while a loop wraps around.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ClipPlayer.h"

using quillory::engine::AnimationClip;
using quillory::engine::ClipPlayer;

namespace {

// Logs each sampled time. The callbacks capture this object's address, so it must stay where it is
// once a clip has been added.
struct RecordingPlayer {
    ClipPlayer player;
    std::vector<float> samples;

    void Add(const char* name, float length, bool loop) {
        player.AddClip({name, length, loop, [this](float t) {
                            samples.push_back(t);
                        }});
    }
};

}  // namespace

// A failed Play returns false and leaves the running clip, its time and its state untouched. An
// unknown clip has length 0.
TEST(ClipPlayerTest, UnknownClipChangesNothing) {
    RecordingPlayer rec;
    rec.Add("Intro", 1.0f, false);
    ASSERT_TRUE(rec.player.Play("Intro"));
    rec.player.Advance(0.25f);
    EXPECT_FALSE(rec.player.Play("Missing"));
    EXPECT_EQ(rec.player.CurrentClip(), "Intro");
    EXPECT_FLOAT_EQ(rec.player.Time(), 0.25f);
    EXPECT_TRUE(rec.player.IsPlaying());
    EXPECT_EQ(rec.player.ClipLength("Missing"), 0.0f);
    EXPECT_FALSE(rec.player.HasClip("Missing"));
}

TEST(ClipPlayerTest, NothingPlayedYet) {
    ClipPlayer player;
    EXPECT_TRUE(player.CurrentClip().empty());
    EXPECT_FALSE(player.IsPlaying());
    player.Advance(1.0f);  // harmless
    EXPECT_EQ(player.Time(), 0.0f);
}

// Four samples come from Play and three advances: 0, 0.2, 0.4, and then 0.6 cut to the length of
// 0.5. The fourth advance finds the player stopped, though the clip's name and end time remain.
TEST(ClipPlayerTest, OneShotSamplesItsEndExactlyOnceAndStops) {
    RecordingPlayer rec;
    rec.Add("Exit", 0.5f, false);
    ASSERT_TRUE(rec.player.Play("Exit"));
    rec.player.Advance(0.2f);
    rec.player.Advance(0.2f);
    rec.player.Advance(0.2f);  // overshoots the end
    rec.player.Advance(0.2f);  // stopped: no more samples
    ASSERT_EQ(rec.samples.size(), 4u);
    EXPECT_FLOAT_EQ(rec.samples[0], 0.0f);
    EXPECT_FLOAT_EQ(rec.samples[1], 0.2f);
    EXPECT_FLOAT_EQ(rec.samples[2], 0.4f);
    EXPECT_FLOAT_EQ(rec.samples[3], 0.5f);
    EXPECT_FALSE(rec.player.IsPlaying());
    EXPECT_FLOAT_EQ(rec.player.Time(), 0.5f);
    EXPECT_EQ(rec.player.CurrentClip(), "Exit");
}

// Reaching the length exactly counts as the end; no further advance is needed to stop.
TEST(ClipPlayerTest, EndReachedExactlyStops) {
    RecordingPlayer rec;
    rec.Add("Exit", 0.5f, false);
    rec.player.Play("Exit");
    rec.player.Advance(0.5f);
    EXPECT_FALSE(rec.player.IsPlaying());
    EXPECT_EQ(rec.samples.back(), 0.5f);
}

TEST(ClipPlayerTest, LoopWraps) {
    RecordingPlayer rec;
    rec.Add("Idle", 2.0f, true);
    rec.player.Play("Idle");
    rec.player.Advance(1.5f);
    rec.player.Advance(1.0f);
    EXPECT_TRUE(rec.player.IsPlaying());
    // 1.5 + 1.0 = 2.5, less one length of 2, leaves 0.5. Adding 4.25 below gives 4.75, less two
    // lengths, 0.75.
    EXPECT_FLOAT_EQ(rec.player.Time(), 0.5f);
    EXPECT_FLOAT_EQ(rec.samples.back(), 0.5f);
    rec.player.Advance(4.25f);  // several lengths at once
    EXPECT_FLOAT_EQ(rec.player.Time(), 0.75f);
}

TEST(ClipPlayerTest, StopKeepsPoseAndReplayRestarts) {
    RecordingPlayer rec;
    rec.Add("Idle", 2.0f, true);
    rec.player.Play("Idle");
    rec.player.Advance(0.5f);
    rec.player.Stop();
    rec.player.Advance(0.5f);
    EXPECT_FLOAT_EQ(rec.player.Time(), 0.5f);
    // One sample from Play and one from the first advance; after Stop, advancing neither moves the
    // time nor samples.
    EXPECT_EQ(rec.samples.size(), 2u);
    rec.player.Play("Idle");
    EXPECT_EQ(rec.player.Time(), 0.0f);
    EXPECT_TRUE(rec.player.IsPlaying());
}

TEST(ClipPlayerTest, AddClipReplacesSameName) {
    ClipPlayer player;
    player.AddClip({"Intro", 1.0f, false, {}});
    player.AddClip({"Intro", 3.0f, false, {}});
    EXPECT_EQ(player.ClipLength("Intro"), 3.0f);
}

// Even marked as looping, a clip without length stops in Play, after its single sample at 0. There
// is no length to wrap around.
TEST(ClipPlayerTest, ZeroLengthClipEndsAtOnce) {
    RecordingPlayer rec;
    rec.Add("Pose", 0.0f, true);
    ASSERT_TRUE(rec.player.Play("Pose"));
    EXPECT_FALSE(rec.player.IsPlaying());
    rec.player.Advance(1.0f);
    EXPECT_EQ(rec.samples.size(), 1u);
}

TEST(ClipPlayerTest, SampleMayAddClipsAndPlayTheNext) {
    ClipPlayer player;
    player.AddClip({"Intro", 1.0f, false, [&](float t) {
                        // Play samples at 0 first, so the callback must wait for the end before it
                        // hands over.
                        if (t < 1.0f) return;
                        // Adding many clips makes the player's collection grow while a callback
                        // stored in it is still running; the player has to withstand that.
                        for (int i = 0; i < 8; ++i)
                            player.AddClip({"Extra" + std::to_string(i), 1.0f, false, {}});
                        player.AddClip({"Idle", 2.0f, true, {}});
                        player.Play("Idle");
                    }});
    player.Play("Intro");
    player.Advance(1.0f);
    // The end of Intro handed over to Idle; Intro's own stop must not override that.
    EXPECT_EQ(player.CurrentClip(), "Idle");
    EXPECT_TRUE(player.IsPlaying());
}
