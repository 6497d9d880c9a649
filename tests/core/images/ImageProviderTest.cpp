#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/images/ImageProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "tests/essentials/support/TempFolder.h"

namespace quillory::lindrel {
namespace {

using brackenkit::essentials::AssetBundleManager;
using brackenkit::essentials::AssetBundleWriter;
using brackenkit::essentials::testing::TempFolder;

constexpr engine::Pixel kRed{255, 0, 0, 255};
constexpr engine::Pixel kBlue{0, 0, 255, 255};

// `width` × `height`, red on the left half and blue on the right.
std::string TwoHalves(int width, int height) {
    engine::RgbaImage image(width, height, kRed);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) image.Set(x, y, kBlue);
    const std::vector<std::uint8_t> png = engine::EncodePng(image);
    return std::string(png.begin(), png.end());
}

// A "themes" bundle with a wide thumbnail, a small tall one and one that is not a PNG.
class ImageProviderTest : public ::testing::Test {
protected:
    ImageProviderTest() {
        AssetBundleManager::SetDataFolder(data.Path());
        std::filesystem::create_directories(data / "AssetBundles/desktop");
        AssetBundleWriter writer;
        writer.Add("thumbs/wide.png", TwoHalves(400, 200));
        writer.Add("thumbs/tall.png", TwoHalves(40, 80));
        writer.Add("thumbs/broken.png", "not a picture");
        std::ofstream(AssetBundleManager::BundlePath("themes"), std::ios::binary) << writer.Build();
    }
    ~ImageProviderTest() override { AssetBundleManager::SetDataFolder("."); }

    TempFolder data;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
};

// A thumbnail fits the place it is shown in with its shape kept, and is never made larger
// than its image: a bigger place shows the image's own pixels.
TEST_F(ImageProviderTest, ThumbnailsAreMadeAtTheSizeShownNeverLarger) {
    struct Case {
        const char* id;
        int maxWidth, maxHeight;
        int width, height;
    };
    const Case cases[] = {
        {"wide", 100, 100, 100, 50},   {"wide", 50, 400, 50, 25}, {"wide", 400, 20, 40, 20},
        {"wide", 1000, 900, 400, 200}, {"tall", 20, 20, 10, 20},  {"tall", 40, 80, 40, 80},
    };
    ImageProvider provider(nullptr);
    std::vector<std::shared_ptr<const ProvidedPicture>> pictures;
    for (const Case& c : cases)
        pictures.push_back(
            provider.GetThemeThumbnail(c.id, ThemeCategory::BG, c.maxWidth, c.maxHeight));
    provider.Finish();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.id) + " in " + std::to_string(c.maxWidth) + "x" +
                     std::to_string(c.maxHeight));
        ASSERT_NE(pictures[i], nullptr);
        EXPECT_TRUE(pictures[i]->Ready);
        EXPECT_FALSE(pictures[i]->Failed);
        EXPECT_EQ(pictures[i]->Width, c.width);
        EXPECT_EQ(pictures[i]->Height, c.height);
    }
}

TEST_F(ImageProviderTest, AMissingOrUnreadableImageFailsAndEmptyRequestsGiveNothing) {
    ImageProvider provider(nullptr);
    auto broken = provider.GetThemeThumbnail("broken", ThemeCategory::Front, 50, 50);
    auto missing = provider.GetThemeThumbnail("bg_none", ThemeCategory::BG, 50, 50);
    provider.Finish();
    for (const auto& picture : {broken, missing}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->Ready);
        EXPECT_TRUE(picture->Failed);
        EXPECT_FALSE(picture->Texture);
    }
    EXPECT_EQ(provider.GetThemeThumbnail("", ThemeCategory::BG, 50, 50), nullptr);
    EXPECT_EQ(provider.GetThemeThumbnail("wide", ThemeCategory::BG, 0, 50), nullptr);
    EXPECT_FALSE(provider.Pending());
}

TEST_F(ImageProviderTest, TheSameRequestGivesTheSamePictureAndAnotherSizeAnother) {
    ImageProvider provider(nullptr);
    auto first = provider.GetThemeThumbnail("wide", ThemeCategory::Back, 100, 100);
    EXPECT_EQ(provider.GetThemeThumbnail("wide", ThemeCategory::Back, 100, 100), first);
    EXPECT_NE(provider.GetThemeThumbnail("wide", ThemeCategory::Back, 60, 100), first);
}

// Nothing is read or made while a frame has no time left; the pictures wait for a later one.
TEST_F(ImageProviderTest, APumpWithoutTimeLeavesThePicturesWaiting) {
    ImageProvider provider(nullptr);
    auto picture = provider.GetThemeThumbnail("wide", ThemeCategory::BG, 100, 100);
    EXPECT_TRUE(provider.Pending());
    EXPECT_TRUE(provider.Pump(0.0));
    EXPECT_FALSE(picture->Ready);
    provider.Finish();
    EXPECT_TRUE(picture->Ready);
}

// With a renderer the scaled pixels become a texture of the scaled size, and only its bytes are
// kept on the renderer.
TEST_F(ImageProviderTest, TheScaledImageBecomesATextureOfItsSize) {
    std::unique_ptr<engine::Renderer2D> renderer = engine::Renderer2D::CreateOffscreen(64, 64);
    ImageProvider provider(renderer.get());
    auto picture = provider.GetThemeThumbnail("wide", ThemeCategory::BG, 40, 40);
    provider.Finish();
    ASSERT_TRUE(picture->Ready);
    ASSERT_TRUE(picture->Texture);
    EXPECT_EQ(renderer->TextureSize(picture->Texture), (std::pair<int, int>{40, 20}));
    EXPECT_EQ(provider.TextureBytes(), 40u * 20u * 4u);
}

}  // namespace
}  // namespace quillory::lindrel
