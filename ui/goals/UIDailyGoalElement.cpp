/*
 * Builds the card of one daily goal and keeps it in step with that goal's state, along with the
 * helpers that word a goal and upper-case text by language. LoadGoal takes a copy of the goal and
 * draws from it; the manager's own goal can move on meanwhile, so collecting reads it back before
 * redrawing. The constructor stacks the play and collect buttons in one slot, and Refresh decides
 * which of them shows. Refresh is virtual: loading and collecting go through a derived element's
 * version when there is one.
 */
#include "ui/goals/UIDailyGoalElement.h"

#include <map>
#include <optional>

#include "core/goals/GoalManager.h"
#include "interface/layer/UiStyle.h"
#include "interface/manager/ScreenID.h"
#include "interface/manager/UIManager.h"
#include "interface/manager/UIText.h"
#include "localization/Culture.h"
#include "ui/goals/GoalWidgets.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel {

using namespace ui::style;
using goals::GoalState;
using goals::GoalType;
using screens::PlaceBox;

namespace {

// The name of a difficulty band: 1-3 easy, 4-6 medium, 7-8 hard, 9-10 very hard.
const char* DifficultyKey(int difficulty) {
    if (difficulty >= 1 && difficulty <= 3) return "BT_EASY";
    if (difficulty >= 4 && difficulty <= 6) return "BT_MEDIUM";
    if (difficulty >= 7 && difficulty <= 8) return "BT_HARD";
    if (difficulty >= 9 && difficulty <= 10) return "BT_VERY_HARD";
    // A difficulty such as 0 or 11 ends here; GoalDescription tests for the null before it uses
    // the key.
    return nullptr;
}

}  // namespace

std::string GoalDescription(const goals::GoalData& goal,
                            const std::function<std::string(std::string_view)>& text) {
    // Looked up before the type is examined, so the lookup runs even for a goal that ends with an
    // empty description.
    const std::string pattern = text(goal.Translation());
    auto with = [&](int value) {
        return UIText::Format(pattern, std::to_string(value));
    };
    switch (goal.Type()) {
        case GoalType::WinDealInXMoves:
            return with(goal.InMoves());
        case GoalType::WinDifficulty: {
            const char* band = DifficultyKey(goal.Difficulty());
            // The band is itself a key, so it is translated before it goes into the pattern. A
            // null band must not reach the lookup, since a string_view cannot be made from a null
            // pointer.
            return band != nullptr ? UIText::Format(pattern, text(band)) : std::string();
        }
        case GoalType::WinDealXWithoutHelp:
        case GoalType::WinDailyChallenge:
            // Returned without formatting: a placeholder in these texts would be shown as it
            // stands.
            return pattern;
        case GoalType::UseMagicWand:
        case GoalType::WinDeal:
        case GoalType::WinDealHints:
        case GoalType::WinDealsStreak:
            // These types count towards a target, the same number that RefreshCommon puts after
            // the slash.
            return with(goal.Needed());
        case GoalType::WinDealXMinutes:
            return with(goal.InSeconds());
        case GoalType::WinDealUndos:
            return with(goal.Undos());
        case GoalType::None:
            // Leaves the switch for the empty string below. There is no default case, so a type
            // added later without its own case also gets an empty description.
            break;
    }
    return {};
}

std::string UpperInLanguage(std::string_view text, const std::string& languageCode) {
    using brackenkit::localization::Culture;
    // Finding a culture walks the platform's list; a screen refreshes its goals often.
    static std::map<std::string, Culture, std::less<>> cultures;
    // One culture is kept per language code for the life of the program. The invariant fallback is
    // stored as well, so a code the platform does not know is searched for just once.
    auto it = cultures.find(languageCode);
    if (it == cultures.end())
        it = cultures
                 .emplace(languageCode, Culture::Find(languageCode).value_or(Culture::Invariant()))
                 .first;
    return it->second.ToUpper(text);
}

// Portrait cards are wide rows, landscape cards tall columns. The constructor derives its columns
// from this size, but several offsets there are fixed numbers that suit these values.
ui::Vec2 UIDailyGoalElement::Size(bool landscape) {
    return landscape ? ui::Vec2{461.0f, 520.0f} : ui::Vec2{792.0f, 292.0f};
}

std::string UIDailyGoalElement::PlayOperation(int place) {
    return "UIGoalsScreen.PlayGoal" + std::to_string(place);
}

std::string UIDailyGoalElement::CollectOperation(int place) {
    return "UIGoalsScreen.CollectGoal" + std::to_string(place);
}

