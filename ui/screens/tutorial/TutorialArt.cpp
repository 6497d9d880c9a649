/*
 * Draws the pictures of a tutorial and the parts they are made of: cards, arrows, tap marks,
 * chevrons and sparkles. A picture builder first calls Frame, which adds a 792 × 560 element
 * scaled to the size given, then places parts in it by picture points counted from the top-left
 * corner. The builders that use cards append them to the Picture's list, and a card shows neither
 * an image nor an index until Apply has been run on it with a CardArt. Where no theme image can be
 * had, the cards fall back to panels and text. The filled shapes and strokes all end in
 * FillPolygon, which turns element points into world points.
 */
#include "ui/screens/tutorial/TutorialArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "core/records/ConfigData.h"
#include "core/themes/ThemeLoader.h"
#include "essentials/log/Log.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/layer/UiStyle.h"
#include "ui/hud/HudIcon.h"
#include "ui/screens/ScreenLayout.h"
#include "ui/screens/ScreenWidgets.h"

namespace quillory::lindrel::tutorial {

using namespace ui::style;
using screens::PlaceBox;

namespace {

// The themes the board shows before the player picks any.
constexpr const char* kDefaultFront = "ft_6";
constexpr const char* kDefaultBack = "bc_25";

// The index and back colours serve cards drawn of shapes; a card with a theme image shows neither.
// The shadow stays under both kinds.
constexpr engine::Color kRed = Hex(0xC0392B);
constexpr engine::Color kBlack = Hex(0x1F2A30);
constexpr engine::Color kBackFace = Hex(0x2F5E8C);
constexpr engine::Color kArrowEdge = Hex(0x0B1A15, 0.55f);
constexpr ui::Shadow kCardShadow{{0.0f, -3.0f}, 6.0f, Hex(0x0B1A15, 0.30f)};

// Gives the suit's symbol as UTF-8 bytes, so the font in use must hold it. The switch has no
// default, which lets a compiler warn about a suit left out; the last return covers a value
// outside the enumeration.
const char* SuitGlyph(CardSuit suit) {
    switch (suit) {
        case CardSuit::Diamonds:
            return "\xE2\x99\xA6";
        case CardSuit::Hearts:
            return "\xE2\x99\xA5";
        case CardSuit::Spades:
            return "\xE2\x99\xA0";
        case CardSuit::Clubs:
            return "\xE2\x99\xA3";
    }
    return "";
}

// Ranks count from zero here and in the builders: 0 is the Ace, 9 the "10" and 12 the King. The
// range is checked before the cast, so a negative rank gives "?" and not a huge index.
std::string RankText(int rank0) {
    static const std::array<const char*, 13> ranks{"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    return rank0 >= 0 && rank0 < 13 ? ranks[static_cast<std::size_t>(rank0)] : "?";
}

bool IsRed(CardSuit suit) {
    return suit == CardSuit::Diamonds || suit == CardSuit::Hearts;
}

// A picture point (from the top-left corner) in the element's own space.
ui::Vec2 OwnPoint(const ui::RectTransform& rect, ui::Vec2 p) {
    // Picture points grow downwards while the element's space grows upwards, hence the
    // subtraction: {0, 0} becomes the upper left corner, {own.x, own.y + own.height}.
    const ui::Rect own = rect.OwnRect();
    return {own.x + p.x, own.y + own.height - p.y};
}

// A filled convex polygon given in the element's own space.
void FillPolygon(ui::DrawContext& context, const ui::RectTransform& rect,
                 const std::vector<ui::Vec2>& ownPoints, engine::Color color) {
    // Fewer than three points enclose no area, and front() below needs at least one point.
    if (ownPoints.size() < 3) return;
    const ui::Affine2& world = rect.LocalToWorld();
    // The fan spreads from the first point, and the other points are stored relative to it. An
    // outline that is not convex still fills properly if its first point sees the whole edge,
    // which is why Sparkle and FillCircle start with their centre and close the rim themselves.
    engine::FanDraw fan;
    fan.position = world.Apply(ownPoints.front());
    fan.points.reserve(ownPoints.size());
    for (const ui::Vec2& p : ownPoints) fan.points.push_back(world.Apply(p) - fan.position);
    fan.color = ui::WithAlpha(color, context.alpha);
    context.Add(std::move(fan));
}

// Passes the centre and then segments + 1 rim points; the last repeats the first, as the fan would
// otherwise lack its closing slice. With 32 segments that makes 34 points.
void FillCircle(ui::DrawContext& context, const ui::RectTransform& rect, ui::Vec2 centre,
                float radius, engine::Color color, int segments = 32) {
    std::vector<ui::Vec2> points{centre};
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillPolygon(context, rect, points, color);
}

// A zero vector stays zero instead of dividing by zero, so coinciding points in a polyline or an
// arrow of no length put no NaN into the geometry.
ui::Vec2 Normalized(ui::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? ui::Vec2{v.x / length, v.y / length} : ui::Vec2{0.0f, 0.0f};
}

// A thick polyline: one quad per piece, mitred at the joints so that neighbours share their
// edge and no crack shows on a curve.
void StrokePolyline(ui::DrawContext& context, const ui::RectTransform& rect,
                    const std::vector<ui::Vec2>& points, float thickness, engine::Color color) {
    if (points.size() < 2) return;
    const float half = thickness * 0.5f;
    // One sideways offset per point, shared by the quads on both sides of it. It points along the
    // average of the two directions turned by a quarter, and its length stays at half the
    // thickness. The stroke therefore thins at a sharp joint, to about 0.71 of its thickness at a
    // right angle, while the small turns of a sampled curve hardly show it.
    std::vector<ui::Vec2> normals(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The end points have one neighbour: the first takes the direction of the first piece, the
        // last that of the piece before it.
        const ui::Vec2 before = i > 0 ? points[i] - points[i - 1] : points[1] - points[0];
        const ui::Vec2 after = i + 1 < points.size() ? points[i + 1] - points[i] : before;
        const ui::Vec2 d = Normalized(Normalized(before) + Normalized(after));
        normals[i] = {-d.y * half, d.x * half};
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        FillPolygon(context, rect,
                    {points[i] + normals[i], points[i + 1] + normals[i + 1],
                     points[i + 1] - normals[i + 1], points[i] - normals[i]},
                    color);
}

// Creates the card, gives it its box and appends it to out.cards, which is not emptied here. The
// card belongs to the parent element, so the pointer in the list is good only while that element
// lives. The card is sized at once because Apply reads its height.
TutorialCard& AddCard(ui::Element& parent, Picture& out, CardSuit suit, int rank0, bool faceUp,
                      float x, float top, float height) {
    auto& card = parent.Add<TutorialCard>(suit, rank0, faceUp);
    PlaceBox(card, x, top, CardWidth(height), height);
    out.cards.push_back(&card);
    return card;
}

// A column as the board shows it: `backs` face-down cards, then the face-up ones.
float AddColumn(ui::Element& parent, Picture& out, float x, float top, float height, int backs,
                float backStep, const std::vector<std::pair<CardSuit, int>>& faces,
                float faceStep) {
    float y = top;
    // The face-down cards get a placeholder suit and rank, which do not show. Cards added later
    // lie over earlier ones, so a column must be built from its top down.
    for (int i = 0; i < backs; ++i, y += backStep)
        AddCard(parent, out, CardSuit::Spades, 0, false, x, y, height);
    for (const auto& [suit, rank0] : faces) {
        AddCard(parent, out, suit, rank0, true, x, y, height);
        y += faceStep;
    }
    // The lower edge of the last face-up card: y has gone one faceStep past that card's top, so
    // the step is taken back. This needs at least one face in the list.
    return y - faceStep + height;
}

// The outline of a place for cards on the table (an empty foundation slot).
void AddSlot(ui::Element& parent, float x, float top, float height) {
    // The outline stands 6 units outside the card's box on each side, so it remains visible around
    // a card placed at the same x and top.
    auto& slot = parent.Add<ui::Panel>("Slot", Hex(0xFFFFFF, 0.10f), height * 0.06f);
    slot.SetOutline(3.0f, Hex(0xFFFFFF, 0.35f));
    PlaceBox(slot, x - 6.0f, top - 6.0f, CardWidth(height) + 12.0f, height + 12.0f);
}

// A finished run lying on the foundation: its King on top of the edges of the cards under it.
void AddFinishedRun(ui::Element& parent, Picture& out, CardSuit suit, float x, float top,
                    float height) {
    // The lowest card goes first: layers 3, 2 and 1 are the 10, Jack and Queen (ranks 9, 10 and
    // 11), shifted 9, 6 and 3 units right and up. The King then covers them all but for those
    // edges. A run adds four cards to out.cards.
    for (int layer = 3; layer >= 1; --layer)
        AddCard(parent, out, suit, 12 - layer, true, x + 3.0f * layer, top - 3.0f * layer, height);
    AddCard(parent, out, suit, 12, true, x, top, height);
}

// The gold light behind the cards a page talks about.
void AddGlow(ui::Element& parent, float x, float top, float width, float height) {
    // Must be added before the cards it lights, or it would cover them; 7 units of it show around
    // the given box.
    auto& glow = parent.Add<ui::Panel>("Glow", Gold, 14.0f);
    PlaceBox(glow, x - 7.0f, top - 7.0f, width + 14.0f, height + 14.0f);
    glow.SetBlocksPointer(false);
}

// A small gold sparkle: a four-pointed star.
class Sparkle final : public ui::Element {
public:
    Sparkle() : Element("Sparkle") { SetBlocksPointer(false); }
    void Draw(ui::DrawContext& context) const override {
        // Four long points at distance r alternate with four waist points at 0.28 r along both
        // axes. In a box of 34, r is 17 and the waist points lie 4.76 from the centre line. The
        // centre leads the list and the top point is repeated, so the fan fills the hollow outline
        // and closes it.
        const ui::Rect own = Rect().OwnRect();
        const ui::Vec2 c = own.Center();
        const float r = std::min(own.width, own.height) * 0.5f;
        const float w = r * 0.28f;
        FillPolygon(context, Rect(),
                    {c,
                     {c.x, c.y + r},
                     {c.x + w, c.y + w},
                     {c.x + r, c.y},
                     {c.x + w, c.y - w},
                     {c.x, c.y - r},
                     {c.x - w, c.y - w},
                     {c.x - r, c.y},
                     {c.x - w, c.y + w},
                     {c.x, c.y + r}},
                    Hex(0xF6D27A));
    }
};

void AddSparkle(ui::Element& parent, float cx, float cy, float size) {
    auto& sparkle = parent.Add<Sparkle>();
    PlaceBox(sparkle, cx - size * 0.5f, cy - size * 0.5f, size, size);
}

// Stretched over the whole parent, so that `from` and `to` can be given in the parent's own
// picture points.
TutorialArrow& AddArrow(ui::Element& parent, ui::Vec2 from, ui::Vec2 to, float bend) {
    auto& arrow = parent.Add<TutorialArrow>(from, to, bend);
    arrow.Rect().Stretch({0, 0}, {1, 1});
    return arrow;
}

}  // namespace

// Card art.

CardArt CardArt::Current(const ConfigData* config) {
    // Without a shared bundle there is nothing to load from, and the empty art makes the cards
    // draw themselves of shapes. With one, the player's themes are used, and a missing config or
    // an empty theme name keeps the default for that side.
    if (brackenkit::essentials::BundleTextures::Shared() == nullptr) return {};
    std::string front = kDefaultFront;
    std::string back = kDefaultBack;
    if (config != nullptr) {
        if (!config->CurFrontCardTheme().empty()) front = config->CurFrontCardTheme();
        if (!config->CurBackCardTheme().empty()) back = config->CurBackCardTheme();
    }
    // Both themes are loaded in one expression: if either throws, neither is kept, so a picture
    // does not mix theme faces with drawn backs.
    try {
        return CardArt(LoadFrontCardTheme(front), LoadBackCardTheme(back));
    } catch (const std::exception& error) {
        // No themes bundle: the pictures draw their cards of shapes.
        brackenkit::essentials::LogWarning(std::string("[UITutorialScreen] ") + error.what());
        return {};
    }
}

// An empty name stands for "no image", be it for want of a front theme or because the theme lacks
// this card; TutorialCard::Apply then draws the card of shapes.
std::string CardArt::Face(CardSuit suit, int rank0) const {
    if (!m_Front) return {};
    return m_Front->GetCardSprite(suit, rank0).value_or(std::string());
}

std::string CardArt::Back() const {
    return m_Back ? m_Back->Back : std::string();
}

// Cards.

TutorialCard::TutorialCard(CardSuit suit, int rank0, bool faceUp)
    : Element("Card"), m_Suit(suit), m_Rank0(rank0), m_FaceUp(faceUp) {
    // The children are added from back to front: glow, body, image, index. The negative margins of
    // the glow let it stick out 7 units around the card.
    SetBlocksPointer(false);
    m_Glow = &Add<ui::Panel>("Glow", Gold, 14.0f);
    m_Glow->Rect().Stretch({0, 0}, {1, 1}, -7.0f, -7.0f, -7.0f, -7.0f);
    m_Glow->SetActive(false);
    m_Body = &Add<ui::Panel>("Body", faceUp ? Paper : kBackFace, 8.0f);
    m_Body->Rect().Stretch({0, 0}, {1, 1});
    m_Body->SetShadow(kCardShadow);
    m_Body->SetOutline(2.0f, faceUp ? Line : Hex(0xFFFFFF, 0.6f));
    m_Art = &Add<ui::Image>("Art");
    m_Art->Rect().Stretch({0, 0}, {1, 1});
    m_Art->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    m_Art->SetActive(false);
    m_Index = &screens::AddText(*this, "Index", 30.0f, IsRed(suit) ? kRed : kBlack,
                                ui::HorizontalAlign::Center, true);
    m_Index->Rect().Stretch({0, 0.45f}, {1, 1}, 2.0f, 0.0f, 2.0f, 4.0f);
    m_Index->SetWrap(false);
    m_Index->SetText(RankText(rank0) + SuitGlyph(suit));
    // Shown once Apply finds no image for the card: until then the face stays plain.
    m_Index->SetActive(false);
}

// Chooses between the theme's image and the drawn card, and can be run again with other art, since
// it sets each part's state both ways. The card must have its size by then, because the index font
// follows its height.
void TutorialCard::Apply(const CardArt& art) {
    m_Asset = m_FaceUp ? art.Face(m_Suit, m_Rank0) : art.Back();
    bool shown = false;
    if (!m_Asset.empty()) {
        m_Art->SetSpriteAtSizeShown(std::string(ThemesBundle), m_Asset);
        shown = static_cast<bool>(m_Art->Texture());
    }
    // A name whose texture did not load is dropped, so m_Asset is non-empty after this only while
    // the image is really shown.
    if (!shown) m_Asset.clear();
    m_Art->SetActive(shown);
    // Under the theme's image only the body's shadow is wanted: its corners are the image's.
    m_Body->SetColor(shown ? engine::Color{0, 0, 0, 0} : (m_FaceUp ? Paper : kBackFace));
    m_Body->SetOutline(shown ? 0.0f : 2.0f, m_FaceUp ? Line : Hex(0xFFFFFF, 0.6f));
    m_Index->SetActive(m_FaceUp && !shown);
    // Two sizes for every card, so that few faces of the font are made.
    const float size = Rect().SizeDelta().y >= 140.0f ? 36.0f : 24.0f;
    // Cards at least 140 high get 36, lower ones 24: the 96-high columns of the stock picture take
    // the small size, its 150-high packets the large one.
    m_Index->SetFontSize(size);
    m_Index->SetMinFontSize(size * MinFitShare);
}

void TutorialCard::SetHighlighted(bool on) {
    m_Glow->SetActive(on);
}

// Arrows and marks.

TutorialArrow::TutorialArrow(ui::Vec2 from, ui::Vec2 to, float bend, float thickness)
    : Element("Arrow"), m_From(from), m_To(to), m_Bend(bend), m_Thickness(thickness) {
    SetBlocksPointer(false);
}

// The shaft is a quadratic curve whose middle control point lies m_Bend to the left of the way
// from start to end. The curve itself bows out by half of that: a bend of 70 gives 35 at the
// middle. A negative bend bows to the right.
void TutorialArrow::Draw(ui::DrawContext& context) const {
    const ui::Vec2 p0 = OwnPoint(Rect(), m_From);
    const ui::Vec2 p2 = OwnPoint(Rect(), m_To);
    const ui::Vec2 d = p2 - p0;
    const ui::Vec2 left = Normalized({-d.y, d.x});
    const ui::Vec2 p1 = (p0 + p2) * 0.5f + left * m_Bend;
    const float headLength = m_Thickness * 2.6f;
    const float headHalf = m_Thickness * 1.5f;

    constexpr int kSamples = 28;
    std::vector<ui::Vec2> curve;
    curve.reserve(kSamples + 1);
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const float u = 1.0f - t;
        curve.push_back(p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t));
    }
    // The shaft stops where the head begins.
    std::vector<ui::Vec2> shaft;
    // Keeps the samples up to the first one nearer to the tip than the head's length. The head
    // then starts at the last kept sample, so it can be slightly longer than headLength but leaves
    // no gap.
    for (const ui::Vec2& p : curve) {
        const ui::Vec2 rest = p2 - p;
        if (std::sqrt(rest.x * rest.x + rest.y * rest.y) < headLength) break;
        shaft.push_back(p);
    }
    // An arrow shorter than its head keeps no sample; the start point is put back because front()
    // and back() below need one.
    if (shaft.empty()) shaft.push_back(p0);
    const ui::Vec2 base = shaft.back();
    const ui::Vec2 along = Normalized(p2 - base);
    const ui::Vec2 across{-along.y, along.x};

