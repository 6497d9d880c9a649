/*
 * Checks the sounds as the game gets them, through the asset bundle in the build folder and not
 * from loose files. The bundle manager is reached through static calls, so each test points it at
 * that folder before it loads anything. The loader's bytes are then fed to a silent output or
 * compared with the asset itself.
 */
#include <gtest/gtest.h>

#include "audio/AudioConstants.h"
#include "audio/BundleAssetLoaders.h"
#include "engine/core/Engine.h"
#include "essentials/assets/AssetBundleManager.h"

namespace brackenkit::audio {
namespace {

TEST(BundleAssetLoaders, TheSoundsBundleHoldsTheSettingsAndEverySound) {
    quillory::engine::Engine engine;
    essentials::AssetBundleManager::SetDataFolder(LINDREL_BINARY_DIR);
    const std::optional<AudioClipSettings> settings = LoadClipSettingsFromBundle();
    ASSERT_TRUE(settings.has_value());
    const AudioAssetLoader load = AssetBundleAudioLoader();
    auto output = MakeSilentAudioOutput(engine.FrameTime());
    // Follows the path of the game's data: the settings give an asset name, the loader gives its
    // bytes, and the output must accept them as a clip. The key in each message tells which entry
    // failed.
    for (const auto& [key, clip] : settings->m_SfxDict) {
        const auto bytes = load(clip.AssetName());
        ASSERT_TRUE(bytes.has_value()) << key;
        EXPECT_NE(output->LoadClip(key, *bytes), nullptr) << key;
    }
    const MusicClip& music = settings->m_MusicDict.At(std::string(AudioConstants::MusicBG));
    const auto bytes = load(music.AssetName());
    ASSERT_TRUE(bytes.has_value());
    const auto clip = output->LoadClip("bg_music", *bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), 60.0);
    // A name the bundle lacks yields no value, not empty bytes.
    EXPECT_FALSE(load("no_such_sound.wav").has_value());
}

TEST(BundleAssetLoaders, ASoundIsAViewIntoTheBundleThatOutlivesItsUnloading) {
    quillory::engine::Engine engine;
    essentials::AssetBundleManager::SetDataFolder(LINDREL_BINARY_DIR);
    auto* bundles = essentials::AssetBundleManager::Instance();
    const auto asset = bundles->LoadAsset(std::string(kSoundsBundle), "card_move.wav");
    ASSERT_NE(asset, nullptr);
    std::optional<SoundBytes> bytes = AssetBundleAudioLoader()("card_move.wav");
    ASSERT_TRUE(bytes.has_value());
    // Equal addresses, not just equal contents, prove that the loader made no copy.
    EXPECT_EQ(static_cast<const void*>(bytes->Bytes().data()),
              static_cast<const void*>(asset->bytes.data()));
    EXPECT_EQ(bytes->Bytes().size(), asset->bytes.size());
    // A copy of its own must be taken before the unloading, as the comparison afterwards needs
    // bytes that do not depend on the bundle.
    const std::string copy(asset->bytes);
    bundles->UnloadBundle(std::string(kSoundsBundle));
    // The view keeps its mapping: the bytes still read as they did.
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bytes->Bytes().data()),
                               bytes->Bytes().size()),
              copy);
}

}  // namespace
}  // namespace brackenkit::audio
