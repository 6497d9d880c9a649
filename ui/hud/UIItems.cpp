/*
 * Runs the two counters as one coroutine task each, inside one shared animated group. The
 * constructor builds the chips, Awake puts the group in its hidden state, and ShowCoins and
 * ShowWand both go through Show, which restarts that counter's Count task. Count drives the whole
 * display: it reveals the group, colours and tweens the number, then settles on the final value
 * and switches the chip off. The counters share only the group's Hidden flag and their placement,
 * which ArrangeRoots works out from the active chips.
 */
#include "ui/hud/UIItems.h"

#include <cmath>
#include <string>

#include "core/store/IStoreMedia.h"
#include "engine/core/Tween.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/UiStyle.h"
#include "ui/hud/HudWidgets.h"

namespace quillory::lindrel::ui {

UIItems::UIItems(IStoreMedia* media)
    : m_Media(media), m_Canvas(std::make_shared<Canvas>(SortOrder)) {
    m_Canvas->Root().SetBlocksPointer(false);
    // Under the top bar, in the middle: where the eye goes when the balance changes.
    AnimatedGroup& group = m_Canvas->Root().Add<AnimatedGroup>(
        "Items", ShowHideMotion{ShowHidePreset::SlideDown, 0.25f, 0.2f, 1.0f, 40.0f});
    group.Rect().Place({0.5f, 1.0f}, {560.0f, 104.0f}, {0.0f, -150.0f});
    group.SetBlocksPointer(false);
    m_Animator = &group;

    hud::CounterChip coins =
        hud::MakeCounterChip(group, "Coins", HudGlyph::Coin, style::Gold, 270.0f, 96.0f);
    coins.chip->Rect().Place({0.0f, 0.5f}, {270.0f, 96.0f});
    coins.chip->SetColor(style::Hex(0x0B1A15, 0.80f));
    m_Coins.root = coins.chip;
    m_Coins.text = coins.text;
    m_Coins.sound = "coins";

    hud::CounterChip wands =
        hud::MakeCounterChip(group, "Wands", HudGlyph::Wand, style::Gold, 270.0f, 96.0f);
    wands.chip->Rect().Place({1.0f, 0.5f}, {270.0f, 96.0f});
    wands.chip->SetColor(style::Hex(0x0B1A15, 0.80f));
    m_Wands.root = wands.chip;
    m_Wands.text = wands.text;
    m_Wands.sound = "wand_used";
    m_Wands.soundWhenSpent = false;
    m_Wands.holdSeconds = WandExtraSeconds;
}

// The tasks work on this object's labels and chips, so they are stopped before the members are
// destroyed.
UIItems::~UIItems() {
    m_Coins.handle.Stop();
    m_Wands.handle.Stop();
}

void UIItems::Awake() {
    SceneSingleton::Awake();
    m_Animator->StartHidden();
    m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, true);
    m_Coins.root->SetActive(false);
    m_Wands.root->SetActive(false);
}

bool UIItems::Hidden() const {
    return m_Animator->Controller().GetBool(AnimatedGroup::HiddenId);
}
const std::string& UIItems::CoinsText() const {
    return m_Coins.text->Text();
}
const std::string& UIItems::WandsText() const {
    return m_Wands.text->Text();
}
engine::Color UIItems::CoinsColor() const {
    return m_Coins.text->Color();
}
engine::Color UIItems::WandsColor() const {
    return m_Wands.text->Color();
}
bool UIItems::CoinsRootActive() const {
    return m_Coins.root->ActiveSelf();
}
bool UIItems::WandRootActive() const {
    return m_Wands.root->ActiveSelf();
}

// Reads the chips' active flags, so it has to run after each SetActive on a chip. The group is 560
// wide and each chip 270, which leaves 20 between them when both show.
void UIItems::ArrangeRoots() {
    const bool both = m_Coins.root->ActiveSelf() && m_Wands.root->ActiveSelf();
    m_Coins.root->Rect().Place({both ? 0.0f : 0.5f, 0.5f}, m_Coins.root->Rect().SizeDelta());
    m_Wands.root->Rect().Place({both ? 1.0f : 0.5f, 0.5f}, m_Wands.root->Rect().SizeDelta());
}

void UIItems::ShowCoins(int startVal, int endVal, float duration) {
    Show(m_Coins, startVal, endVal, duration);
}

void UIItems::ShowWand(int startVal, int endVal, float duration) {
    Show(m_Wands, startVal, endVal, duration);
}

void UIItems::Show(Counter& counter, int startVal, int endVal, float duration) {
    counter.root->SetActive(true);
    ArrangeRoots();
    // The number's tween is separate from the task, so it is killed here; left alone, it would go
    // on writing the old count's numbers into the label.
    Tweens().KillOwner(&counter.tweens);
    const Counter& other = &counter == &m_Coins ? m_Wands : m_Coins;
    counter.handle.Start(*this, Count(counter, other, startVal, endVal, duration));
}

void UIItems::PlaySound(const char* key) const {
    if (m_Media != nullptr) m_Media->PlayAudioClip(key);
}

// With a duration of 1 second, coins take 0.5 + 0.3 + 1 + 0.2 = 2 seconds, and wands 2.5 because
// of their extra hold.
engine::Task UIItems::Count(Counter& counter, const Counter& other, int startVal, int endVal,
                            float duration) {
    Label* text = counter.text;
    text->SetText(std::to_string(startVal));
    text->SetColor(NormalColor);
    m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, false);
    co_await engine::WaitSeconds(AppearSeconds);
    // Equal values count as earning for the colour, but a wand count without a change stays
    // silent.
    text->SetColor(endVal < startVal ? SpendColor : EarnColor);
    co_await engine::WaitSeconds(ColourSeconds);
    if (counter.soundWhenSpent || endVal > startVal) PlaySound(counter.sound);
    Tweens().Float(
        &counter.tweens, static_cast<float>(startVal), static_cast<float>(endVal), duration,
        [text](float v) { text->SetText(std::to_string(static_cast<int>(std::lround(v)))); });
    co_await engine::WaitSeconds(duration + counter.holdSeconds);
    Tweens().KillOwner(&counter.tweens);
    text->SetColor(NormalColor);
    // Written from the integer, because a float tween can't hold every total above 16,777,216
    // exactly.
    text->SetText(std::to_string(endVal));
    if (!other.handle.IsRunning()) m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, true);
    // The chip stays active for this pause, so it doesn't vanish at the moment the group is told
    // to hide.
    co_await engine::WaitSeconds(RestSeconds);
    counter.root->SetActive(false);
    ArrangeRoots();
}

}  // namespace quillory::lindrel::ui
