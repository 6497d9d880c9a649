// The message that progress is not being saved: it waits out a short failure, says why in the
// current language once saving has failed for a few seconds, and goes when a save succeeds.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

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

// A message too long for the window's width is drawn in two lines, split after its first clause
// (or at a space, or between characters of a script written without spaces), in a smaller size
// than a short one, and nothing of it is lost.
TEST(SaveWarning, ALongMessageIsDrawnInTwoLinesThatHoldAllOfIt) {
    struct Case {
        const char* message;
        std::vector<std::string> lines;
    } cases[] = {
        {"Your progress is not being saved: the data folder cannot be written to.",
         {"Your progress is not being saved:", "the data folder cannot be written to."}},
        {"Votre progression n'est pas enregistr\xC3\xA9"
         "e : impossible d'\xC3\xA9"
         "crire dans le dossier des donn\xC3\xA9"
         "es.",
         {"Votre progression n'est pas enregistr\xC3\xA9"
          "e :",
          "impossible d'\xC3\xA9"
          "crire dans le dossier des donn\xC3\xA9"
          "es."}},
        {"a message without any clause mark that is far too long for the band",
         {"a message without any clause mark", "that is far too long for the band"}},
        // Six three-byte characters, no space: split between the third and the fourth.
        {"\xE9\x80\xB2\xE8\xA1\x8C\xE7\x8A\xB6\xE6\xB3\x81\xE3\x81\x8C\xE4\xBF\x9D",
         {"\xE9\x80\xB2\xE8\xA1\x8C\xE7\x8A\xB6", "\xE6\xB3\x81\xE3\x81\x8C\xE4\xBF\x9D"}},
    };
    // Narrow enough that even the short text of six characters does not fit on one line.
    const engine::CenteredRect narrow{{40.0f, 480.0f}, {80.0f, 960.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message = c.message;
        SaveWarning warning(nullptr, [message](std::string_view) { return message; });
        warning.Follow(Failing(SaveFailure::FolderNotWritable), 4.0f);
        engine::DrawList list;
        warning.Draw(list, narrow, {}, 0);
        EXPECT_EQ(Texts(list), c.lines);
    }

    // A short message in a wide window stays on one line, at a larger size than two lines get.
    SaveWarning shortOne(nullptr, &Text);
    shortOne.Follow(Failing(SaveFailure::DiskFull), 4.0f);
    engine::DrawList wide;
    shortOne.Draw(wide, {{270.0f, 480.0f}, {540.0f, 960.0f}}, {}, 0);
    SaveWarning longOne(nullptr,
                        [&cases](std::string_view) { return std::string(cases[0].message); });
    longOne.Follow(Failing(SaveFailure::DiskFull), 4.0f);
    engine::DrawList split;
    longOne.Draw(split, {{270.0f, 480.0f}, {540.0f, 960.0f}}, {}, 0);
    ASSERT_EQ(Texts(wide).size(), 1u);
    ASSERT_EQ(Texts(split).size(), 2u);
    const auto heightOf = [](const engine::DrawList& list) {
        for (const auto& item : list.Items())
            if (const auto* text = std::get_if<engine::TextDraw>(&item.shape)) return text->height;
        return 0.0f;
    };
    EXPECT_GT(heightOf(wide), heightOf(split));
}

}  // namespace
}  // namespace quillory::lindrel
