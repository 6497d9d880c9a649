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
    m_CoinsRoot = coins.chip;
    m_CoinsTxt = coins.text;

    hud::CounterChip wands =
        hud::MakeCounterChip(group, "Wands", HudGlyph::Wand, style::Gold, 270.0f, 96.0f);
    wands.chip->Rect().Place({1.0f, 0.5f}, {270.0f, 96.0f});
    wands.chip->SetColor(style::Hex(0x0B1A15, 0.80f));
    m_WandRoot = wands.chip;
    m_WandsTxt = wands.text;
}

UIItems::~UIItems() {
    m_CoinsHandle.Stop();
    m_WandHandle.Stop();
}

void UIItems::Awake() {
    SceneSingleton::Awake();
    m_Animator->StartHidden();
    m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, true);
    m_CoinsRoot->SetActive(false);
    m_WandRoot->SetActive(false);
}

bool UIItems::Hidden() const {
    return m_Animator->Controller().GetBool(AnimatedGroup::HiddenId);
}
const std::string& UIItems::CoinsText() const {
    return m_CoinsTxt->Text();
}
const std::string& UIItems::WandsText() const {
    return m_WandsTxt->Text();
}
engine::Color UIItems::CoinsColor() const {
    return m_CoinsTxt->Color();
}
engine::Color UIItems::WandsColor() const {
    return m_WandsTxt->Color();
}
bool UIItems::CoinsRootActive() const {
    return m_CoinsRoot->ActiveSelf();
}
bool UIItems::WandRootActive() const {
    return m_WandRoot->ActiveSelf();
}

void UIItems::ArrangeRoots() {
    const bool both = m_CoinsRoot->ActiveSelf() && m_WandRoot->ActiveSelf();
    m_CoinsRoot->Rect().Place({both ? 0.0f : 0.5f, 0.5f}, m_CoinsRoot->Rect().SizeDelta());
    m_WandRoot->Rect().Place({both ? 1.0f : 0.5f, 0.5f}, m_WandRoot->Rect().SizeDelta());
}

void UIItems::ShowCoins(int startVal, int endVal, float duration) {
    m_CoinsRoot->SetActive(true);
    ArrangeRoots();
    Tweens().KillOwner(&m_CoinsTweens);
    m_CoinsHandle.Start(*this, CountCoins(startVal, endVal, duration));
}

void UIItems::ShowWand(int startVal, int endVal, float duration) {
    m_WandRoot->SetActive(true);
    ArrangeRoots();
    Tweens().KillOwner(&m_WandTweens);
    m_WandHandle.Start(*this, CountWands(startVal, endVal, duration));
}

void UIItems::PlaySound(const char* key) const {
    if (m_Media != nullptr) m_Media->PlayAudioClip(key);
}

engine::Task UIItems::CountCoins(int startVal, int endVal, float duration) {
    m_CoinsTxt->SetText(std::to_string(startVal));
    m_CoinsTxt->SetColor(NormalColor);
    m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, false);
    co_await engine::WaitSeconds(AppearSeconds);
    m_CoinsTxt->SetColor(endVal < startVal ? SpendColor : EarnColor);
    co_await engine::WaitSeconds(ColourSeconds);
    PlaySound("coins");
    Tweens().Float(
        &m_CoinsTweens, static_cast<float>(startVal), static_cast<float>(endVal), duration,
        [this](float v) { m_CoinsTxt->SetText(std::to_string(static_cast<int>(std::lround(v)))); });
    co_await engine::WaitSeconds(duration);
    Tweens().KillOwner(&m_CoinsTweens);
    m_CoinsTxt->SetColor(NormalColor);
    m_CoinsTxt->SetText(std::to_string(endVal));
    if (!m_WandHandle.IsRunning()) m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, true);
    co_await engine::WaitSeconds(RestSeconds);
    m_CoinsRoot->SetActive(false);
    ArrangeRoots();
}

engine::Task UIItems::CountWands(int startVal, int endVal, float duration) {
    m_WandsTxt->SetText(std::to_string(startVal));
    m_WandsTxt->SetColor(NormalColor);
    m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, false);
    co_await engine::WaitSeconds(AppearSeconds);
    m_WandsTxt->SetColor(endVal < startVal ? SpendColor : EarnColor);
    co_await engine::WaitSeconds(ColourSeconds);
    if (endVal > startVal) PlaySound("wand_used");
    Tweens().Float(
        &m_WandTweens, static_cast<float>(startVal), static_cast<float>(endVal), duration,
        [this](float v) { m_WandsTxt->SetText(std::to_string(static_cast<int>(std::lround(v)))); });
    co_await engine::WaitSeconds(duration + WandExtraSeconds);
    Tweens().KillOwner(&m_WandTweens);
    m_WandsTxt->SetColor(NormalColor);
    m_WandsTxt->SetText(std::to_string(endVal));
    if (!m_CoinsHandle.IsRunning()) m_Animator->Controller().SetBool(AnimatedGroup::HiddenId, true);
    co_await engine::WaitSeconds(RestSeconds);
    m_WandRoot->SetActive(false);
    ArrangeRoots();
}

}  // namespace quillory::lindrel::ui
