/*
 * Follows a background from the stored theme id to the draw list: UIBG reads the id when it is
 * created and again on a theme change event, and Draw adds the picture or a plain colour. The
 * fixture packs a small bundle into a temporary folder and creates a store over it. Folders, store
 * environment and shared textures are process-wide, so they are set before use and reset
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/events/StoreEvents.h"
#include "core/store/LindrelStore.h"
#include "core/themes/CardThemes.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Record.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundle.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/persistence/DataFiles.h"
#include "essentials/persistence/PersistentDataPath.h"
#include "essentials/textures/BundleTextures.h"
#include "game/deals/DealDB.h"
#include "tests/essentials/support/TempFolder.h"
#include "ui/background/UIBG.h"

namespace quillory::lindrel {
namespace {

namespace json = engine::json;
using brackenkit::essentials::AssetBundleManager;
using brackenkit::essentials::AssetBundleWriter;
using brackenkit::essentials::BundleTextures;

// The string carries raw bytes, zeros included, so pictures and JSON records go into the bundle
// through the same Add.
std::string Png(int w, int h) {
    engine::RgbaImage image(w, h, {40, 90, 60, 255});
    const std::vector<std::uint8_t> bytes = engine::EncodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// A store over a fresh data folder and a "themes" bundle with two background themes, a card
// theme and the pictures of the first background.
class UIBGTest : public ::testing::Test {
protected:
    // The order matters: the folders are set first because the bundle's path and the store's files
    // depend on them, and the store is created last, once bundle and environment are in place.
    UIBGTest() {
        brackenkit::essentials::SetPersistentDataPath(data.Path());
        AssetBundleManager::SetDataFolder(data.Path());
        std::filesystem::create_directories(data / "AssetBundles/desktop");
        AssetBundleWriter writer;
        writer.Add("bg_a", json::ToJson(BGTheme{"bg_a/p.png", "bg_a/l.png"}));
        // This record is valid but its two pictures are never added, which gives the drawing test
        // a theme that loads without an image.
        writer.Add("bg_b", json::ToJson(BGTheme{"bg_b/p.png", "bg_b/l.png"}));
        writer.Add("bc_a", json::ToJson(BackCardTheme{"bc_a/back.png"}));
        writer.Add("bg_a/p.png", Png(9, 16));
        writer.Add("bg_a/l.png", Png(16, 9));
        // Binary mode keeps the bytes unchanged on every platform. The stream is a temporary, so
        // the file is closed and complete when this statement ends.
        std::ofstream(AssetBundleManager::BundlePath("themes"), std::ios::binary) << writer.Build();

        // No game is dealt here: an empty deal database spares the "deals" bundle.
        StoreEnvironment environment;
        environment.Deals = std::make_shared<deals::DealDB>();
        LindrelStore::SetEnvironment(environment);
        store = &engine.CreateObject("LindrelStore").AddComponent<LindrelStore>();
        // No event is needed: no UIBG exists yet, and one created later reads this id.
        store->MutableConfigData().SetBgTheme("bg_a");
    }
    // Members are destroyed after this body, so the temporary folder still exists when pending
    // writes are flushed. The flush must come before the path is set back, while the test's own
    // folder is still the current one.
    ~UIBGTest() override {
        LindrelStore::SetEnvironment({});
        brackenkit::essentials::datafiles::Flush();
        AssetBundleManager::SetDataFolder(".");
        brackenkit::essentials::SetPersistentDataPath(".");
    }

    // The component sits on the holder and is handed the child root to show and hide, so it keeps
    // following theme events while its picture is hidden.
    UIBG& Add(bool portrait) {
        engine::SceneObject& holder = engine.CreateObject(portrait ? "BGPortrait" : "BGLandscape");
        engine::SceneObject& root = engine.CreateChild("Root", holder);
        return holder.AddComponent<UIBG>(root, store, portrait);
    }
    void ChangeTheme(const std::string& id) {
        store->MutableConfigData().SetBgTheme(id);
        store->EmitChanges(ChangedBGThemeEvent());
    }

    // Declared first and so destroyed last, after the engine and the objects that use the folder.
    // The store pointer does not own: the component belongs to the engine's object.
    brackenkit::essentials::testing::TempFolder data;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    LindrelStore* store = nullptr;
};

TEST_F(UIBGTest, OnCreationItRegistersAndShowsItsOrientationsImageOfTheTheme) {
    UIBG& portrait = Add(true);
    UIBG& landscape = Add(false);
    EXPECT_TRUE(portrait.IsRegistered());
    EXPECT_EQ(portrait.Image(), "bg_a/p.png");
    EXPECT_EQ(landscape.Image(), "bg_a/l.png");
    EXPECT_FALSE(portrait.IsShowing()) << "shown only once its orientation is enabled";
}

TEST_F(UIBGTest, OnlyAChangeOfTheBackgroundThemeShowsTheThemeAgain) {
    UIBG& bg = Add(true);
    // The new id is stored at once, yet the picture stays until the event of the right type
    // arrives; that event then picks up the id set here.
    store->MutableConfigData().SetBgTheme("bg_b");
    // A full refresh and other events leave the image.
    store->EmitChanges();
    store->EmitChanges(UIScreenOpenEvent());
    EXPECT_EQ(bg.Image(), "bg_a/p.png");

    store->EmitChanges(ChangedBGThemeEvent());
    EXPECT_EQ(bg.Image(), "bg_b/p.png");
}

TEST_F(UIBGTest, AnIdNamingNoBackgroundThemeLeavesTheImage) {
    UIBG& bg = Add(true);
    // Among these, "bc_a" does exist in the bundle, but as a card theme. The picture never
    // changes, so each round starts from the same state.
    for (const std::string id : {"bc_a", "bg_missing", ""}) {
        SCOPED_TRACE(id);
        ChangeTheme(id);
        EXPECT_EQ(bg.Image(), "bg_a/p.png");
    }
}

TEST_F(UIBGTest, OrientationEnablesAndDisablesTheRoot) {
    UIBG& bg = Add(false);
    bg.OnOrientationEnabled();
    EXPECT_TRUE(bg.IsShowing());
    bg.OnOrientationDisabled();
    EXPECT_FALSE(bg.IsShowing());
}

TEST_F(UIBGTest, DrawsTheImageCoveringTheScreenOrAPlainColourWithoutOne) {
    const engine::CenteredRect screen{{0, 0}, {10.0f, 10.0f}};
    UIBG& bg = Add(true);
    engine::DrawList hidden;
    // A picture is already chosen at this point; nothing is drawn only because the orientation is
    // not enabled yet.
    bg.Draw(hidden, screen, -5);
    EXPECT_TRUE(hidden.Empty());
    bg.OnOrientationEnabled();

    // Without textures (a headless run): the plain colour over the whole screen.
    engine::DrawList plain;
    bg.Draw(plain, screen, -5);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(plain.Size(), 1u);
    const auto* rect = std::get_if<engine::RectDraw>(&plain.Sorted().front().shape);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->rect, screen);

    // With textures: the 9 x 16 picture scaled to cover 10 x 10, its shape kept.
    auto renderer = engine::Renderer2D::CreateOffscreen(64, 64);
    BundleTextures textures(renderer.get());
    BundleTextures::SetShared(&textures);
    engine::DrawList image;
    bg.Draw(image, screen, -5);
    // Reset before the first ASSERT, which may leave the test early: the shared pointer would then
    // outlive the local textures.
    BundleTextures::SetShared(nullptr);
    ASSERT_EQ(image.Size(), 1u);
    const auto* sprite = std::get_if<engine::SpriteDraw>(&image.Sorted().front().shape);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->texture);
    // Covering takes the larger of the scales 10/9 and 10/16, so the picture becomes 10 x 17.78.
    // It is centred, so the extra 7.78 is split evenly between top and bottom.
    EXPECT_NEAR(sprite->size.x, 10.0f, 1e-4f);
    EXPECT_NEAR(sprite->size.y, 160.0f / 9.0f, 1e-3f);
    EXPECT_EQ(sprite->position, screen.center);

    // A theme whose pictures are missing falls back to the plain colour too.
    ChangeTheme("bg_b");
    // Textures are shared again so that the plain colour can only come from the missing picture.
    // The earlier theme's picture must not linger either.
    BundleTextures::SetShared(&textures);
    engine::DrawList missing;
    bg.Draw(missing, screen, -5);
    BundleTextures::SetShared(nullptr);
    ASSERT_EQ(missing.Size(), 1u);
    EXPECT_TRUE(std::holds_alternative<engine::RectDraw>(missing.Sorted().front().shape));
}

}  // namespace
}  // namespace quillory::lindrel
