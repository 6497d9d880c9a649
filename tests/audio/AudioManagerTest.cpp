/*
 * Drives AudioManager through frames stepped by hand and reads the outcome from a recording output
 * and from the volumes of the tracks' sources. Effects reach the output inside the call that asks
 * for them, while the tests that start tracks and pitch clips afresh run frames before they look.
 * The fixture's sound and music flags are read through callbacks, so a test switches audio off by
 * changing a flag. Keys, volumes and fade times come from Settings, and the expected numbers in
 * the tests depend on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioComponents.h"
#include "audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "tests/audio/RecordingAudioOutput.h"

namespace brackenkit::audio {
namespace {

using testing::RecordingAudioOutput;
// Waits are made of whole frames of about 0.017 s, so the checks on timing keep a margin of
// several frames around a limit.
constexpr double kFrame = 1.0 / 60;

MusicClip Music(std::string asset, float volume, float fadeIn, float fadeOut) {
    MusicClip clip;
    clip.m_AssetName = std::move(asset);
    clip.m_MaxVolume = volume;
    clip.m_Loop = true;
    clip.m_FadeInTime = fadeIn;
    clip.m_FadeOutTime = fadeOut;
    return clip;
}

SFXClip Effect(std::string asset, float volume) {
    SFXClip clip;
    clip.m_AssetName = std::move(asset);
    clip.m_MaxVolume = volume;
    return clip;
}

// The 4 s fade-out of bg_music is longer than the two seconds a faded stop lasts, which is what
// lets a test see the sound end in mid-fade. The "broken" effect has a valid key but names the one
// asset the fixture's loader refuses.
AudioClipSettings Settings() {
    AudioClipSettings settings;
    settings.m_MusicDict.Add("bg_music", Music("bg_music.wav", 0.6f, 1.0f, 4.0f));
    settings.m_MusicDict.Add("menu_music", Music("menu.wav", 0.5f, 0.5f, 0.5f));
    settings.m_SfxDict.Add("card_move", Effect("card_move.wav", 0.8f));
    settings.m_SfxDict.Add("card_pickup", Effect("card_pickup.wav", 0.5f));
    settings.m_SfxDict.Add("broken", Effect("missing.wav", 1.0f));
    PitchClip pitch;
    pitch.m_AssetName = "step.wav";
    pitch.m_MaxVolume = 0.7f;
    settings.m_PitchDict.Add("step", pitch);
    return settings;
}

// A manager with a recording output, every asset but "missing.wav" present, and both switches
// on. Frames are stepped by hand.
struct AudioFixture : ::testing::Test {
    // The driver and the manager are initialized from the engine, so the engine has to stay
    // declared before them.
    quillory::engine::Engine engine;
    quillory::engine::HeadlessDriver driver{engine};
    bool sound = true;
    bool music = true;
    std::vector<std::string> assetRequests;
    // Only observes: SetUp moves the ownership into the manager, so this is usable as long as the
    // manager keeps its output.
    RecordingAudioOutput* output = nullptr;
    AudioManager& manager = engine.CreateObject("Audio").AddComponent<AudioManager>();

    void SetUp() override {
        auto recording = std::make_unique<RecordingAudioOutput>();
        // The raw pointer must be taken before the move below, which leaves the unique_ptr empty.
        output = recording.get();
        manager.Setup(
            Settings(),
            [this](const std::string& name) -> std::optional<std::vector<std::uint8_t>> {
                // Logged before the refusal, so lookups that fail are counted too.
                assetRequests.push_back(name);
                if (name == "missing.wav") return std::nullopt;
                return std::vector<std::uint8_t>{1, 2, 3};
            },
            std::move(recording),
            AudioSwitches{[this] { return sound; },
                          [this] {
                              return music;
                          }});
        manager.Init();
        driver.Step(kFrame);
    }

    int PlaysOf(const std::string& clip) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& p : output->plays) n += p.clip == clip;
        return n;
    }
    // Dereferences what FindTrack returns without a check, so it is only for music keys that
    // Settings defines.
    const AudioSource& Track(std::string_view key) const { return *manager.FindTrack(key)->Source; }
    void RunFor(double seconds) { driver.RunFor(seconds, kFrame); }
};

TEST_F(AudioFixture, InitGivesEveryTrackASilentSourceOnAChildNamedAfterItsKey) {
    for (const char* key : {"bg_music", "menu_music"}) {
        const AudioTrack* track = manager.FindTrack(key);
        ASSERT_NE(track, nullptr) << key;
        EXPECT_EQ(track->Source->Object().Name(), key);
        EXPECT_EQ(track->Source->Object().Parent(), &manager.Object());
        EXPECT_FLOAT_EQ(track->Source->Volume(), 0.0f);
        EXPECT_TRUE(track->Source->Loop());
        EXPECT_FALSE(track->Source->IsPlaying());
    }
    ASSERT_NE(manager.FindPitchTrack("step"), nullptr);
    EXPECT_EQ(manager.FindPitchTrack("step")->Source->Object().Name(), "step");
    EXPECT_TRUE(output->plays.empty());
}

struct RepeatCase {
    const char* name;
    // Waits add up: {0, 0.06, 0.06} puts the third call about 0.12 s after the first.
    std::vector<std::pair<double, const char*>> calls;  // (seconds after the previous, key)
    int cardMoves;
    int pickups;
};

TEST_F(AudioFixture, RapidRepeatsOfOneEffectAreDropped) {
    // In the last case the call at 0 plays, the one at 0.06 s is dropped and the one at 0.12 s
    // plays, since the 0.1 s count from the last effect that sounded. If a dropped call restarted
    // the wait, the third would come only 0.06 s later and the count would be 1.
    const RepeatCase cases[] = {
        {"twice in one frame", {{0, "card_move"}, {0, "card_move"}}, 1, 0},
        {"twice within 0.1 s", {{0, "card_move"}, {0.05, "card_move"}}, 1, 0},
        {"two keys at once", {{0, "card_move"}, {0, "card_pickup"}}, 1, 1},
        {"again after 0.1 s", {{0, "card_move"}, {0.12, "card_move"}}, 2, 0},
        {"a dropped repeat does not extend the wait",
         {{0, "card_move"}, {0.06, "card_move"}, {0.06, "card_move"}},
         2,
         0},
    };
    for (const RepeatCase& c : cases) {
        RunFor(1.0);  // well apart from the previous case
        // Plays of the earlier case are forgotten here, so the expected counts hold for one case
        // by itself.
        output->plays.clear();
        for (const auto& [wait, key] : c.calls) {
            // A wait of 0 steps no frame at all, which keeps both calls in the same frame.
            if (wait > 0) RunFor(wait);
            manager.PlayAudioClip(key);
        }
        EXPECT_EQ(PlaysOf("card_move.wav"), c.cardMoves) << c.name;
        EXPECT_EQ(PlaysOf("card_pickup.wav"), c.pickups) << c.name;
    }
}

TEST_F(AudioFixture, AnEffectPlaysOnceAtItsVolumeOverlappingOthers) {
    manager.PlayAudioClip("card_move");
    manager.PlayAudioClip("card_pickup");
    // No frame has run since the two calls, so an effect must reach the output directly.
    ASSERT_EQ(output->plays.size(), 2u);
    EXPECT_FLOAT_EQ(output->plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(output->plays[1].volume, 0.5f);
    EXPECT_FALSE(output->plays[0].loop);
    EXPECT_EQ(output->stops, 0);  // the second does not cut the first
}

TEST_F(AudioFixture, EffectsNeedTheSoundSwitchAKnownKeyAndAClip) {
    sound = false;
    manager.PlayAudioClip("card_move");
    sound = true;
    manager.PlayAudioClip("");
    manager.PlayAudioClip("no_such_key");
    // The key is known here but the loader has no bytes for it, so the play ends without a voice.
    manager.PlayAudioClip("broken");
    EXPECT_TRUE(output->plays.empty());
    // Switched back on, the effect plays at once: the refused call left no time behind.
    manager.PlayAudioClip("card_move");
    EXPECT_EQ(PlaysOf("card_move.wav"), 1);
    // A missing asset is looked for once only.
    RunFor(0.2);
    // The 0.2 s just run are longer than the 0.1 s repeat limit, so this call cannot be turned
    // away as a quick repeat before it gets to the asset.
    manager.PlayAudioClip("broken");
    int missingLookups = 0;
    for (const auto& name : assetRequests) missingLookups += name == "missing.wav";
    EXPECT_EQ(missingLookups, 1);
}

TEST(AudioManagerWithoutSwitches, NothingPlaysWithoutTheApplicationStore) {
    quillory::engine::Engine engine;
    auto recording = std::make_unique<RecordingAudioOutput>();
    RecordingAudioOutput* output = recording.get();
    AudioManager& manager = engine.CreateObject("Audio").AddComponent<AudioManager>();
    // The loader finds bytes for whatever name it is asked, and the switches hold no functions, so
    // the silence can only come from the switches.
    manager.Setup(
        Settings(), [](const std::string&) { return std::vector<std::uint8_t>{1}; },
        std::move(recording), AudioSwitches{});
    manager.Init();
    manager.PlayAudioClip("card_move");
    manager.PlayAudioTrack("bg_music", false, 0);
    manager.PlayPitchClip("step", 0);
    // Gives the track and the pitch clip frames in which they could have started.
    quillory::engine::HeadlessDriver(engine).Steps(3, kFrame);
    EXPECT_TRUE(output->plays.empty());
}

TEST_F(AudioFixture, MusicFadesInToItsVolumeAfterTheDelay) {
    manager.PlayAudioTrack("bg_music", true, 0.5f);
    // 0.4 s is still inside the 0.5 s delay; the next 0.2 s end about 0.1 s into the fade.
    RunFor(0.4);
    EXPECT_FALSE(manager.IsTrackPlaying("bg_music"));
    RunFor(0.2);
    ASSERT_TRUE(manager.IsTrackPlaying("bg_music"));
    const float early = Track("bg_music").Volume();
    EXPECT_GT(early, 0.0f);
    // About a tenth of the 1 s fade towards 0.6 has passed, so half of the full volume is a
    // generous upper limit.
    EXPECT_LT(early, 0.3f);
    RunFor(1.0);  // FadeInTime 1
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.6f);
    ASSERT_FALSE(output->plays.empty());
    EXPECT_TRUE(output->plays.back().loop);
    // Compares the volume the output was last given for this voice, which shows that the fade gets
    // past the source to the sound itself.
    EXPECT_FLOAT_EQ(output->volumes[output->plays.back().voice.value], 0.6f);
}

TEST_F(AudioFixture, MusicWithoutFadeStartsAtItsVolume) {
    manager.PlayAudioTrack("menu_music", false, 0);
    RunFor(kFrame * 2);
    EXPECT_TRUE(manager.IsTrackPlaying("menu_music"));
    EXPECT_FLOAT_EQ(Track("menu_music").Volume(), 0.5f);
}

TEST_F(AudioFixture, PlayingAPlayingTrackRestartsItAtOnceWithoutAFade) {
    manager.PlayAudioTrack("bg_music", true, 0);
    RunFor(2.0);
    // Counted after the first fade-in is over, so the one further play expected below belongs to
    // the restart.
    const std::size_t playsBefore = output->plays.size();
    manager.PlayAudioTrack("bg_music", true, 0);
    ASSERT_EQ(output->plays.size(), playsBefore + 1);  // restarted in the same call
    EXPECT_FLOAT_EQ(output->plays.back().volume, 0.6f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.6f);  // no fade from 0
    EXPECT_EQ(output->plays.size(), playsBefore + 1);
}

TEST_F(AudioFixture, MusicNeedsTheMusicSwitchAndAKnownTrack) {
    music = false;
    // The switch is read when the play is asked for: turning music back on does not revive this
    // call during the 0.2 s below.
    manager.PlayAudioTrack("bg_music", false, 0);
    music = true;
    manager.PlayAudioTrack("no_such_track", false, 0);
    RunFor(0.2);
    EXPECT_TRUE(output->plays.empty());
    EXPECT_FALSE(manager.IsTrackPlaying("no_such_track"));
}

TEST_F(AudioFixture, AFadedStopEndsTheSoundAfterTwoSecondsWhateverTheFadeTime) {
    manager.PlayAudioTrack("bg_music", false, 0);
    RunFor(0.5);
    manager.StopAudioTrack("bg_music", true);  // FadeOutTime 4
    // 1.9 s into a 4 s fade, an even fall from 0.6 would stand near 0.32, which lies between the
    // limits 0.2 and 0.6 checked here.
    RunFor(1.9);
    EXPECT_TRUE(manager.IsTrackPlaying("bg_music"));
    const float fading = Track("bg_music").Volume();
    EXPECT_LT(fading, 0.6f);
    EXPECT_GT(fading, 0.2f);
    // Brings the total to about 2.05 s, just past the two seconds after which the sound ends.
    RunFor(0.15);
    EXPECT_FALSE(manager.IsTrackPlaying("bg_music"));
    EXPECT_GT(Track("bg_music").Volume(), 0.0f);  // stopped before the fade was done
}

TEST_F(AudioFixture, AStopWithoutFadeIsImmediateAndAStoppedTrackIsLeftAlone) {
    manager.StopAudioTrack("bg_music", false);  // not playing: nothing
    EXPECT_EQ(output->stops, 0);
    manager.PlayAudioTrack("bg_music", false, 0);
    RunFor(0.1);
    manager.StopAudioTrack("bg_music", false);
    EXPECT_FALSE(manager.IsTrackPlaying("bg_music"));
    // A stop without a fade leaves the source at 0, unlike a faded stop, which leaves it where the
    // fade had got to.
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.0f);
}

TEST_F(AudioFixture, ANewFadeInIsNotPulledDownByAnEarlierFadeOut) {
    manager.PlayAudioTrack("bg_music", false, 0);
    RunFor(0.1);
    manager.StopAudioTrack("bg_music", true);
    RunFor(2.1);  // stopped; the 4 s fade would still be running
    manager.PlayAudioTrack("bg_music", true, 0);
    // Runs beyond the moment at which the old 4 s fade would have ended, about 5.1 s after the
    // stop. If that fade still wrote to the source, the volume could not settle at 0.6.
    RunFor(3.0);
    EXPECT_TRUE(manager.IsTrackPlaying("bg_music"));
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.6f);
}

TEST_F(AudioFixture, ShutOffMusicStopsEveryTrackAtOnce) {
    manager.PlayAudioTrack("bg_music", false, 0);
    manager.PlayAudioTrack("menu_music", true, 0);
    RunFor(0.2);
    // Comes 0.2 s into the 0.5 s fade-in of menu_music, so one track is stopped at full volume and
    // the other while still rising.
    manager.ShutOffMusic();
    EXPECT_FALSE(manager.IsTrackPlaying("bg_music"));
    EXPECT_FALSE(manager.IsTrackPlaying("menu_music"));
    RunFor(1.0);  // the interrupted fade-in does not bring the volume back
    EXPECT_FLOAT_EQ(Track("menu_music").Volume(), 0.0f);
}

TEST_F(AudioFixture, PauseAndResumeWithMusicSwitchedOffInBetween) {
    manager.PlayAudioTrack("bg_music", false, 0);
    RunFor(0.1);
    manager.PauseTracks();
    EXPECT_TRUE(manager.IsTrackPlaying("bg_music"));  // keeps playing, silently
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.0f);

    // A resume with the switch off must not use up the remembered volumes, or the resume after it
    // would have nothing to restore.
    music = false;
    manager.ResumeTracks();
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.0f);  // stays silent, still remembered

    music = true;
    manager.ResumeTracks();
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.6f);

    // The remembered set is gone: a second resume restores nothing.
    manager.FindTrack("bg_music")->Source->SetVolume(0.3f);
    // 0.3 differs from both the silent 0 and the full 0.6, so a volume restored by mistake would
    // show.
    manager.ResumeTracks();
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.3f);
}

TEST_F(AudioFixture, ResumeSkipsTracksThatStoppedWhilePaused) {
    manager.PlayAudioTrack("bg_music", false, 0);
    manager.PlayAudioTrack("menu_music", false, 0);
    RunFor(0.1);
    manager.PauseTracks();
    // The last play is that of menu_music because it was asked for second. Finish, unlike Stop,
    // leaves the stop count alone.
    output->Finish(output->plays.back().voice);  // menu_music ran out meanwhile
    manager.ResumeTracks();
    EXPECT_FLOAT_EQ(Track("bg_music").Volume(), 0.6f);
    // The track keeps the 0 that the pause gave it, as resuming restores only tracks that still
    // play.
    EXPECT_FLOAT_EQ(Track("menu_music").Volume(), 0.0f);
}

TEST_F(AudioFixture, PitchClimbsWithQuickRepeatsAndResetsAfterAPause) {
    std::vector<float> pitches;
    auto play = [&](double waitBefore) {
        RunFor(waitBefore);
        manager.PlayPitchClip("step", 0);
        // Two frames let the play reach the output before its pitch is read from the last entry.
        RunFor(kFrame * 2);
        pitches.push_back(output->plays.back().pitch);
    };
    play(0.0);  // the first play starts at 1, not at the 0 a fresh track holds
    play(0.5);
    play(0.5);
    play(8.5);  // more than PitchReset (8 s) later
    play(1.0);
    ASSERT_EQ(pitches.size(), 5u);
    // Each quick repeat adds 0.1: 1.0, 1.1, 1.2. The 8.5 s gap brings the pitch back to 1.0, and
    // the play 1 s after that climbs to 1.1 again.
    const float expected[] = {1.0f, 1.1f, 1.2f, 1.0f, 1.1f};
    for (std::size_t i = 0; i < pitches.size(); ++i)
        EXPECT_NEAR(pitches[i], expected[i], 1e-5) << "play " << i;
    EXPECT_FLOAT_EQ(output->plays.back().volume, 0.7f);
}

TEST_F(AudioFixture, APitchPlayWaitsForItsDelayAndCutsTheSoundBeforeIt) {
    manager.PlayPitchClip("step", 0);
    RunFor(kFrame * 2);
    ASSERT_EQ(output->plays.size(), 1u);
    const int stopsBefore = output->stops;
    manager.PlayPitchClip("step", 0.5f);
    EXPECT_GT(output->stops, stopsBefore);  // the sounding play is cut at once
    // 0.4 s is short of the 0.5 s delay and the further 0.2 s are past it, so the second play must
    // fall in between.
    RunFor(0.4);
    EXPECT_EQ(output->plays.size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(output->plays.size(), 2u);
    // With the sound switch off, or with an unknown key, the number of plays has to stay at 2.
    sound = false;
    manager.PlayPitchClip("step", 0);
    manager.PlayPitchClip("no_such_track", 0);
    RunFor(0.1);
    EXPECT_EQ(output->plays.size(), 2u);
}

TEST_F(AudioFixture, SceneComponentsPlayEffectsThroughTheManager) {
    engine.RegisterTemplate("Sparkle", [](quillory::engine::SceneObject& object) {
        // m_ID is filled in after AddComponent has returned and the effect still plays under that
        // key, so the automatic play must wait until the template function has set up the object.
        object.AddComponent<AudioAutoPlay>().m_ID = "card_pickup";
    });
    engine.RegisterTemplate("Quiet", [](quillory::engine::SceneObject& object) {
        auto& autoPlay = object.AddComponent<AudioAutoPlay>();
        autoPlay.m_ID = "card_move";
        autoPlay.m_PlayOnCreate = false;
    });
    engine.Instantiate("Sparkle");
    engine.Instantiate("Quiet");
    EXPECT_EQ(PlaysOf("card_pickup.wav"), 1);
    EXPECT_EQ(PlaysOf("card_move.wav"), 0);
    // The component is given no manager; it has to find the one in the engine by itself, and it
    // plays only when PlayAudio is called.
    auto& animation = engine.CreateObject("Animation").AddComponent<SFXPlay>();
    animation.PlayAudio("card_move");
    EXPECT_EQ(PlaysOf("card_move.wav"), 1);
}

}  // namespace
}  // namespace brackenkit::audio
