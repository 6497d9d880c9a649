/*
 * Shows one card: it moves the card's object to the place the board's layout callback gives, plays
 * its looks and turns pointer events into board callbacks. The clips write face, brightness, width
 * and glow into fields that Draw reads, so Draw needs no knowledge of the clip playing. Flights,
 * flips and highlights are tasks that wait out their time and then settle the card; a new flight
 * or flip first stops the one before it. m_IsMoving holds from the request of a flight to its
 * landing, its delay included, and pointer events are ignored meanwhile.
 */
#include "core/boardview/CardView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "essentials/scene/SimplePool.h"
#include "game/BoardDimensions.h"

namespace quillory::lindrel {

namespace {

using engine::Vec2;
using engine::Vec3;

// Multiplies the card's colours, so a locked card is drawn at 72% of its normal brightness.
constexpr float kDisabledBrightness = 0.72f;
constexpr float kGlowPeriod = 1.0f;

float Distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// The empty entry at 0 lets the rank serve as the index: 1 gives "A", 11 "J", 13 "K". The upper
// bound must not pass 13, the last entry; a rank outside the range gives an empty text.
const char* RankText(int rank) {
    static constexpr const char* kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                             "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= BoardDimensions::KingRankNumber ? kRanks[rank] : "";
}

bool IsRed(CardSuit suit) {
    return suit == CardSuit::Diamonds || suit == CardSuit::Hearts;
}

}  // namespace

// The three poses set all four drawn fields, the moving clips only some. What a moving clip leaves
// alone keeps its earlier value, so a highlighted card keeps its face and brightness.
CardView::CardView() : Component(UpdateMode::EveryFrame) {
    // The looks are poses held from their first sample; the flip and the glow move over time.
    m_Animation.AddClip({"Card_Hidden", 0.0f, false, [this](float) {
                             m_FaceShown = false;
                             m_Brightness = 1.0f;
                             m_WidthFactor = 1.0f;
                             m_Glow = 0.0f;
                         }});
    m_Animation.AddClip({"Card_Disabled", 0.0f, false, [this](float) {
                             m_FaceShown = true;
                             m_Brightness = kDisabledBrightness;
                             m_WidthFactor = 1.0f;
                             m_Glow = 0.0f;
                         }});
    m_Animation.AddClip({"Card_Idle", 0.0f, false, [this](float) {
                             m_FaceShown = true;
                             m_Brightness = 1.0f;
                             m_WidthFactor = 1.0f;
                             m_Glow = 0.0f;
                         }});
    // Narrows to nothing and widens again, showing the side the card ends on from half-way.
    m_Animation.AddClip({"Card_Flip", FlipSeconds, false, [this](float t) {
                             // At t = 0.05 of 0.2 s, p is 0.25: the width is |cos 45°|, about
                             // 0.71, and the starting side still shows. The clamp keeps a late
                             // sample from narrowing the card again.
                             const float p = std::clamp(t / FlipSeconds, 0.0f, 1.0f);
                             // Read at each sample, so a status set during the turn still decides
                             // the side the card ends on.
                             const bool endsFaceUp = m_Card.Status() != CardStatus::Hidden;
                             // The side changes at p = 0.5, where the width is 0, so the swap
                             // itself is not seen.
                             m_FaceShown = p >= 0.5f ? endsFaceUp : !endsFaceUp;
                             m_WidthFactor = std::abs(std::cos(std::numbers::pi_v<float> * p));
                             m_Brightness = 1.0f;
                         }});
    m_Animation.AddClip({"Card_Highlight", kGlowPeriod, true, [this](float t) {
                             const float phase = t / kGlowPeriod;
                             // Goes 0, 1, 0 over one period, so the loop joins without a jump.
                             m_Glow =
                                 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
                         }});
    // The wand's chosen card: a glow that breathes but never fades, so it is seen at any moment
    // of the wand's animation.
    m_Animation.AddClip({"Card_Chosen", kGlowPeriod, true, [this](float t) {
                             const float phase = t / kGlowPeriod;
                             // Goes 1.0, 0.6, 1.0 over one period.
                             m_Glow =
                                 0.8f + 0.2f * std::cos(2.0f * std::numbers::pi_v<float> * phase);
                         }});
}

// Movable, and a value outside the listed ones, falls through to Idle.
CardView::Look CardView::LookOf(CardStatus status) {
    switch (status) {
        case CardStatus::Hidden:
            return Look::Hidden;
        case CardStatus::Locked:
            return Look::Disabled;
        case CardStatus::Movable:
            break;
    }
    return Look::Idle;
}

void CardView::ShowLook(Look look) {
    switch (look) {
        case Look::Hidden:
            m_Animation.Play("Card_Hidden");
            break;
        case Look::Disabled:
            m_Animation.Play("Card_Disabled");
            break;
        case Look::Idle:
            m_Animation.Play("Card_Idle");
            break;
    }
}

void CardView::Update() {
    if (m_Animation.IsPlaying()) m_Animation.Advance(GetEngine().FrameTime().DeltaTime());
}

// A flight ends at its target without its arrival callback, so nothing waits for a landing that no
// task would deliver.
void CardView::OnDisable() {
    // The engine stops this view's tasks; what they would have finished is settled here.
    if (m_IsMoving) {
        KillTween();
        Object().SetLocalPosition(m_TargetPos);
        m_IsMoving = false;
        m_OnArrival = nullptr;
    }
    m_IsHighlighting = false;
    m_Chosen = false;
    m_HighlightOrder = 0;
}

// Leaves flight, glow and drawing order as they are; the overload taking a Card clears them.
void CardView::Load(int id, int rank, CardSuit suit) {
    m_Card = Card(id, suit, rank);
    m_Loaded = true;
    m_IsDragging = false;
    Object().SetName(m_Card.ToString());
    ShowLook(Look::Hidden);
}

// The tasks are stopped before the card is replaced; one left waiting would later land or restyle
// the new card on behalf of the old.
void CardView::Load(const Card& card) {
    m_MovementHandle.Stop();
    m_HighlightHandle.Stop();
    m_AnimationHandle.Stop();
    KillTween();
    m_Animation.Stop();
    m_OnArrival = nullptr;
    m_IsMoving = false;
    m_IsHighlighting = false;
    m_Chosen = false;
    m_HighlightOrder = 0;
    m_Card = card;
    m_Loaded = true;
    m_SortingOrder = card.Index();
    ShowStatusLook();
}

void CardView::UpdateGraphics(CardImage front, CardImage back) {
    m_Front = std::move(front);
    m_Back = std::move(back);
}

void CardView::SetSortingLayer(int layer) {
    // A higher layer gives a lower depth: layer 150 gives -0.15.
    m_TouchDepth = -static_cast<float>(layer) * ColliderSizeZ;
    m_SortingOrder = layer + m_Card.Index();
}

// SetSortingLayer adds the index once more, so it counts twice in the drawing order. In a column,
// offset 150 and index 3 give layer 153 and order 156. Elsewhere, offset 0, index 4 and pile 2
// give layer 4 - 20 + 50 = 34 and order 38.
void CardView::UpdateLayer(int offset) {
    if (m_Card.GetPileType() == PileType::Tableau)
        SetSortingLayer(offset + m_Card.Index());
    else
        SetSortingLayer(offset + m_Card.Index() - m_Card.PileID() * 10 + 50);
}

// Ends only the tween. The waiting task and m_IsMoving are the caller's to settle, otherwise the
// task would still land the card.
void CardView::KillTween() {
    if (m_MoveTween.IsActive()) m_MoveTween.Kill();
    m_MoveTween = {};
}

void CardView::MoveToPosition(std::function<void()> onComplete, float moveSpeed, float delay) {
    // Without a layout there is no target: a running flight goes on and onComplete is dropped.
    if (!OnGetCardPosition) return;
    // The card's index is one more than its row: index 1 asks for row 0.
    const Vec3 target =
        OnGetCardPosition(m_Card.GetPileType(), m_Card.PileID(), m_Card.Index() - 1);
    const Vec3 from = Object().LocalPosition();
    m_TargetPos = target;
    const float d = Distance(from, target);
    // A distance of 0.5 gives 0.05, raised to 0.1 s; 2 gives 0.2 s; 8 gives 0.8, cut to 0.3 s.
    const float duration = moveSpeed > 0.0f ? moveSpeed : std::clamp(d * 0.1f, 0.1f, 0.3f);
    // A flight cut short by a new one still owes its arrival (a card turning over as it lands):
    // it is paid when the card lands, before the new flight's own.
    std::function<void()> owed = m_IsMoving ? std::move(m_OnArrival) : nullptr;
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    m_OnArrival = nullptr;
    if (d <= 0.01f) {
        // Already there: a flight that was heading elsewhere ends here too.
        m_MovementHandle.Stop();
        KillTween();
        m_IsMoving = false;
        Object().SetLocalPosition(target);
        UpdateLayer(0);
        // Called last, when the flight is fully settled, because the callback may start another
        // flight.
        if (owed) owed();
        return;
    }
    // A flight interrupted again hands on this combined callback as its own debt, so the arrivals
    // of a chain of flights run in the order they were requested.
    if (owed && onComplete)
        m_OnArrival = [owed = std::move(owed), then = std::move(onComplete)] {
            owed();
            then();
        };
    else
        m_OnArrival = owed ? std::move(owed) : std::move(onComplete);
    // The old task must stop before the new flight begins; it would otherwise wake at its own time
    // and land the card at the old target.
    m_MovementHandle.Stop();
    KillTween();
    // Set before the activity check, since FinishFlight does nothing for a card that is not
    // moving.
    m_IsMoving = true;
    if (!IsActiveAndEnabled()) {
        // An inactive view cannot fly: it lands at once.
        FinishFlight();
        return;
    }
    StartTask(m_MovementHandle, Flight(from, target, duration, delay));
}

void CardView::FinishFlight() {
    if (!m_IsMoving) return;
    m_MovementHandle.Stop();
    KillTween();
    Object().SetLocalPosition(m_TargetPos);
    UpdateLayer(0);
    m_IsMoving = false;
    if (auto arrival = std::move(m_OnArrival)) {
        // Emptied before the call, not after it: the callback may start a flight that stores its
        // own arrival here.
        m_OnArrival = nullptr;
        arrival();
    }
}

// The arguments are taken by value because they must outlive the caller while the coroutine is
// suspended.
engine::Task CardView::Flight(Vec3 from, Vec3 to, float duration, float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);
    // Raised only after the delay, so a waiting card keeps its place in the drawing order until it
    // leaves.
    UpdateLayer(MoveLayer);
    // A flight that waited starts from where the card is when it leaves.
    if (delay > 0.0f) from = Object().LocalPosition();
    m_MoveTween =
        Tweens()
            .Vector3(this, from, to, duration, [this](Vec3 p) { Object().SetLocalPosition(p); })
            .SetEase(engine::Ease::OutCubic);
    // This wait, not the end of the tween, decides when the card has landed; the exact target is
    // then set, wherever the tween's last step left the card.
    co_await engine::WaitSeconds(duration);
    KillTween();
    Object().SetLocalPosition(to);
    UpdateLayer(0);
    m_IsMoving = false;
    if (auto arrival = std::move(m_OnArrival)) {
        m_OnArrival = nullptr;
        arrival();
    }
}

