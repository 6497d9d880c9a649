/*
 * Runs the audio outputs on real sound files: the silent one, whose voices end by the frame clock,
 * and the one OpenAudioOutput makes under an SDL driver chosen by the test. Clips are loaded from
 * bytes, played to get a VoiceId, and then followed through IsPlaying and Stop. The driver's name
 * must be in the environment before the output is opened, so the tests that need one declare an
 * AudioDriver first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/AudioAssetFiles.h"
#include "audio/AudioManager.h"
#include "audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Time.h"
#include "tests/audio/WavFile.h"

namespace brackenkit::audio {
namespace {

// A file that cannot be read gives an empty vector, so the failure shows up in the caller's check
// of the loaded clip.
std::vector<std::uint8_t> Sound(const std::string& name) {
    auto bytes = testing::ReadBytes(std::string(LINDREL_SOUND_FOLDER) + "/" + name);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Points SDL at an audio driver for the life of the object.
struct AudioDriver {
    // Declared first in a test, this object is destroyed last, after whatever holds the output, so
    // the variable stays set for the output's whole life.
    explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// Time moves only through BeginFrame here, so the test has no real waiting and its result does not
// depend on the machine's speed.
TEST(SilentAudioOutput, VoicesLastAsLongAsTheirClipsOnTheFrameClock) {
    quillory::engine::Time time;
    auto output = MakeSilentAudioOutput(time);
    EXPECT_FALSE(output->Audible());
    const auto clip = output->LoadClip("card_move", Sound("card_move.wav"));  // 0.14 s
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.14, 0.001);
    EXPECT_EQ(output->LoadClip("junk", std::vector<std::uint8_t>{1, 2, 3}), nullptr);

    // The first frame brings the clock to 0.1 s: the 0.14 s clip is still on, but at double speed
    // it lasted 0.07 s and is over. The second brings it to 0.2 s, past the end of both; only the
    // looping voice is left.
    const VoiceId once = output->Play(*clip, 1, 1, false);
    const VoiceId faster = output->Play(*clip, 1, 2, false);
    const VoiceId looping = output->Play(*clip, 1, 1, true);
    time.BeginFrame(0.1);
    EXPECT_TRUE(output->IsPlaying(once));
    EXPECT_FALSE(output->IsPlaying(faster));  // twice the speed: half the length
    time.BeginFrame(0.1);
    EXPECT_FALSE(output->IsPlaying(once));
    EXPECT_TRUE(output->IsPlaying(looping));
    output->Stop(looping);
    EXPECT_FALSE(output->IsPlaying(looping));
    // A default VoiceId stands for no voice and must read as not playing.
    EXPECT_FALSE(output->IsPlaying(VoiceId{}));
}

// A driver name SDL does not know makes opening the device fail. The output must then still exist,
// merely inaudible, so that the manager above it works without a special case.
TEST(OpenAudioOutput, WithoutADeviceTheManagerGoesOnSilently) {
    AudioDriver driver("no-such-driver");
    quillory::engine::Engine engine;
    auto output = OpenAudioOutput(engine.FrameTime());
    ASSERT_NE(output, nullptr);
    // Checked here because the output is moved into the manager below and cannot be used through
    // this variable afterwards.
    EXPECT_FALSE(output->Audible());

    const auto settings = LoadClipSettings(LINDREL_SOUND_FOLDER);
    ASSERT_TRUE(settings.has_value());
    AudioManager& manager = engine.CreateObject("Audio").AddComponent<AudioManager>();
    manager.Setup(*settings, FolderAudioAssetLoader(LINDREL_SOUND_FOLDER), std::move(output),
                  AudioSwitches{[] { return true; },
                                [] {
                                    return true;
                                }});
    manager.Init();
    manager.PlayAudioTrack("bg_music", true, 0);
    manager.PlayAudioClip("card_move");
    // Three seconds of frames at 60 a second, about 180 updates, run without waiting for real
    // time.
    quillory::engine::HeadlessDriver(engine).RunFor(3.0, 1.0 / 60);
    EXPECT_TRUE(manager.IsTrackPlaying("bg_music"));
    EXPECT_FLOAT_EQ(manager.FindTrack("bg_music")->Source->Volume(), 0.6f);
}

// The "dummy" driver opens without sound hardware, so the real mixer path runs on a build machine
// as well.
TEST(OpenAudioOutput, TheMixerPlaysStopsAndRetiresVoices) {
    AudioDriver driver("dummy");
    quillory::engine::Time time;
    auto output = OpenAudioOutput(time);
    ASSERT_TRUE(output->Audible()) << "the dummy audio driver should open";
    const auto clip = output->LoadClip("coins", Sound("coins.wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    const auto music = output->LoadClip("bg_music", Sound("bg_music.wav"));
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 64.0, 0.05);

    const VoiceId loop = output->Play(*music, 0.5f, 1, true);
    // At pitch 1.3 the half-second clip lasts about 0.38 s, so the checks up to its Stop follow at
    // once, before it could end by itself.
    const VoiceId shot = output->Play(*clip, 1, 1.3f, false);
    EXPECT_TRUE(output->IsPlaying(loop));
    EXPECT_TRUE(output->IsPlaying(shot));
    output->SetVolume(loop, 0.2f);
    output->Stop(shot);
    EXPECT_FALSE(output->IsPlaying(shot));
    // The freed channel goes to the next sound; the old voice must not take it for its own.
    const VoiceId next = output->Play(*clip, 1, 1, false);
    EXPECT_TRUE(output->IsPlaying(next));
    EXPECT_FALSE(output->IsPlaying(shot));
    output->Stop(shot);  // a retired voice cannot stop the new sound
    EXPECT_TRUE(output->IsPlaying(next));
    output->Stop(loop);
    EXPECT_FALSE(output->IsPlaying(loop));
}

// A mono WAV whose header reads (12-bit integer samples, in 2-byte frames) but whose samples the
// mixer cannot decode.
std::vector<std::uint8_t> UndecodableWav() {
    std::vector<std::uint8_t> bytes;
    auto tag = [&](const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
    };
    // Writes the low n bytes of v, lowest first as WAV wants them: 44100 is 0xAC44, so put(44100,
    // 4) adds 44 AC 00 00.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    const std::uint32_t dataBytes = 44100;  // 0.5 s
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes of "WAVE", 24 of the format
    // chunk and 8 of the data chunk's head make 36, then the samples.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // integer PCM
    put(1, 2);
    put(44100, 4);
    // 88200 bytes a second, so the 44100 data bytes last 0.5 s, the length the test expects.
    put(44100 * 2, 4);
    put(2, 2);
    put(12, 2);
    tag("data");
    put(dataBytes, 4);
    bytes.resize(bytes.size() + dataBytes, 0x10);
    return bytes;
}

TEST(OpenAudioOutput, AClipIsDecodedOnItsFirstPlayAndOneThatCannotBeIsNeverHeard) {
    AudioDriver driver("dummy");
    quillory::engine::Time time;
    auto output = OpenAudioOutput(time);
    ASSERT_TRUE(output->Audible()) << "the dummy audio driver should open";
    const auto broken = output->LoadClip("broken", UndecodableWav());
    ASSERT_NE(broken, nullptr);  // the header is all a clip needs until it plays
    EXPECT_NEAR(broken->Length(), 0.5, 1e-9);
    // A refused Play gives back a VoiceId that converts to false, without a throw.
    EXPECT_FALSE(output->Play(*broken, 1, 1, false));
    EXPECT_FALSE(output->Play(*broken, 1, 1.5f, false));  // nor at another pitch
    // The bytes handed over are the clip's own: the vector they came in is gone by now.
    const auto clip = output->LoadClip("coins", Sound("coins.wav"));
    ASSERT_NE(clip, nullptr);
    const VoiceId voice = output->Play(*clip, 1, 1.2f, false);
    EXPECT_TRUE(output->IsPlaying(voice));
    output->Stop(voice);
}

}  // namespace
}  // namespace brackenkit::audio
