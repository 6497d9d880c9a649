#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector.h"
#include "engine/sdl/DrawList.h"
#include "game/Card.h"

namespace quillory::lindrel {

// An image of a theme or of the board: its asset name (empty: no image) and the texture made
// from it (none in a headless run, or when the asset is missing).
struct CardImage {
    std::string Asset;
    engine::TextureId Texture{};

    bool Empty() const { return Asset.empty(); }
};

// How a card is drawn when its images have no texture (headless runs, a window without the
// theme bundle): a face of shapes with the rank and suit in the font, when one is given.
struct CardFallbackStyle {
    engine::FontId Font{};
};

// The board's own images every card draws with (none: drawn with shapes).
struct CardDecor {
    engine::TextureId Highlight{};
    engine::TextureId Shadow{};
};

// One card on screen: draws its card (face, back, highlight), flies it to the place the board's
// layout gives it, plays its small animations ("Card_Hidden", "Card_Disabled", "Card_Idle",
// "Card_Flip", "Card_Highlight"), and turns pointer events into calls on the board through its
// six callbacks. Positions are world units, times seconds.
class CardView : public engine::Component {
public:
    static constexpr int MoveLayer = 150;
    // The layer of a card lifted above everything on the board, flights and the hint's ghost
    // cards included: a dragged run, the wand's chosen card.
    static constexpr int LiftLayer = 300;
    static constexpr float ColliderSizeZ = 0.001f;
    static constexpr float FlipSeconds = 0.2f;
    static constexpr float HighlightSeconds = 2.0f;

    // The looks of the card's statuses, as the clips show them.
    enum class Look { Hidden, Disabled, Idle };

    CardView();

    // Set by the board.
    std::function<engine::Vec3(PileType, int pileID, int row)> OnGetCardPosition;
    std::function<void(CardView&)> OnCardClicked;
    std::function<void(CardView&)> OnCardEndDrag;
    std::function<void(CardView&)> OnCardBeginDrag;
    std::function<void(CardView&)> OnCardDrag;
    std::function<void()> OnStockClicked;
    // Whether taps move cards (the player's setting); on when not set.
    std::function<bool()> TapToMoveSetting;

    // A new card: face down, not dragged, named after the card, showing the Hidden look.
    void Load(int id, int rank, CardSuit suit);
    // Replaces the card (undo, a continued game): stops flight, highlight and animation, takes
    // the card's index as drawing order and shows its status's look.
    void Load(const Card& card);
    // Takes the board's copy of the card without touching flights or looks (pile and index
    // follow the board as moves happen).
    void SetCard(const Card& card) { m_Card = card; }
    void UpdateGraphics(CardImage front, CardImage back);