// The card is added to the parent, which owns it; the element holds pointers into it and must not
// use them after the parent has gone. The texts that depend on a goal stay unset until LoadGoal.
UIDailyGoalElement::UIDailyGoalElement(ui::Element& parent, int place, bool landscape,
                                       const ScreenEnvironment& environment)
    : m_Env(environment), m_Place(place) {
    const ui::Vec2 size = Size(landscape);
    auto& card = parent.Add<ui::Panel>("Goal" + std::to_string(place), PaperSunken, RadiusM);
    m_Root = &card;
    card.Rect().SetSizeDelta(size);

    // Portrait: the texts and the bar on the left, the reward over the button on the right.
    // Landscape: one column, the reward and the button at the bottom.
    const float inner = size.x - 2 * SpaceL;
    // In portrait the side column ends SpaceL from the right edge: 792 - 264 puts its left edge at
    // 528 less SpaceL. In landscape both columns are the same full inner width and the parts are
    // separated by height instead.
    const float textWidth = landscape ? inner : 424.0f;
    const float sideX = landscape ? SpaceL : size.x - SpaceL - 264.0f;
    const float sideWidth = landscape ? inner : 264.0f;

    m_NumberTxt =
        &screens::AddText(card, "Number", CaptionSize, GoldDeep, ui::HorizontalAlign::Left, true);
    PlaceBox(*m_NumberTxt, SpaceL, SpaceM, textWidth, 44.0f);
    m_DescTxt = &screens::AddText(card, "Description", BodySize * 0.9f, Ink,
                                  ui::HorizontalAlign::Left, true);
    m_DescTxt->SetWrap(true);
    PlaceBox(*m_DescTxt, SpaceL, 72.0f, textWidth, landscape ? 130.0f : 124.0f);

    const float barTop = landscape ? 214.0f : 214.0f;
    m_Bar = &card.Add<ui::ProgressBar>("Bar");
    m_Bar->SetColors(Line, Gold);
    m_Bar->SetFillInset(4.0f);
    // The bar gives up 120 of the text column and the count takes the last 108, leaving 12 between
    // them. In portrait the bar is 424 - 120 = 304 wide.
    PlaceBox(*m_Bar, SpaceL, barTop + 8.0f, textWidth - 120.0f, BarHeight);
    m_ProgressionTxt = &screens::AddText(card, "Progression", CaptionSize, InkMuted,
                                         ui::HorizontalAlign::Right, true);
    PlaceBox(*m_ProgressionTxt, SpaceL + textWidth - 108.0f, barTop, 108.0f, 52.0f);

    // The reward: a coin and its amount on a gold chip.
    auto& reward = card.Add<ui::Panel>("Reward", Hex(0xF6EBD3), 32.0f);
    reward.SetOutline(3.0f, Hex(0xEBD6A8));
    PlaceBox(reward, sideX, landscape ? 284.0f : SpaceL - 8.0f, sideWidth, 64.0f);
    m_Reward = &reward;
    ui::Element& coin = goalwidgets::AddCoin(reward, 40.0f);
    coin.Rect().Place({0.0f, 0.5f}, {40.0f, 40.0f}, {SpaceM, 0.0f});
    coin.Rect().SetPivot({0.0f, 0.5f});
    m_CoinsTxt = &screens::AddText(reward, "Coins", CaptionSize, GoldDeep,
                                   ui::HorizontalAlign::Center, true);
    // The coin takes 40 from SpaceM on, so an inset of SpaceM + 44 keeps the amount 4 clear of it.
    m_CoinsTxt->Rect().Stretch({0, 0}, {1, 1}, SpaceM + 44.0f, 0, SpaceS, 0);
    m_CoinsTxt->SetWrap(false);

    // The slot of the play, collect (and a derived element's own) buttons.
    m_ButtonSlot = &card.Add<ui::Element>("Buttons");
    const float buttonHeight = 104.0f;
    // The slot is pinned to the card's bottom margin: its top is at 188 less SpaceL in portrait
    // (292 - 104) and 416 less SpaceL in landscape.
    PlaceBox(*m_ButtonSlot, sideX, size.y - SpaceL - buttonHeight, sideWidth, buttonHeight);
    m_PlayButton = &screens::AddButton(*m_ButtonSlot, "Play", PlayOperation(place), PrimaryButton(),
                                       ButtonSize);
    m_PlayButton->Rect().Stretch({0, 0}, {1, 1});
    screens::SetKeyText(m_PlayButton->Caption(), "SETTINGS_PLAY");
    m_CollectButton = &screens::AddButton(*m_ButtonSlot, "Collect", CollectOperation(place),
                                          goalwidgets::GoldButton(), ButtonSize);
    // Fills the slot exactly as the play button does, so the two overlap until Refresh switches at
    // least one off.
    m_CollectButton->Rect().Stretch({0, 0}, {1, 1});
    screens::SetKeyText(m_CollectButton->Caption(), "COLLECT");

    // Collected: a tick where the reward and the button were.
    auto& done = card.Add<goalwidgets::DoneMark>("Completed");
    const float mark = landscape ? 180.0f : 150.0f;
    // Centred across the side column: in portrait (264 - 150) / 2 = 57 in from its left, and (292
    // - 150) / 2 = 71 from the top. In landscape it covers 312 to 492 of the 520.
    PlaceBox(done, sideX + (sideWidth - mark) * 0.5f, landscape ? 312.0f : (size.y - mark) * 0.5f,
             mark, mark);
    m_Completed = &done;
    done.SetActive(false);
}