    // Draws the whole arrow once, widened by `grow` on every side and shifted by `offset`.
    auto draw = [&](float grow, engine::Color color, ui::Vec2 offset) {
        std::vector<ui::Vec2> moved;
        moved.reserve(shaft.size() + 1);
        for (const ui::Vec2& p : shaft) moved.push_back(p + offset);
        // Runs the shaft a little way under the head, which hides the seam between them, and gives
        // the stroke its second point when the shaft has just one.
        moved.push_back(base + along * (grow + 2.0f) + offset);
        StrokePolyline(context, Rect(), moved, m_Thickness + 2.0f * grow, color);
        FillCircle(context, Rect(), shaft.front() + offset, m_Thickness * 0.5f + grow, color, 16);
        FillPolygon(context, Rect(),
                    {base - along * grow + across * (headHalf + grow) + offset,
                     p2 + along * (grow * 1.6f) + offset,
                     base - along * grow - across * (headHalf + grow) + offset},
                    color);
    };
    // The dark edge goes first, 3 units wider and 3 lower, so that the gold arrow on top leaves a
    // rim with more of it below.
    draw(3.0f, kArrowEdge, {0.0f, -3.0f});
    draw(0.0f, Gold, {0.0f, 0.0f});
}

void TapMark::Draw(ui::DrawContext& context) const {
    const ui::Rect own = Rect().OwnRect();
    const ui::Vec2 c = own.Center();
    const float r = std::min(own.width, own.height) * 0.5f;
    // Painted from the outside in, as each disc covers part of those before it. In a box of 100
    // the radii are 50 and 35 for the halos, 20 for the shadow and the white disc, and 11 for the
    // gold centre.
    FillCircle(context, Rect(), c, r, Hex(0xFFFFFF, 0.18f));
    FillCircle(context, Rect(), c, r * 0.7f, Hex(0xFFFFFF, 0.30f));
    FillCircle(context, Rect(), c + ui::Vec2{0.0f, -3.0f}, r * 0.4f, Hex(0x0B1A15, 0.35f));
    FillCircle(context, Rect(), c, r * 0.4f, Hex(0xFFFFFF));
    FillCircle(context, Rect(), c, r * 0.22f, Gold);
}

Chevron::Chevron(bool pointsRight, engine::Color color)
    : Element(pointsRight ? "Next" : "Previous"), m_Right(pointsRight), m_Color(color) {
    SetBlocksPointer(false);
}

void Chevron::Draw(ui::DrawContext& context) const {
    const ui::Rect own = Rect().OwnRect();
    const ui::Vec2 c = own.Center();
    const float h = std::min(own.width, own.height) * 0.5f;
    // A right-to-left layout swaps the page buttons' places, and so where they point.
    const bool right = m_Right != Rect().Mirrored();
    // The sign flips the shape about its centre. In a box of 60, h is 30, so the line of the mark
    // spans 18 across and 36 up and down, with a thickness of 9.6.
    const float s = right ? 1.0f : -1.0f;
    const ui::Vec2 top{c.x - s * h * 0.3f, c.y + h * 0.6f};
    const ui::Vec2 tip{c.x + s * h * 0.3f, c.y};
    const ui::Vec2 bottom{c.x - s * h * 0.3f, c.y - h * 0.6f};
    const float thickness = h * 0.32f;
    // Under a group that is not interactable the chevron greys out with its button's caption.
    const engine::Color color = InteractableInHierarchy() ? m_Color : DisabledInk;
    // Two separate strokes keep the full thickness up to the tip, where one bent polyline would
    // narrow. The discs round off the ends and fill the notch the two strokes leave there.
    StrokePolyline(context, Rect(), {top, tip}, thickness, color);
    StrokePolyline(context, Rect(), {tip, bottom}, thickness, color);
    for (const ui::Vec2& p : {top, tip, bottom})
        FillCircle(context, Rect(), p, thickness * 0.5f, color, 12);
}

// Pictures. Every picture is drawn up for the size the windows give it (792 × 560) and
// centred in another size.

namespace {

constexpr ui::Vec2 kDrawnSize{792.0f, 560.0f};

// Every builder calls this first and places its parts in the element returned, which is also
// recorded as out.root.
ui::Element& Frame(ui::Element& picture, ui::Vec2 size, Picture& out) {
    auto& frame = picture.Add<ui::Element>("Art");
    frame.Rect().Place({0.5f, 0.5f}, kDrawnSize);
    // The smaller ratio makes the picture fit both ways without distortion: a size of 396 × 560
    // gives 0.5, so the art takes 396 × 280 in the middle.
    const float scale = std::min(size.x / kDrawnSize.x, size.y / kDrawnSize.y);
    frame.Rect().SetLocalScale({scale, scale});
    frame.SetBlocksPointer(false);
    // A picture means the same read from either side: it keeps its drawn placement in a
    // right-to-left layout.
    frame.Rect().SetMirrorable(false);
    out.root = &frame;
    return frame;
}

}  // namespace

void BuildGoalPicture(ui::Element& picture, ui::Vec2 size, Picture& out) {
    ui::Element& frame = Frame(picture, size, out);
    // A column holding the full run, King down to Ace, lit as one.
    const float height = 150.0f;
    const float x = 96.0f, top = 34.0f, backStep = 14.0f, faceStep = 26.0f;
    // The light starts at the King, below the two backs, at 34 + 28 = 62, and is 12 steps and one
    // card high: 312 + 150 = 462. It ends at 524, where the Ace ends. A change to the column's
    // steps or backs must be made here too.
    AddGlow(frame, x, top + 2 * backStep, CardWidth(height), 12 * faceStep + height);
    std::vector<std::pair<CardSuit, int>> run;
    for (int rank0 = 12; rank0 >= 0; --rank0) run.emplace_back(CardSuit::Spades, rank0);
    AddColumn(frame, out, x, top, height, 2, backStep, run, faceStep);

    // The foundation, where the run goes.
    const float slotHeight = 210.0f;
    const float slotX = 560.0f, slotTop = 176.0f;
    AddSlot(frame, slotX, slotTop, slotHeight);
    AddFinishedRun(frame, out, CardSuit::Spades, slotX, slotTop, slotHeight);
    AddArrow(frame, {236.0f, 236.0f}, {540.0f, 266.0f}, 70.0f);
    AddSparkle(frame, slotX + CardWidth(slotHeight) + 20.0f, slotTop - 6.0f, 34.0f);
    AddSparkle(frame, slotX - 24.0f, slotTop + slotHeight + 8.0f, 24.0f);
}

// The glow is worked out from the same steps as the first column: it starts under three backs at
// 154 and ends at 446, the lower edge of the 7. Ranks count from zero, so hearts 8, 7, 6 in the
// code are the 9, 8 and 7.
void BuildMovePicture(ui::Element& picture, ui::Vec2 size, Picture& out) {
    ui::Element& frame = Frame(picture, size, out);
    const float height = 200.0f;
    const float width = CardWidth(height);
    const float top = 100.0f, backStep = 18.0f, faceStep = 46.0f;
    // The run of one suit, 9 8 7 of hearts, moves from the first column as one...
    AddGlow(frame, 50.0f, top + 3 * backStep, width, 2 * faceStep + height);
    AddColumn(frame, out, 50.0f, top, height, 3, backStep,
              {{CardSuit::Hearts, 8}, {CardSuit::Hearts, 7}, {CardSuit::Hearts, 6}}, faceStep);
    // ... onto the ten of another suit in the second one.
    AddColumn(frame, out, 330.0f, top, height, 2, backStep, {{CardSuit::Clubs, 9}}, faceStep);
    // A third column, for the table's sake.
    AddColumn(frame, out, 600.0f, top, height, 4, backStep, {{CardSuit::Diamonds, 3}}, faceStep);
    // Starts just right of the moving run and ends 16 units under the ten, whose lower edge is at
    // 100 + 36 + 200 = 336.
    AddArrow(frame, {50.0f + width + 10.0f, top + 3 * backStep + 2 * faceStep + 70.0f},
             {330.0f + width * 0.5f, top + 2 * backStep + height + 16.0f}, 70.0f);
}

void BuildStockPicture(ui::Element& picture, ui::Vec2 size, Picture& out) {
    ui::Element& frame = Frame(picture, size, out);
    const float height = 96.0f;
    const float width = CardWidth(height);
    const float margin = 30.0f;
    // What the ten cards and both margins leave is shared among the nine gaps, so the last column
    // ends 30 units from the right edge.
    const float gap = (kDrawnSize.x - 2 * margin - 10 * width) / 9.0f;
    // Ten columns, each with a new card dealt onto it.
    const std::array<std::pair<CardSuit, int>, 10> before{{{CardSuit::Spades, 4},
                                                           {CardSuit::Hearts, 11},
                                                           {CardSuit::Clubs, 0},
                                                           {CardSuit::Diamonds, 7},
                                                           {CardSuit::Spades, 9},
                                                           {CardSuit::Hearts, 2},
                                                           {CardSuit::Clubs, 12},
                                                           {CardSuit::Diamonds, 5},
                                                           {CardSuit::Spades, 1},
                                                           {CardSuit::Hearts, 8}}};
    const std::array<std::pair<CardSuit, int>, 10> dealt{{{CardSuit::Hearts, 3},
                                                          {CardSuit::Clubs, 10},
                                                          {CardSuit::Diamonds, 6},
                                                          {CardSuit::Spades, 6},
                                                          {CardSuit::Clubs, 8},
                                                          {CardSuit::Diamonds, 1},
                                                          {CardSuit::Spades, 11},
                                                          {CardSuit::Hearts, 4},
                                                          {CardSuit::Clubs, 0},
                                                          {CardSuit::Diamonds, 9}}};
    for (std::size_t i = 0; i < 10; ++i) {
        const float x = margin + static_cast<float>(i) * (width + gap);
        AddColumn(frame, out, x, 56.0f, height, 2 + static_cast<int>(i % 3), 10.0f, {before[i]},
                  0.0f);
        // Repeats the start of the column's face-up card, 10 units for each of its 2 to 4 backs,
        // and goes 30 further so that card still shows above the new one. For i = 4 there are
        // three backs: the old card is at 86, the new one at 116.
        const float top = 56.0f + 10.0f * static_cast<float>(2 + i % 3) + 30.0f;
        AddCard(frame, out, dealt[i].first, dealt[i].second, true, x, top, height)
            .SetHighlighted(true);
    }

    // The stock: the packets still to deal, and the finger on them.
    const float stockHeight = 150.0f;
    const float stockX = 560.0f, stockTop = 340.0f;
    for (int packet = 0; packet < 4; ++packet)
        AddCard(frame, out, CardSuit::Spades, 0, false, stockX + 26.0f * packet, stockTop,
                stockHeight);
    // Centred on the last packet, which lies 3 × 26 = 78 to the right of the first; with another
    // number of packets the 78 has to change. Added after the packets so that it lies over them.
    auto& tap = frame.Add<TapMark>();
    PlaceBox(tap, stockX + 78.0f + CardWidth(stockHeight) * 0.5f - 50.0f,
             stockTop + stockHeight * 0.5f - 50.0f, 100.0f, 100.0f);
    AddArrow(frame, {540.0f, 400.0f}, {330.0f, 250.0f}, -50.0f);
}

void BuildHelpPicture(ui::Element& picture, ui::Vec2 size, Picture& out, const char* hintKey,
                      const char* undoKey, const char* wandKey) {
    ui::Element& frame = Frame(picture, size, out);
    struct Tool {
        const char* name;
        ui::HudGlyph glyph;
        const char* key;
        bool action;
    };
    // The order gives the columns, and the sparkles at the end are placed for the wand in the
    // third. The action flag swaps its colours and adds the gold outline.
    const Tool tools[] = {{"Hint", ui::HudGlyph::Hint, hintKey, false},
                          {"Undo", ui::HudGlyph::Undo, undoKey, false},
                          {"Wand", ui::HudGlyph::Wand, wandKey, true}};
    const float column = kDrawnSize.x / 3.0f;
    const float disc = 180.0f;
    for (int i = 0; i < 3; ++i) {
        const Tool& tool = tools[i];
        auto& holder = frame.Add<ui::Element>(tool.name);
        PlaceBox(holder, column * static_cast<float>(i), 0.0f, column, kDrawnSize.y);
        const engine::Color face = tool.action ? Accent : Paper;
        const engine::Color ink = tool.action ? OnAccent : FeltDeep;
        auto& round = holder.Add<ui::Panel>("Disc", face, disc * 0.5f);
        // With the pivot at the top centre the offset tells where the upper edge lies: the disc
        // takes 150 to 330 from the top, and the caption starts at 364, 34 below it.
        round.Rect().Place({0.5f, 1.0f}, {disc, disc}, {0.0f, -150.0f});
        round.Rect().SetPivot({0.5f, 1.0f});
        round.SetShadow(ButtonShadow);
        if (tool.action) round.SetOutline(4.0f, Gold);
        auto& icon = round.Add<ui::HudIcon>("Icon", tool.glyph, ink, face);
        icon.Rect().Stretch({0, 0}, {1, 1}, disc * 0.24f, disc * 0.24f, disc * 0.24f, disc * 0.24f);
        auto& caption = screens::AddText(holder, "Caption", BodySize, OnAccent,
                                         ui::HorizontalAlign::Center, true);
        caption.Rect().Place({0.5f, 1.0f}, {column - SpaceM, 110.0f}, {0.0f, -364.0f});
        caption.Rect().SetPivot({0.5f, 1.0f});
        caption.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Top);
        screens::SetKeyText(caption, tool.key);
    }
    // The third column is centred at 2.5 × 264 = 660, and the disc's centre is at 240 down. The
    // sparkles, at {732, 154} and {574, 334}, lie outside its radius of 90.
    AddSparkle(frame, 2.0f * column + column * 0.5f + 72.0f, 154.0f, 36.0f);
    AddSparkle(frame, 2.0f * column + column * 0.5f - 86.0f, 334.0f, 24.0f);
}