// The flight is cancelled even when no layout is set; the card then stays where the flight left
// it.
void CardView::UpdatePosition() {
    m_OnArrival = nullptr;
    m_MovementHandle.Stop();
    KillTween();
    m_IsMoving = false;
    if (!OnGetCardPosition) return;
    m_TargetPos = OnGetCardPosition(m_Card.GetPileType(), m_Card.PileID(), m_Card.Index() - 1);
    Object().SetLocalPosition(m_TargetPos);
    UpdateLayer(0);
}

void CardView::StopAllMovement() {
    // A resting card keeps its position and order, so the drag methods can call this at every step
    // without losing the lifted order.
    if (!m_IsMoving) return;
    m_OnArrival = nullptr;
    m_MovementHandle.Stop();
    KillTween();
    Object().SetLocalPosition(m_TargetPos);
    m_IsMoving = false;
    UpdateLayer(0);
}

void CardView::SetCardStatus(CardStatus status) {
    m_Card.SetStatus(status);
    // During a turn only the status changes: the flip clip reads it as it plays, and FlipTask
    // shows the matching look at the end. Showing the look here would cut the turn short.
    if (!m_AnimationHandle.IsRunning()) ShowStatusLook();
}

// Turns towards the side the status asks for, not simply to the other one. SetCardStatus may come
// just before or during the turn. An inactive view runs no task, so it takes its final look at
// once.
void CardView::Flip() {
    m_AnimationHandle.Stop();
    m_Animation.Play("Card_Flip");
    if (IsActiveAndEnabled())
        StartTask(m_AnimationHandle, FlipTask());
    else
        ShowStatusLook();
}

