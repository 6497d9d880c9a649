/*
 * Draws message windows with the software renderer and compares each with a committed image,
 * upright and turned. Every case goes through Draw, which opens the message in a fresh
 * ScreenFixture, runs it for 0.6 seconds and reads the pixels back. The fonts and the text source
 * are set before each test and reset after it, because they are kept outside the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GoldenImage.h"
#include "ScreenFixture.h"
#include "ScreenTexts.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIConstants.h"
#include "interface/messages/UIMessageScreen.h"
#include "ui/screens/MessageScreenView.h"

namespace quillory::lindrel {
namespace {

void RegisterMessages(engine::Engine& engine) {
    RegisterMessageScreen(engine);
    RegisterMessageScreenVisuals(engine);
}

struct GoldenCase {
    const char* name;
    MessageData message;
};

// The order is yes, cancel, no, so a two-button message passes its second text as cancel and
// leaves no empty. The {} is the answer callback, left empty because these tests press no button.
MessageData Simple(const char* title, const char* body, const char* yes, const char* cancel,
                   const char* no, bool king) {
    return MessageData(EMessageType::Simple, title, body, yes, cancel, no, {}, false, false, king);
}

engine::RgbaImage Draw(const MessageData& message, int width, int height) {
    // The last argument turns drawing on; without it the fixture makes no renderer and Render has
    // nothing to draw with. The orientation follows from the sizes: 960 × 540 gives landscape, 540
    // × 960 portrait.
    testing::ScreenFixture f(RegisterMessages, width, height, true);
    auto data = std::make_shared<ScreenData>();
    data->Add(Constants::MessageDataKey, std::make_shared<MessageData>(message));
    f.manager->QueuePush(ScreenIDs::MessageConfirmationID, data,
                         std::string(Constants::MessageScreen));
    f.RunFor(0.6);
    return f.Render(ui::style::Felt);
}

class MessageGolden : public ::testing::Test {
protected:
    void SetUp() override {
        testing::UseGoldenFonts();
        // A key left out of this table is drawn as the key itself, so a new case needs its texts
        // here, or its image shows a word such as BT_CLOSE.
        testing::UseTexts({
            {"NO_AD", "No video right now"},
            {"TRY_LATER", "There is no video to watch at the moment. Please try again later."},
            {"BT_CLOSE", "Close"},
            {"MAGIC_WAND", "Magic Wand"},
            {"SUGGEST_MAGIC_WAND",
             "The wand pulls a buried card onto its column. Use it when you are stuck!"},
            {"OK", "OK"},
            {"BT_NEWGAME", "New Game"},
            {"NEW_GAME_MSG", "Start a new game? The game in progress will count as lost."},
            {"YES", "Yes"},
            {"NO", "No"},
            {"SAVE_CHANGES", "Keep your changes?"},
            {"SAVE_CHANGES_MSG", "Your new settings need a fresh deal to take effect."},
            {"BT_CANCEL", "Cancel"},
            {"KEEP", "Keep"},
            {"DISCARD", "Discard"},
        });
    }
    void TearDown() override {
        testing::ResetFonts();
        UIText::SetSource({});
    }
};

TEST_F(MessageGolden, EachLayoutMatchesItsCommittedImageInBothOrientations) {
    const GoldenCase cases[] = {
        {"message_info", Simple("NO_AD", "TRY_LATER", "BT_CLOSE", "", "", false)},
        {"message_wand", MessageData(EMessageType::MagicWand, "MAGIC_WAND", "SUGGEST_MAGIC_WAND",
                                     "OK", "", "", {}, false, false, false)},
        {"message_options", Simple("BT_NEWGAME", "NEW_GAME_MSG", "YES", "NO", "", false)},
        {"message_multi",
         Simple("SAVE_CHANGES", "SAVE_CHANGES_MSG", "KEEP", "BT_CANCEL", "DISCARD", false)},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ExpectMatchesGolden(Draw(c.message, 540, 960), std::string(c.name) + "_portrait");
        testing::ExpectMatchesGolden(Draw(c.message, 960, 540), std::string(c.name) + "_landscape");
    }
}

}  // namespace
}  // namespace quillory::lindrel
