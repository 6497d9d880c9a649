/*
 * Checks when a LanguageMirror passes the layout direction to its callback, with each test
 * recording the calls. The first Refresh reports the current direction, even plain left to right,
 * and a later one stays silent while nothing has changed. Once a Refresh has found the manager, a
 * language switch reaches the callback by itself, until the mirror is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TwoLanguages.h"
#include "engine/core/Engine.h"
#include "interface/layer/LanguageMirror.h"

namespace quillory::lindrel::ui {
namespace {

TEST(LanguageMirrorTest, FollowsTheCurrentLanguagesDirectionFromInsideTheSwitch) {
    engine::Engine engine;
    std::vector<bool> applied;
    LanguageMirror mirror([&](bool rightToLeft) { applied.push_back(rightToLeft); });
    mirror.Refresh();  // no manager yet: left to right
    EXPECT_EQ(applied, std::vector<bool>{false});

    auto& manager = testing::AddEnglishAndHebrew(engine);
    mirror.Refresh();  // found, English: no change to apply
    EXPECT_EQ(applied, std::vector<bool>{false});

    // No Refresh in between: the switch itself re-lays the layer out.
    manager.ChangeLanguage("he");
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
    EXPECT_TRUE(mirror.RightToLeft());
    mirror.Refresh();
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
    manager.ChangeLanguage("en");
    EXPECT_EQ(applied, (std::vector<bool>{false, true, false}));
}

TEST(LanguageMirrorTest, AManagerAlreadyRightToLeftIsFollowedAtTheFirstRefresh) {
    engine::Engine engine;
    // Hebrew is current before the mirror exists, so there is no switch to hear and the first
    // Refresh has to read the state.
    testing::AddEnglishAndHebrew(engine).ChangeLanguage("he");
    std::vector<bool> applied;
    LanguageMirror mirror([&](bool rightToLeft) { applied.push_back(rightToLeft); });
    EXPECT_TRUE(applied.empty());  // nothing until the owner is ready for it
    mirror.Refresh();
    EXPECT_EQ(applied, std::vector<bool>{true});
}

TEST(LanguageMirrorTest, AMirrorThatIsGoneIsNoLongerToldOfSwitches) {
    engine::Engine engine;
    auto& manager = testing::AddEnglishAndHebrew(engine);
    int calls = 0;
    // Held by pointer so that the mirror can end while the manager lives on.
    auto mirror = std::make_unique<LanguageMirror>([&](bool) { ++calls; });
    mirror->Refresh();
    EXPECT_EQ(calls, 1);
    mirror.reset();
    // This switch changes the direction, so a subscription left behind would raise the count to 2.
    manager.ChangeLanguage("he");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace quillory::lindrel::ui