engine::Task CardView::FlipTask() {
    co_await engine::WaitSeconds(FlipSeconds);
    ShowStatusLook();
}

// A request during a running glow is ignored and does not lengthen it.
void CardView::Highlight() {
    if (m_IsHighlighting || !IsActiveAndEnabled()) return;
    m_IsHighlighting = true;
    m_HighlightOrder = m_SortingOrder + 1;
    m_Animation.Play("Card_Highlight");
    StartTask(m_HighlightHandle, HighlightTask());
}

// Stopping the highlight task keeps its timer from ending this glow, and m_IsHighlighting makes
// Highlight do nothing until EndChosen. With index 5 the card is drawn at 305, its glow at 306 and
// its halo at 304.
void CardView::ShowChosen() {
    m_HighlightHandle.Stop();
    m_IsHighlighting = true;
    m_SortingOrder = m_Card.Index() + LiftLayer;
    m_HighlightOrder = m_SortingOrder + 1;
    m_Chosen = true;
    m_Animation.Play("Card_Chosen");
}

void CardView::EndChosen() {
    m_Chosen = false;
    m_IsHighlighting = false;
    m_HighlightOrder = 0;
    // Cleared by hand because the flip clip does not write the glow; it would otherwise stay lit
    // through the turn.
    m_Glow = 0.0f;
    // A card turning over as it lands shows its look when the turn ends.
    if (!IsFlipping()) ShowStatusLook();
}

