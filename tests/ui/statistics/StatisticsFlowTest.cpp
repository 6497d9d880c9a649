// The statistics screen in the running application, driven through its script protocol: the
// figures after games of every suit count, a new player's empty figures, and the reset with
// its confirmation.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/app/FlowScripts.h"
#include "tests/e2e/app/InProcessApp.h"
#include "ui/statistics/UIStatisticsScreen.h"

namespace quillory::lindrel::testing {
namespace {

using nlohmann::json;

constexpr int kSuits[] = {1, 2, 4};
constexpr const char* kBlocks[] = {"_OneSuit", "_TwoSuit", "_FourSuit"};

std::string Clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// What one suit count's tiles read, in the order of SuitFigures.
struct SuitTexts {
    std::string played, won, lost, ratio, bestScore, bestTime, avgTime;
    bool operator==(const SuitTexts&) const = default;
};

void PrintTo(const SuitTexts& t, std::ostream* os) {
    *os << "{" << t.played << ", " << t.won << ", " << t.lost << ", " << t.ratio << ", "
        << t.bestScore << ", " << t.bestTime << ", " << t.avgTime << "}";
}

SuitTexts Shown(const UIStatisticsContent& content, int index) {
    const UIStatisticsContent::SuitFigures& s = content.Suit(index);
    return {s.GamesPlayed->Value().Text(), s.GamesWon->Value().Text(),  s.GamesLost->Value().Text(),
            s.WinRatio->Value().Text(),    s.BestScore->Value().Text(), s.BestTime->Value().Text(),
            s.AvgTime->Value().Text()};
}

class StatisticsFlow : public InProcessApp {
protected:
    // Past the new player's tutorial, with the first deal (one suit) in play.
    void PastTheTutorial() {
        Answer("run 3");
        CloseScreens();
        Answer("run 1");
    }
    UIStatisticsContent* OpenStatistics() {
        EXPECT_EQ(Answer("open UIStatisticsScreen"), json::parse(R"({"ok":true})"));
        Answer("run 1");
        auto* screen = Top<UIStatisticsScreen>();
        return screen != nullptr ? screen->Content() : nullptr;
    }
    // For every suit count a game won after `seconds` of play and a game lost. The first deal in
    // play is the one-suit win; closing a victory deals a game of the settings' suit count, and
    // the next new deal ends that one as lost.
    void WinAndLoseEverySuitCount(int seconds) {
        for (const int suits : kSuits) {
            if (suits != 1) Answer(Dispatch("StartClassicGameEvent", {{"SuitType", suits}}));
            Answer(Dispatch("ChangeDealSuitType", {{"SuitType", suits}}));
            Answer("run 5");
            // The game's clock starts with the first move.
            EXPECT_EQ(Answer("deal"), json::parse(R"({"ok":true})"));
            Answer("run " + std::to_string(seconds));
            // Some play, so that the game has a score: cards turned up, as many as the suits.
            for (int i = 0; i < suits; ++i)
                Answer(Dispatch("ChangeScoreEvent", {{"ScoreAction", 3}}));
            Answer(Dispatch("GameWonEvent"));
            Answer("run 1");
            Press("WinAnimationRenderer.Hide");
            Answer("run 2");
            CloseScreens();
            Answer("run 2");
        }
        // The last victory's deal, of four suits, lost.
        Answer(Dispatch("StartClassicGameEvent", {{"SuitType", 4}}));
        Answer("run 3");
    }
};

TEST_F(StatisticsFlow, ANewPlayerSeesNothingPlayedNoRatioAndNoTimes) {
    PastTheTutorial();
    UIStatisticsContent* content = OpenStatistics();
    ASSERT_NE(content, nullptr) << "the statistics screen is on top";
    const SuitTexts nothing{"0", "0", "0", "0 (0.00%)", "0", "00:00", "00:00"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(*content, i), nothing) << kBlocks[i];
    EXPECT_EQ(content->DailyCompleted().Value().Text(), "0");
    EXPECT_EQ(content->Level().Value().Text(), "1");
    EXPECT_EQ(content->Suit(0).WinRatio->Name().Text(), "Win ratio");
    Press("UIStatisticsScreen.Close");
    Answer("run 1");
    EXPECT_TRUE(Stack().empty()) << "the statistics close by their own control";
}

TEST_F(StatisticsFlow, ShowsAWonAndALostGameOfEverySuitCount) {
    PastTheTutorial();
    WinAndLoseEverySuitCount(30);
    const json records = Answer("records");
    UIStatisticsContent* content = OpenStatistics();
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kBlocks[i]);
        // The won game of this suit count, as the records hold it.
        json won;
        const json& list = records["stats"]["_Records"];
        for (const json& record : list)
            if (record["SuitType"] == kSuits[i] && record["Won"] == true) won = record;
        ASSERT_TRUE(won.is_object()) << records["stats"].dump();
        const int time = won["Time"].get<int>();
        EXPECT_GT(time, 20) << "the clock ran while the deal was played";
        EXPECT_GT(won["Score"].get<int>(), 0) << "cards were turned up";
        const SuitTexts expected{"2",
                                 "1",
                                 "1",
                                 "1 (50.00%)",
                                 std::to_string(won["Score"].get<int>()),
                                 Clock(time),
                                 Clock(time / 2)};
        EXPECT_EQ(Shown(*content, i), expected);
    }
    EXPECT_EQ(content->DailyCompleted().Value().Text(), "0");
    // Three wins: level 3 (level 1 takes one win, level 2 two).
    EXPECT_EQ(content->Level().Value().Text(), "3");
}

