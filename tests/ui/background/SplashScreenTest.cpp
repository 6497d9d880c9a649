/*
 * Drives the splash screen through its orientation callbacks and looks at the results in two
 * places: the root object's active flag and the draw list it fills. Enabling activates the root,
 * makes Draw emit the name and version, and brings up the mascot if one was passed in; disabling
 * undoes all of that.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "effects/mascot/KingMascot.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DrawList.h"
#include "ui/background/SplashScreen.h"

namespace quillory::lindrel {
namespace {

// Keeps the list's sorted order and skips shapes other than text, so a caller can compare the
// exact sequence of strings without caring about backgrounds or sprites.
std::vector<std::string> Texts(engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Sorted())
        if (const auto* t = std::get_if<engine::TextDraw>(&item.shape)) texts.push_back(t->text);
    return texts;
}

TEST(SplashScreen, EnabledItShowsTheNameAndVersionDisabledItHides) {
    engine::Engine engine;
    engine::SceneObject& holder = engine.CreateObject("Splash");
    engine::SceneObject& root = engine.CreateChild("Root", holder);
    auto& splash = holder.AddComponent<SplashScreen>(root, "2.4.1", true);
    const engine::CenteredRect screen{{270, 480}, {540, 960}};

    // The root starts inactive although a new component was just added to its holder; until the
    // enabling callback, Draw must leave the list empty.
    EXPECT_FALSE(root.ActiveSelf());
    engine::DrawList before;
    splash.Draw(before, screen, engine::FontId{1}, 0);
    EXPECT_TRUE(before.Empty());

    splash.OnOrientationEnabled();
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(splash.VersionText(), "v2.4.1");
    engine::DrawList shown;
    splash.Draw(shown, screen, engine::FontId{1}, 0);
    // The version goes in as "2.4.1" and gains its "v" on the way to the screen.
    EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Lindrel", "v2.4.1"}));

    splash.OnOrientationDisabled();
    EXPECT_FALSE(root.ActiveSelf());
    engine::DrawList after;
    splash.Draw(after, screen, engine::FontId{1}, 0);
    EXPECT_TRUE(after.Empty());
}

TEST(SplashScreen, ShowsTheMascotWithItsSplashAnimationWhileItShows) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    engine::SceneObject& holder = engine.CreateObject("Splash");
    engine::SceneObject& root = engine.CreateChild("Root", holder);
    engine::SceneObject& kingObject = engine.CreateChild("King", holder);
    engine::SceneObject& kingRoot = engine.CreateChild("KingRoot", kingObject);
    auto& king = kingObject.AddComponent<KingMascot>();
    king.SetRoot(&kingRoot);
    king.Sprites().push_back({"body", 2});
    // Starts the mascot hidden, so its being visible later can be credited to the splash screen.
    king.Hide();
    auto& splash = holder.AddComponent<SplashScreen>(root, "1.0.0", false, &king);

    splash.OnOrientationEnabled();
    driver.Step(1.0 / 60.0);
    EXPECT_TRUE(king.IsVisible());
    // The splash raises the sprite's order by an offset on top of its own 2, which keeps the order
    // of a mascot's parts among themselves.
    EXPECT_EQ(king.Sprites()[0].sortingOrder, 2 + SplashScreen::MascotLayer);
    EXPECT_EQ(king.Clips().CurrentClip(), "Splash");

    splash.OnOrientationDisabled();
    EXPECT_FALSE(king.IsVisible());
    // The offset must be taken off again; otherwise repeated showings would push the mascot ever
    // higher.
    EXPECT_EQ(king.Sprites()[0].sortingOrder, 2);
}

}  // namespace
}  // namespace quillory::lindrel
