#pragma once

#include <memory>
#include <string>

#include "core/store/ScreenEnvironment.h"
#include "game/goals/GoalData.h"
#include "interface/layer/Button.h"
#include "interface/layer/Label.h"
#include "interface/layer/Panel.h"

namespace quillory::lindrel {

// One goal of the day in the goals screen: its number, its description, a progress bar with
// the count reached, the reward, and a play button (while it progresses), a collect button
// (once completed) or the done mark (once collected).
//
// The element is made under a container of the goals window; its buttons press the operations
// "UIGoalsScreen.PlayGoal{n}" and ".CollectGoal{n}", n its place in the list (1 for the first).
class UIDailyGoalElement {
public:
    // `place`: 1 for the first element of the list. `environment` (the goal manager, the
    // screens, analytics) must outlive the element.
    UIDailyGoalElement(ui::Element& parent, int place, bool landscape,
                       const ScreenEnvironment& environment);
    virtual ~UIDailyGoalElement();
    UIDailyGoalElement(const UIDailyGoalElement&) = delete;
    UIDailyGoalElement& operator=(const UIDailyGoalElement&) = delete;

    // The size one element takes, reference pixels.
    static ui::Vec2 Size(bool landscape);
    static std::string PlayOperation(int place);
    static std::string CollectOperation(int place);

    // Shows `data`: its texts and its state.
    void LoadGoal(const goals::GoalData& data);
    // Shows the state of the goal loaded (bar, counts, reward and which button).
    virtual void Refresh();

    // The play button: asks the goal manager to start the goal's deal and closes the goals
    // screen.
    void PlayGoal();
    // The collect button: pays the goal (once) with the coin count-up, and shows it collected.
    void CollectGoal();

    const goals::GoalData& Data() const { return m_Data; }
    int Place() const { return m_Place; }
    ui::Element& Root() const { return *m_Root; }
    ui::ProgressBar& Bar() const { return *m_Bar; }
    ui::Label& CoinsTxt() const { return *m_CoinsTxt; }
    ui::Label& DescTxt() const { return *m_DescTxt; }
    ui::Label& ProgressionTxt() const { return *m_ProgressionTxt; }
    ui::Label& NumberTxt() const { return *m_NumberTxt; }
    ui::Element& Completed() const { return *m_Completed; }
    ui::Button& PlayButton() const { return *m_PlayButton; }
    ui::Button& CollectButton() const { return *m_CollectButton; }
    ui::Element& Reward() const { return *m_Reward; }

protected:
    // The slot the buttons take, for a derived element's own button.
    ui::Element& ButtonSlot() const { return *m_ButtonSlot; }
    // The reward's text ("{0} coins", upper-cased in the player's language).
    std::string RewardText() const;
    // The parts every goal shows the same way: bar, count and reward.
    void RefreshCommon();
    // The goal as the goal manager holds it now (the loaded copy when it has none).
    const goals::GoalData& Current() const;

    const ScreenEnvironment& m_Env;
    goals::GoalData m_Data;

private:
    void SetDescription();

    int m_Place;
    ui::Element* m_Root = nullptr;
    ui::ProgressBar* m_Bar = nullptr;
    ui::Label* m_CoinsTxt = nullptr;
    ui::Label* m_DescTxt = nullptr;
    ui::Label* m_ProgressionTxt = nullptr;
    ui::Label* m_NumberTxt = nullptr;
    ui::Element* m_Completed = nullptr;
    ui::Element* m_ButtonSlot = nullptr;
    ui::Button* m_PlayButton = nullptr;
    ui::Button* m_CollectButton = nullptr;
    ui::Element* m_Reward = nullptr;
};

// A goal's description: the localized text of its translation key, formatted with the value
// its type names (moves, minutes, counts, or the name of a difficulty band); `text` looks a
// key up. Empty when the type has no description (None, a difficulty outside 1 to 10).
std::string GoalDescription(const goals::GoalData& goal,
                            const std::function<std::string(std::string_view)>& text);

// `text` upper-cased by the rules of the language `languageCode` (the invariant rules when the
// platform has no culture for it).
std::string UpperInLanguage(std::string_view text, const std::string& languageCode);

}  // namespace quillory::lindrel
