/*
 * Checks the mascot's drawn parts twice: fresh from DrawPart against the rig's table of sizes and
 * pivots, then as packed in the built "mascot" bundle. The second test needs the bundle to have
 * been built beforehand and points the asset manager's data folder at it while it runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "effects/art/MascotRig.h"
#include "engine/core/Engine.h"
#include "essentials/assets/AssetBundleManager.h"
#include "tools/mascotgen/MascotArt.h"

namespace quillory::lindrel::mascotgen {
namespace {

using brackenkit::essentials::AssetBundleManager;

// Pixels with an alpha of 32 or less are left out, so a faint haze does not pass for a drawn part.
int PaintedPixels(const engine::RgbaImage& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += image.At(x, y).a > 32;
    return count;
}

TEST(MascotArt, EveryPartIsDrawnAtTheRigsSizeAndHangsFromAPaintedPoint) {
    // Parts whose pivot lies between painted shapes by design: the eyes turn about the gap
    // between them, the body stands on its bottom edge and the shadow is soft all over.
    const std::set<std::string> pivotOffPaint{"Eyes", "Body", "Shadow"};
    for (const art::MascotPart& part : art::kMascotParts) {
        const std::string name(part.name);
        SCOPED_TRACE(name);
        const engine::RgbaImage image = DrawPart(name);
        // Sizes are rounded to the nearest pixel, not cut. A wrong size ends the test before
        // pixels are read.
        ASSERT_EQ(image.width, static_cast<int>(std::lround(part.size.x * art::kMascotArtScale)));
        ASSERT_EQ(image.height, static_cast<int>(std::lround(part.size.y * art::kMascotArtScale)));
        // More than a fiftieth must be painted: over 400 pixels in a 200 by 100 image.
        EXPECT_GT(PaintedPixels(image), image.width * image.height / 50) << "a whole part, not a dot";
        EXPECT_EQ(image.At(0, 0).a, 0) << "the corner shows what lies beneath";
        if (pivotOffPaint.contains(name)) continue;
        // The pivot is a fraction of the size. A pivot of 1.0 on a width of 200 gives column 200,
        // one past the end, so it is held at 199.
        const int px = std::min(image.width - 1, static_cast<int>(part.pivot.x * image.width));
        const int py = std::min(image.height - 1, static_cast<int>(part.pivot.y * image.height));
        EXPECT_GT(image.At(px, py).a, 200) << "turning about the pivot keeps the joint covered";
    }
    // A name that is not a part gives an empty image.
    EXPECT_TRUE(DrawPart("Cape").Empty());
}

TEST(MascotArt, TheBuiltBundleHoldsEveryImageAndThePartsTable) {
    engine::Engine engine;
    AssetBundleManager::SetDataFolder(LINDREL_BUILT_DATA_FOLDER);
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    ASSERT_NE(bundles, nullptr);
    for (const auto& [name, image] : DrawAll()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(image.Empty());
        EXPECT_NE(bundles->LoadAsset("mascot", name), nullptr);
    }
    const auto table = bundles->LoadAsset("mascot", std::string(art::kMascotPartsAsset));
    ASSERT_NE(table, nullptr);
    // The packed table must match the one the code produces now, byte for byte, so a bundle built
    // from an older rig fails here.
    EXPECT_EQ(std::string(table->bytes.begin(), table->bytes.end()), art::MascotPartsJson());
    AssetBundleManager::SetDataFolder(".");
}

}  // namespace
}  // namespace quillory::lindrel::mascotgen
