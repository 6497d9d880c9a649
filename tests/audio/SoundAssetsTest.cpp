// Checks the generated sounds and the clip settings the game ships with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioAssetFiles.h"
#include "audio/AudioConstants.h"
#include "tests/audio/WavFile.h"

namespace brackenkit::audio {
namespace {

using testing::ReadMonoWav;

double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

TEST(SoundAssets, EveryKeyTheGamePlaysHasSettingsAndASound) {
    const std::optional<AudioClipSettings> settings = LoadClipSettings(LINDREL_SOUND_FOLDER);
    ASSERT_TRUE(settings.has_value());
    for (std::string_view key :
         {AudioConstants::CardMove, AudioConstants::CardPickup, AudioConstants::CardWrong,
          AudioConstants::DealCards, AudioConstants::CompleteBoard, AudioConstants::Undo,
          AudioConstants::Hint, AudioConstants::Win, AudioConstants::WandUsed,
          AudioConstants::Coins, AudioConstants::ChargeBar, AudioConstants::ClickButton}) {
        const SFXClip* clip = settings->m_SfxDict.Find(std::string(key));
        ASSERT_NE(clip, nullptr) << key << " is not in the clip settings";
        EXPECT_GT(clip->MaxVolume(), 0.0f) << key;
        EXPECT_LE(clip->MaxVolume(), 1.0f) << key;
        EXPECT_TRUE(ReadMonoWav(std::string(LINDREL_SOUND_FOLDER) + "/" + clip->AssetName()))
            << key << ": " << clip->AssetName() << " is missing or unreadable";
    }
    const MusicClip* music = settings->m_MusicDict.Find(std::string(AudioConstants::MusicBG));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_GT(music->FadeInTime(), 0.0f);
}

TEST(SoundAssets, EffectsShareOneLoudnessAndNoneClips) {
    const std::optional<AudioClipSettings> settings = LoadClipSettings(LINDREL_SOUND_FOLDER);
    ASSERT_TRUE(settings.has_value());
    for (const auto& [key, clip] : settings->m_SfxDict) {
        const auto wav = ReadMonoWav(std::string(LINDREL_SOUND_FOLDER) + "/" + clip.AssetName());
        ASSERT_TRUE(wav.has_value()) << key;
        double sum = 0, peak = 0;
        for (float s : wav->samples) {
            sum += double(s) * s;
            peak = std::max(peak, double(std::fabs(s)));
        }
        const double rms = std::sqrt(sum / wav->samples.size());
        EXPECT_NEAR(Db(rms), -20.0, 1.5) << key;
        EXPECT_LT(Db(peak), -0.9) << key;
        EXPECT_LT(wav->samples.size(), std::size_t(wav->rate) * 3) << key << " is not short";
        // Starts and ends on silence: no click when it begins or is cut.
        EXPECT_LT(std::fabs(wav->samples.front()), 1e-3) << key;
        EXPECT_LT(std::fabs(wav->samples.back()), 1e-3) << key;
    }
}

TEST(SoundAssets, TheMusicIsAMinuteLongLoopThatJoinsWithoutAClick) {
    const auto wav = ReadMonoWav(std::string(LINDREL_SOUND_FOLDER) + "/bg_music.wav");
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->samples;
    EXPECT_GE(s.size(), std::size_t(wav->rate) * 60);
    // The step from the last sample back to the first must look like any other step of the
    // music: a click is a step far larger than the signal's own.
    double largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, double(std::fabs(s[i] - s[i - 1])));
    const double joinStep = std::fabs(s.front() - s.back());
    EXPECT_LE(joinStep, largestStep * 0.5) << "join step " << joinStep;
    // And it does not sit on silence there, which would make the join a gap instead.
    double around = 0;
    for (std::size_t i = 0; i < 4410; ++i)
        around += std::fabs(s[i]) + std::fabs(s[s.size() - 1 - i]);
    EXPECT_GT(around / 8820, 1e-3);
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    EXPECT_NEAR(Db(std::sqrt(sum / s.size())), -24.0, 1.5);  // below the effects
}

}  // namespace
}  // namespace brackenkit::audio