    // Drawing order layer + index; a higher layer is also hit first by touches.
    void SetSortingLayer(int layer);
    // SetSortingLayer(offset + index) in a column, offset + index - pile id × 10 + 50 elsewhere.
    void UpdateLayer(int offset);
    // Sets the drawing order directly (a foundation card's order on arrival).
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Flies the card to its place over `moveSpeed` seconds (<= 0: 0.1 per world unit, between
    // 0.1 and 0.3 s) after `delay` seconds. A card already within 0.01 of its place is put there
    // at once and `onComplete` is not called.
    void MoveToPosition(std::function<void()> onComplete = nullptr, float moveSpeed = 0.0f,
                        float delay = 0.0f);
    // Stops a flight and puts the card at its place at once.
    void UpdatePosition();
    // Ends a running flight at its target (order back to the resting layer), without its
    // completion.
    void StopAllMovement();
    // Lands a running flight at once, with its completion (scripted input does not wait for
    // the animations).
    void FinishFlight();

    void SetCardStatus(CardStatus status);
    // Turns the card over (0.2 s), then shows its status's look.
    void Flip();
    // A glow for 2 s, then the Movable look (the Hidden look for a face-down card).
    void Highlight();
    // The wand's choice: the card, wherever it lies, is lifted above the board and glows until
    // EndChosen (its landing).
    void ShowChosen();
    void EndChosen();

    // Used while dragging; both stop a flight first. The second lifts the card to LiftLayer.
    void SetTransformPosition(engine::Vec3 position);
    void MoveTransformPosition(engine::Vec3 offset);
    engine::Vec3 GetTransformPosition() const;

    // Clears the callbacks and returns the view to the pool.
    void Release();
    // The card's text, or "Empty_Card" before a card was loaded.
    std::string ToString() const;

    // Pointer events, with the pointer's world position.
    void OnPointerTap();
    void OnPointerDragStart(engine::Vec2 world);
    void OnPointerDrag(engine::Vec2 world);
    void OnPointerDragEnd(engine::Vec2 world);
    engine::Vec2 PointerWorld() const { return m_PointerWorld; }

    // Draws the card at its place: `size` is the card's world size before its scale.
    void Draw(engine::DrawList& list, engine::Vec2 size, const CardFallbackStyle& style,
              const CardDecor& decor) const;

    const Card& GetCard() const { return m_Card; }
    bool Loaded() const { return m_Loaded; }
    bool IsDragging() const { return m_IsDragging; }
    void SetDragging(bool dragging) { m_IsDragging = dragging; }
    bool IsHighlighting() const { return m_IsHighlighting; }
    bool IsChosen() const { return m_Chosen; }
    bool IsMoving() const { return m_IsMoving; }
    bool IsFlipping() const { return m_AnimationHandle.IsRunning(); }
    engine::Vec3 TargetPos() const { return m_TargetPos; }
    int SortingOrder() const { return m_SortingOrder; }
    float TouchDepth() const { return m_TouchDepth; }
    const CardImage& Front() const { return m_Front; }
    const CardImage& Back() const { return m_Back; }
    // What the card shows now: its face (else its back), how bright, how wide (a flip narrows
    // it) and how strongly it glows.
    bool FaceShown() const { return m_FaceShown; }
    float Brightness() const { return m_Brightness; }
    float WidthFactor() const { return m_WidthFactor; }
    float Glow() const { return m_Glow; }
    const std::string& CurrentClip() const { return m_Animation.CurrentClip(); }
    static Look LookOf(CardStatus status);

protected:
    void Update() override;
    // Only a playing clip (a flip) moves the card between frames.
    double UpdateDueIn() const override { return m_Animation.IsPlaying() ? 0.0 : NoUpdateDue; }
    void OnDisable() override;

private:
    void ShowLook(Look look);
    void ShowStatusLook() { ShowLook(LookOf(m_Card.Status())); }
    engine::Task Flight(engine::Vec3 from, engine::Vec3 to, float duration, float delay);
    engine::Task FlipTask();
    engine::Task HighlightTask();
    void KillTween();

    Card m_Card;
    bool m_Loaded = false;
    bool m_IsDragging = false;
    bool m_IsHighlighting = false;
    CardImage m_Front;
    CardImage m_Back;
    engine::ClipPlayer m_Animation;
    engine::TaskHandle m_MovementHandle;
    engine::TaskHandle m_HighlightHandle;
    engine::TaskHandle m_AnimationHandle;
    engine::Vec3 m_TargetPos{};
    bool m_IsMoving = false;
    engine::TweenRef m_MoveTween;
    // What the running flight does when it lands.
    std::function<void()> m_OnArrival;

    int m_SortingOrder = 0;
    int m_HighlightOrder = 0;
    float m_TouchDepth = 0.0f;
    engine::Vec2 m_PointerWorld{};
    bool m_FaceShown = false;
    float m_Brightness = 1.0f;
    float m_WidthFactor = 1.0f;
    float m_Glow = 0.0f;
    // Shown as the wand's choice (ShowChosen until EndChosen).
    bool m_Chosen = false;
};

}  // namespace quillory::lindrel