// Yes forgets the finished games and nothing else; No, or closing the question, keeps them.
TEST_F(StatisticsFlow, TheResetEmptiesOnlyTheStatisticsAndOnlyOnYes) {
    struct Case {
        const char* answer;
        bool resets;
    };
    const Case cases[] = {
        {"UIMessageScreen.YesClick", true},
        {"UIMessageScreen.NoClick", false},
        {"UIMessageScreen.Backdrop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        StartAfresh();
        PastTheTutorial();
        WinAndLoseEverySuitCount(20);
        const json before = Answer("records");
        const json game = Answer("game");
        UIStatisticsContent* content = OpenStatistics();
        ASSERT_NE(content, nullptr);
        const SuitTexts shownBefore = Shown(*content, 1);

        Press("UIStatisticsScreen.ResetStats");
        Answer("run 1");
        ASSERT_FALSE(Stack().empty());
        EXPECT_EQ(Stack().front(), "MessageConfirmation");
        Press(c.answer);
        Answer("run 1");
        ASSERT_EQ(Stack(), std::vector<std::string>{"UIStatisticsScreen"})
            << "the answer closes only the question";

        const json after = Answer("records");
        EXPECT_EQ(after["user"], before["user"]) << "coins, level and themes are kept";
        EXPECT_EQ(after["config"], before["config"]);
        EXPECT_EQ(Answer("game"), game) << "the game in play is kept";
        if (c.resets) {
            for (const char* block : kBlocks)
                EXPECT_EQ(after["stats"][block],
                          json::parse(R"({"GamesWon":0,"GamesLost":0,"BestTime":0,
                                          "BestScore":0,"AvgTime":0})"));
            EXPECT_TRUE(after["stats"]["_Records"].empty());
            EXPECT_EQ(after["stats"]["_DailiesCompleted"], 0);
            EXPECT_EQ(after["stats"]["_CurrentWinStreak"], 0);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Shown(*content, i),
                          (SuitTexts{"0", "0", "0", "0 (0.00%)", "0", "00:00", "00:00"}));
            EXPECT_EQ(content->Level().Value().Text(), "3") << "the level stays";
        } else {
            EXPECT_EQ(after["stats"], before["stats"]);
            EXPECT_EQ(Shown(*content, 1), shownBefore);
        }

        // What the player saw is what the next start finds: the reset was written at once,
        // and the level is not worked out again from the emptied statistics.
        Restart();
        const json restarted = Answer("records");
        EXPECT_EQ(restarted["stats"]["_Records"].size(), after["stats"]["_Records"].size());
        EXPECT_EQ(restarted["user"]["_XP"]["Lvl"], 3);
    }
}

}  // namespace
}  // namespace quillory::lindrel::testing
