// The message that progress is not being saved: it waits out a short failure, says why in the
// current language once saving has failed for a few seconds, and goes when a save succeeds.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/sdl/DrawList.h"
#include "ui/background/SaveWarning.h"

namespace quillory::lindrel {
namespace {

using brackenkit::essentials::SaveFailure;
using brackenkit::essentials::SaveHealth;

SaveHealth Failing(SaveFailure kind) {
    SaveHealth health;
    health.Failing = true;
    health.Kind = kind;
    return health;
}

// The texts of the message's keys in a language of the test.
std::string Text(std::string_view key) {
    return "[" + std::string(key) + "]";
}

// The texts a draw list holds.
std::vector<std::string> Texts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Items())
        if (const auto* text = std::get_if<engine::TextDraw>(&item.shape))
            texts.push_back(text->text);
    return texts;
}

TEST(SaveWarning, ShowsWhyOnceSavingHasFailedForAFewSecondsUntilASaveSucceeds) {
    struct Case {
        SaveFailure kind;
        const char* text;
    } cases[] = {{SaveFailure::DiskFull, "[SAVE_FAILED_DISK_FULL]"},
                 {SaveFailure::FolderNotWritable, "[SAVE_FAILED_FOLDER]"},
                 {SaveFailure::Other, "[SAVE_FAILED_OTHER]"}};
    const engine::CenteredRect screen{{270.0f, 480.0f}, {540.0f, 960.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SaveWarning warning(nullptr, &Text);
        // A failure the retry mends within a second shows nothing.
        warning.Follow(Failing(c.kind), 1.0f);
        warning.Follow(SaveHealth{}, 1.0f / 60.0f);
        warning.Follow(Failing(c.kind), 2.5f);
        EXPECT_FALSE(warning.IsShown());
        EXPECT_EQ(warning.Message(), "");
        engine::DrawList quiet;
        warning.Draw(quiet, screen, {}, 0);
        EXPECT_TRUE(quiet.Items().empty());

        warning.Follow(Failing(c.kind), 1.0f);
        EXPECT_TRUE(warning.IsShown());
        EXPECT_EQ(warning.Message(), c.text);
        engine::DrawList shown;
        warning.Draw(shown, screen, {}, 0);
        EXPECT_EQ(Texts(shown), std::vector<std::string>{c.text});

        warning.Follow(SaveHealth{}, 1.0f / 60.0f);
        EXPECT_FALSE(warning.IsShown());
        EXPECT_EQ(warning.MessageKey(), "");
    }
}

TEST(SaveWarning, FollowsTheHealthItIsHandedEachFrame) {
    SaveHealth health = Failing(SaveFailure::DiskFull);
    SaveWarning warning(nullptr, &Text);
    for (int frame = 0; frame < 200; ++frame) warning.Follow(health, 1.0f / 60.0f);
    EXPECT_TRUE(warning.IsShown());
    // The reason shown follows a change of it while saving still fails.
    health.Kind = SaveFailure::FolderNotWritable;
    warning.Follow(health, 1.0f / 60.0f);
    EXPECT_EQ(warning.Message(), "[SAVE_FAILED_FOLDER]");
}

}  // namespace
}  // namespace quillory::lindrel