engine::Task CardView::HighlightTask() {
    co_await engine::WaitSeconds(HighlightSeconds);
    ShowLook(m_Card.Status() == CardStatus::Hidden ? Look::Hidden : Look::Idle);
    // Zero means no order of its own: Draw then puts a glow just above the card.
    m_HighlightOrder = 0;
    m_IsHighlighting = false;
}

void CardView::SetTransformPosition(Vec3 position) {
    // Must come first: a running tween would overwrite the position at its next step.
    StopAllMovement();
    if (!m_IsDragging) m_SortingOrder = m_Card.Index();
    Object().SetLocalPosition(position);
}

void CardView::MoveTransformPosition(Vec3 offset) {
    StopAllMovement();
    // Set after StopAllMovement, which puts the order back to the resting layer when it ends a
    // flight. The offset then counts from that flight's target.
    m_SortingOrder = m_Card.Index() + LiftLayer;
    Object().SetLocalPosition(Object().LocalPosition() + offset);
}

Vec3 CardView::GetTransformPosition() const {
    return Object().LocalPosition();
}

// The callbacks go before the view returns to the pool, so a pooled view holds nothing captured
// for the board.
void CardView::Release() {
    OnGetCardPosition = nullptr;
    OnCardClicked = nullptr;
    OnCardEndDrag = nullptr;
    OnCardBeginDrag = nullptr;
    OnCardDrag = nullptr;
    OnStockClicked = nullptr;
    brackenkit::essentials::SimplePool::Despawn(Object());
}

