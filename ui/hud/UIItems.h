#pragma once

#include <memory>
#include <string>

#include "effects/win/ICoinCounter.h"
#include "engine/core/Color.h"
#include "engine/core/Task.h"
#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {
class IStoreMedia;
}

namespace quillory::lindrel::ui {

class AnimatedGroup;
class Canvas;
class Element;
class Label;

// The coin and wand counters that appear under the top bar and count from the balance before
// a change to the balance after it, wherever the player earns or spends (theme purchases,
// rewards, the victory screen, collected goals). Lives in the game scene.
class UIItems final : public brackenkit::essentials::SceneSingleton<UIItems>, public ICoinCounter {
public:
    static constexpr int SortOrder = 300;
    // Pauses of the counting, seconds.
    static constexpr float AppearSeconds = 0.5f;
    static constexpr float ColourSeconds = 0.3f;
    static constexpr float WandExtraSeconds = 0.5f;
    static constexpr float RestSeconds = 0.2f;

    // `media` (null: silent) plays the counters' sounds; not owned.
    explicit UIItems(IStoreMedia* media = nullptr);
    ~UIItems() override;

    // Shows the coin counter at `startVal` and counts it to `endVal` over `duration` seconds,
    // replacing a coin count in progress (the display then ends on the newer `endVal`).
    void ShowCoins(int startVal, int endVal, float duration);
    // The same for the wand counter.
    void ShowWand(int startVal, int endVal, float duration);

    // ICoinCounter: the same count, for a caller that holds only the interface.
    void AnimateCoins(int from, int to, float seconds) override { ShowCoins(from, to, seconds); }

    bool IsCountingCoins() const { return m_Coins.handle.IsRunning(); }
    bool IsCountingWands() const { return m_Wands.handle.IsRunning(); }
    // The "Hidden" parameter of the counters' animation controller.
    bool Hidden() const;
    const std::string& CoinsText() const;
    const std::string& WandsText() const;
    engine::Color CoinsColor() const;
    engine::Color WandsColor() const;
    bool CoinsRootActive() const;
    bool WandRootActive() const;

    static constexpr engine::Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color EarnColor{0.56f, 0.93f, 0.66f, 1.0f};
    static constexpr engine::Color SpendColor{1.0f, 0.61f, 0.52f, 1.0f};

    const std::shared_ptr<Canvas>& CanvasPtr() const { return m_Canvas; }

protected:
    bool PersistOnLoad() const override { return false; }
    void Awake() override;

private:
    // One counter: its chip, its text, the count running on it and what sets it apart.
    struct Counter {
        Element* root = nullptr;
        Label* text = nullptr;
        engine::TaskHandle handle;
        // The owner of the counter's tween, so that replacing one count leaves the other's
        // running.
        int tweens = 0;
        // Played as the number starts to move; for a counter not `soundWhenSpent`, only
        // when it counts up.
        const char* sound = "";
        bool soundWhenSpent = true;
        // Held on the final number before the colour returns.
        float holdSeconds = 0.0f;
    };

    void Show(Counter& counter, int startVal, int endVal, float duration);
    // `other` keeps the counters up while it still counts.
    engine::Task Count(Counter& counter, const Counter& other, int startVal, int endVal,
                       float duration);
    void PlaySound(const char* key) const;
    // Centres the counter showing, or sets both side by side.
    void ArrangeRoots();

    IStoreMedia* m_Media;
    std::shared_ptr<Canvas> m_Canvas;
    AnimatedGroup* m_Animator = nullptr;
    Counter m_Coins;
    Counter m_Wands;
};

}  // namespace quillory::lindrel::ui