void BuildWinPicture(ui::Element& picture, ui::Vec2 size, Picture& out) {
    ui::Element& frame = Frame(picture, size, out);
    const float height = 168.0f;
    const float width = CardWidth(height);
    const float gap = 40.0f;
    // Four cards and the three gaps between them, centred in the frame by `left`.
    const float rowWidth = 4 * width + 3 * gap;
    const float left = (kDrawnSize.x - rowWidth) * 0.5f;
    const CardSuit suits[] = {CardSuit::Spades, CardSuit::Hearts, CardSuit::Clubs,
                              CardSuit::Diamonds};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            const float x = left + static_cast<float>(i) * (width + gap);
            // The rows start at 64 and 64 + 224 = 288, so the second ends at 456.
            const float top = 64.0f + static_cast<float>(row) * (height + 56.0f);
            AddSlot(frame, x, top, height);
            // Shifting the suits by the row keeps equal suits from standing one above the other:
            // spades, hearts, clubs, diamonds, then hearts, clubs, diamonds, spades.
            AddFinishedRun(frame, out, suits[(i + row) % 4], x, top, height);
        }
    AddSparkle(frame, left - 34.0f, 70.0f, 40.0f);
    AddSparkle(frame, left + rowWidth + 30.0f, 120.0f, 30.0f);
    AddSparkle(frame, left + rowWidth + 20.0f, 470.0f, 44.0f);
    AddSparkle(frame, left - 24.0f, 420.0f, 26.0f);
}

}  // namespace quillory::lindrel::tutorial