std::string CardView::ToString() const {
    return m_Loaded ? m_Card.ToString() : "Empty_Card";
}

void CardView::OnPointerTap() {
    if (m_IsDragging || m_IsMoving) return;
    // A tap during a turn completes the turn at once and still counts as a tap.
    if (m_AnimationHandle.IsRunning()) {
        m_AnimationHandle.Stop();
        ShowStatusLook();
    }
    // Comes before the setting and the face-down check, so the stock answers taps regardless of
    // both.
    if (m_Card.GetPileType() == PileType::Stock) {
        if (OnStockClicked) OnStockClicked();
        return;
    }
    const bool tapToMove = !TapToMoveSetting || TapToMoveSetting();
    if (tapToMove && m_Card.Status() != CardStatus::Hidden && OnCardClicked) OnCardClicked(*this);
}

void CardView::OnPointerDragStart(Vec2 world) {
    if (m_IsMoving) return;
    // Stored before the callback, which receives only the view and can read the pointer through
    // PointerWorld.
    m_PointerWorld = world;
    m_IsDragging = true;
    if (OnCardBeginDrag) OnCardBeginDrag(*this);
}

void CardView::OnPointerDrag(Vec2 world) {
    if (m_IsMoving) return;
    m_PointerWorld = world;
    m_IsDragging = true;
    if (OnCardDrag) OnCardDrag(*this);
}

void CardView::OnPointerDragEnd(Vec2 world) {
    if (!m_IsDragging || m_IsMoving) return;
    m_PointerWorld = world;
    // Cleared before the callback, so a handler that calls SetTransformPosition also gets the
    // drawing order reset.
    m_IsDragging = false;
    if (OnCardEndDrag) OnCardEndDrag(*this);
}