UIDailyGoalElement::~UIDailyGoalElement() = default;

// Looks the goal up by the loaded copy's id. The result refers either to the manager's goal or to
// m_Data itself, so copy it if it has to outlast a change of either.
const goals::GoalData& UIDailyGoalElement::Current() const {
    if (m_Env.Goals != nullptr)
        if (const goals::GoalData* held = m_Env.Goals->GetGoal(m_Data.ID())) return *held;
    return m_Data;
}

void UIDailyGoalElement::LoadGoal(const goals::GoalData& data) {
    // Stored first, because the refresh and the description below both read m_Data.
    m_Data = data;
    Refresh();
    SetDescription();
    // Goal number 3 is headed "3."; a special goal shows a fixed word in place of its number.
    screens::SetLiteralText(*m_NumberTxt, data.Special() ? std::string("SPECIAL")
                                                         : std::to_string(data.Number()) + ".");
}

void UIDailyGoalElement::SetDescription() {
    screens::SetLiteralText(
        *m_DescTxt, GoalDescription(m_Data, [](std::string_view key) { return UIText::Get(key); }));
}

// The number is put in before upper-casing, so the finished sentence goes through the language's
// rules as a whole.
std::string UIDailyGoalElement::RewardText() const {
    return UpperInLanguage(
        UIText::Format(UIText::Get("GOAL_REWARD_COINS"), std::to_string(m_Data.Reward())),
        m_Env.View().ConfigData().CurLanguageISO());
}

// Split from Refresh so that an override can reuse it and choose the buttons by its own rules. A
// goal at 3 of 10 reads "3/10".
void UIDailyGoalElement::RefreshCommon() {
    m_Bar->SetValue(m_Data.Progression());
    screens::SetLiteralText(*m_CoinsTxt, RewardText());
    screens::SetLiteralText(*m_ProgressionTxt, std::to_string(m_Data.Current()) + "/" +
                                                   std::to_string(m_Data.Needed()));
}

// Works from the loaded copy and does not ask the manager. Progressing shows the play button,
// Completed the collect button, and Collected swaps bar, reward and buttons for the mark.
void UIDailyGoalElement::Refresh() {
    RefreshCommon();
    const GoalState state = m_Data.State();
    m_Bar->SetActive(state != GoalState::Collected);
    m_Completed->SetActive(state == GoalState::Collected);
    m_PlayButton->SetActive(state == GoalState::Progressing);
    m_CollectButton->SetActive(state == GoalState::Completed);
    m_Reward->SetActive(state != GoalState::Collected);
}

// Either pointer may be null: without a manager no deal starts, yet the pop is still queued. The
// goal is started before the pop is requested.
void UIDailyGoalElement::PlayGoal() {
    if (m_Env.Goals != nullptr) m_Env.Goals->StartGoal(m_Data.ID());
    if (m_Env.Screens != nullptr) m_Env.Screens->QueuePopTo(ScreenIDs::GoalsID, true);
}

void UIDailyGoalElement::CollectGoal() {
    if (m_Env.Goals != nullptr) m_Env.Goals->CollectGoal(m_Data.ID(), true);
    // Collecting changes the manager's goal, not the copy here. Without reading it back, Refresh
    // would still see the old state and keep the collect button. With no manager this assigns
    // m_Data to itself and the card stays as it was.
    m_Data = Current();
    Refresh();
}

}  // namespace quillory::lindrel