// Shadow, body and text share one order, so they are added from back to front; the halo lies one
// below, the glow above.
void CardView::Draw(engine::DrawList& list, Vec2 size, const CardFallbackStyle& style,
                    const CardDecor& decor) const {
    const Vec3 p = Object().LocalPosition();
    const Vec3 s = Object().LocalScale();
    const Vec2 centre{p.x, p.y};
    const Vec2 drawn{size.x * s.x * m_WidthFactor, size.y * s.y};
    // In the middle of a turn the card is edge-on and nothing is drawn, its shadow and glow
    // included.
    if (drawn.x <= 0.0005f) return;
    const float b = m_Brightness;
    const int order = m_SortingOrder;
    const CardImage& image = m_FaceShown ? m_Front : m_Back;
    // The wand's chosen card: a gold halo that fades outwards, under the card and over the
    // cards around it.
    if (m_Chosen && m_Glow > 0.0f) {
        for (int layer = 0; layer < 3; ++layer) {
            // For a height of 1 the three layers are 0.06, 0.13 and 0.20 larger than the card,
            // with alphas 0.55, 0.40 and 0.25 before the glow scales them.
            const float grow = drawn.y * (0.06f + 0.07f * static_cast<float>(layer));
            const float alpha = (0.55f - 0.15f * static_cast<float>(layer)) * m_Glow;
            list.Add(order - 1, engine::RectDraw{{centre, {drawn.x + grow, drawn.y + grow}},
                                                 drawn.y * 0.06f + grow / 2.0f,
                                                 {1.0f, 0.8f, 0.25f, alpha}});
        }
    }
    // A soft shadow down and to the right lifts the card off the one below it.
    const Vec2 shadowAt{centre.x + drawn.y * 0.02f, centre.y - drawn.y * 0.03f};
    if (decor.Shadow)
        list.Add(order, engine::SpriteDraw{.texture = decor.Shadow,
                                           .position = shadowAt,
                                           .size = {size.x * 1.08f, size.y * 1.06f},
                                           .scale = {s.x * m_WidthFactor, s.y}});
    else
        list.Add(order, engine::RectDraw{{shadowAt, drawn}, drawn.y * 0.06f, {0, 0, 0, 0.22f}});
    if (image.Texture) {
        list.Add(order, engine::SpriteDraw{.texture = image.Texture,
                                           .position = centre,
                                           .size = size,
                                           .scale = {s.x * m_WidthFactor, s.y},
                                           .tint = {b, b, b, 1.0f}});
    } else {
        // A card of shapes: a thin dark edge, then the face or back inside it.
        const float corner = drawn.y * 0.06f;
        list.Add(order,
                 engine::RectDraw{{centre, drawn}, corner, {0.18f * b, 0.2f * b, 0.22f * b, 1}});
        // Leaves an edge of 0.009 on each side. A turning card can be narrower than both edges
        // together, hence the floor of 0.
        const Vec2 inner{std::max(0.0f, drawn.x - 0.018f), drawn.y - 0.018f};
        if (m_FaceShown) {
            list.Add(order,
                     engine::RectDraw{
                         {centre, inner}, corner * 0.9f, {0.99f * b, 0.98f * b, 0.95f * b, 1}});
            // The text is sized by the card's height and does not narrow with it, so it is left
            // out between about 30% and 70% of a turn.
            if (style.Font && m_WidthFactor > 0.6f) {
                const engine::Color ink = IsRed(m_Card.Suit())
                                              ? engine::Color{0.8f * b, 0.1f * b, 0.12f * b, 1}
                                              : engine::Color{0.1f * b, 0.1f * b, 0.12f * b, 1};
                const float h = drawn.y;
                const float left = centre.x - drawn.x / 2.0f + drawn.x * 0.07f;
                const float indexY = centre.y + h / 2.0f - h * 0.13f;
                const std::string rank = RankText(m_Card.RankNumber());
                // The mask keeps the index between 0 and 3.
                const char* suit = Card::SuitsSymbol[static_cast<int>(m_Card.Suit()) & 3];
                list.Add(
                    order,
                    engine::TextDraw{
                        style.Font, rank, {left, indexY}, h * 0.22f, ink, engine::TextAlign::Left});
                list.Add(order,
                         engine::TextDraw{style.Font,
                                          suit,
                                          {centre.x + drawn.x / 2.0f - drawn.x * 0.07f, indexY},
                                          h * 0.19f,
                                          ink,
                                          engine::TextAlign::Right});
                list.Add(order, engine::TextDraw{style.Font,
                                                 suit,
                                                 {centre.x, centre.y - h * 0.12f},
                                                 h * 0.42f,
                                                 ink,
                                                 engine::TextAlign::Center});
            }
        } else {
            list.Add(order,
                     engine::RectDraw{
                         {centre, inner}, corner * 0.9f, {0.12f * b, 0.3f * b, 0.62f * b, 1}});
            const Vec2 panel{inner.x * 0.8f, inner.y * 0.86f};
            list.Add(order,
                     engine::RectDraw{
                         {centre, panel}, corner * 0.6f, {0.2f * b, 0.42f * b, 0.78f * b, 1}});
            const Vec2 core{panel.x * 0.45f, panel.y * 0.4f};
            list.Add(order,
                     engine::RectDraw{
                         {centre, core}, core.x * 0.5f, {0.12f * b, 0.3f * b, 0.62f * b, 1}});
        }
    }
    if (m_Glow > 0.0f) {
        // Highlight and ShowChosen fix the glow's order when they start; without one it follows
        // the card.
        const int glowOrder = m_HighlightOrder > 0 ? m_HighlightOrder : order + 1;
        if (decor.Highlight) {
            list.Add(glowOrder, engine::SpriteDraw{.texture = decor.Highlight,
                                                   .position = centre,
                                                   .size = {size.x * 1.16f, size.y * 1.12f},
                                                   .scale = {s.x * m_WidthFactor, s.y},
                                                   .alpha = m_Glow});
        } else {
            list.Add(glowOrder,
                     engine::RectDraw{
                         {centre, drawn}, drawn.y * 0.06f, {1.0f, 0.86f, 0.25f, 0.45f * m_Glow}});
        }
    }
}

}  // namespace quillory::lindrel
