/*
 * Draws the win overlay straight from a clip's phase and time, with no animation state stepped
 * here. Attach replaces the intro, idle and exit clips of both sets with samplers that write into
 * a shared FanState; Draw later reads that state and works out the cards, stars and confetti
 * afresh. Index 0 is portrait and 1 is landscape wherever the sets, fans and mascot drawers are
 * paired. MakeLayout is the one source of positions, so Draw and Tap agree on the button as long
 * as both get the same screen size.
 */
#include "effects/win/WinAnimationDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/art/MascotRig.h"
#include "effects/win/WinAnimationRenderer.h"
#include "engine/core/SceneObject.h"
#include "essentials/textures/BundleTextures.h"

namespace quillory::lindrel {

using engine::CenteredRect;
using engine::Color;
using engine::Vec2;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3.0f - 2.0f * v);
}
// Runs from exactly 0 to exactly 1 but overshoots on the way, peaking near 1.1 at v = 0.58.
// Callers must accept values above 1.
float EaseOutBack(float v) {
    v = Clamp01(v);
    const float u = v - 1.0f;
    return 1.0f + 2.7f * u * u * u + 1.7f * u * u;
}
// Starts slowly and speeds up: half the time covers an eighth of the way.
float EaseIn(float v) {
    v = Clamp01(v);
    return v * v * v;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// Positive degrees turn counter-clockwise with y up, so an upward vector leans to the left.
Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}
// A small repeatable pseudo-random value in 0..1 for sparkle and confetti placement.
float Scatter(int i, int salt) {
    // The result depends on `i` and `salt` alone, so a particle keeps its traits from frame to
    // frame without being stored. Give each trait its own salt, or two of them will move in step.
    // The unsigned arithmetic wraps by design.
    std::uint32_t x =
        static_cast<std::uint32_t>(i) * 747796405u + static_cast<std::uint32_t>(salt) * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    // Dividing the low 16 bits by 65535 makes both 0 and 1 possible results.
    return static_cast<float>(x & 0xffffu) / 65535.0f;
}

// Drawing orders above the overlay's base, back to front.
enum Layer : int {
    kBackdrop = 0,
    kRays = 1,
    kGlow = 2,
    // Orders 3 to 11 are free below the sparkles, room for nine cards; a tenth would share the
    // sparkles' order.
    kCards = 3,  // one order per card
    kSparkles = 12,
    kMascot = WinAnimationDrawer::kMascotOrder,
    // AddBar takes this order and the next two, for the trough, the fill and its highlight.
    kBar = WinAnimationDrawer::kMascotOrderEnd,
    kConfetti = 19,
    kTexts = 46,
    // AddButton also uses the order after this one, for the arrow.
    kButton = 50,
};

const Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
const Color kInk{0.09f, 0.05f, 0.12f, 1.0f};

// Where everything sits on one screen, in pixels (y up); `s` scales the reference sizes of a
// 1080 × 1920 portrait or 1920 × 1080 landscape screen.
struct Layout {
    float s = 1.0f;
    Vec2 fanHub;
    float fanRadius = 0.0f;
    Vec2 cardSize;
    Vec2 mascotFeet;
    float mascotHeight = 0.0f;
    Vec2 levelText;
    float levelHeight = 0.0f;
    CenteredRect bar;
    Vec2 messageText;
    float messageHeight = 0.0f;
    Vec2 skipText;
    CenteredRect button;
};

// Positions are mostly fractions of the screen while sizes scale by `s`, taken from the tighter
// axis so that nothing outgrows it. A 1080 × 2400 portrait screen has s = min(1, 1.25) = 1: the
// figures keep their reference size and the extra height becomes space between them.
Layout MakeLayout(bool portrait, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Layout l;
    if (portrait) {
        l.s = std::min(w / 1080.0f, h / 1920.0f);
        l.fanRadius = 520.0f * l.s;
        // The hub lies one radius below the spot meant for the middle card. At 1080 × 1920 that
        // card is centred at y = 1267 and the hub is at 747.
        l.fanHub = {w * 0.5f, h * 0.66f - l.fanRadius};
        l.mascotFeet = {w * 0.5f, h * 0.315f};
        l.mascotHeight = 500.0f * l.s;
        l.levelText = {w * 0.5f, h * 0.875f};
        l.bar = {{w * 0.5f, h * 0.27f}, {720.0f * l.s, 58.0f * l.s}};
        l.messageText = {w * 0.5f, h * 0.27f - 90.0f * l.s};
        l.button = {{w * 0.5f, h * 0.12f}, {400.0f * l.s, 124.0f * l.s}};
        l.skipText = {w * 0.5f, h * 0.045f};
    } else {
        l.s = std::min(w / 1920.0f, h / 1080.0f);
        l.fanRadius = 470.0f * l.s;
        // Landscape uses two columns: the fan and the skip text at 34% of the width, the mascot,
        // level, bar, message and button at 74%.
        l.fanHub = {w * 0.34f, h * 0.56f - l.fanRadius};
        l.mascotFeet = {w * 0.74f, h * 0.345f};
        l.mascotHeight = 420.0f * l.s;
        l.levelText = {w * 0.74f, h * 0.885f};
        l.bar = {{w * 0.74f, h * 0.27f}, {600.0f * l.s, 52.0f * l.s}};
        l.messageText = {w * 0.74f, h * 0.27f - 76.0f * l.s};
        l.button = {{w * 0.74f, h * 0.1f}, {360.0f * l.s, 112.0f * l.s}};
        l.skipText = {w * 0.34f, h * 0.06f};
    }
    l.cardSize = Vec2{230.0f, 322.0f} * l.s;
    l.levelHeight = 104.0f * l.s;
    l.messageHeight = 44.0f * l.s;
    return l;
}

// The fan's resting slot of card `i`: its centre and turn.
struct CardPlace {
    Vec2 center;
    float rotation = 0.0f;
    // Squeezes the card's width alone, to fake a turn about its upright axis; `scale` sizes both
    // axes.
    float scaleX = 1.0f;
    float scale = 1.0f;
    float alpha = 1.0f;
    bool faceUp = true;
};

constexpr float kFanSpread = 11.0f;  // degrees between neighbours

// Card 0 gets the largest positive angle and so stands leftmost; the angles are balanced about the
// middle. Seven cards would run from 33 to -33 degrees. The same angle places the card on the arc
// and turns it, and `sway` shifts the whole fan.
CardPlace Slot(const Layout& l, int i, float sway) {
    const float angle = kFanSpread * (static_cast<float>(WinAnimationDrawer::kFanCards - 1) * 0.5f -
                                      static_cast<float>(i)) +
                        sway;
    return {l.fanHub + Rotate({0.0f, l.fanRadius}, angle), angle};
}

// Depends on nothing but the arguments, so any moment of a clip can be drawn without the ones
// before it.
CardPlace PlaceCard(const Layout& l, const WinAnimationDrawer::FanState& fan, int i, int width) {
    using Phase = WinAnimationDrawer::FanPhase;
    const float t = fan.seconds;
    switch (fan.phase) {
        case Phase::Intro: {
            // The cards fly out of a stack at the fan's foot one after another, turning face up
            // on the way.
            const float local = Clamp01((t - 0.07f * static_cast<float>(i)) / 0.55f);
            // Card i leaves 0.07 × i seconds into the clip and flies for 0.55 seconds: card 6
            // starts at 0.42 and lands at 0.97. Until its start the clamp keeps it in the stack.
            const CardPlace slot = Slot(l, i, 0.0f);
            const Vec2 stack = l.fanHub + Vec2{0.0f, l.fanRadius * 0.55f};
            // The overshoot carries a card slightly past its slot and to about 1.05 times its size
            // before it settles.
            const float e = EaseOutBack(local);
            CardPlace place{Lerp(stack, slot.center, e), slot.rotation * e};
            place.scale = 0.45f + 0.55f * e;
            // The width follows |cos| through half a turn: full, zero, full again. The factor 1.4
            // ends the turn at about 71% of the flight. The face must change at 0.5, where the
            // width is zero, or the swap would be seen.
            place.scaleX = std::fabs(std::cos(kPi * std::min(local * 1.4f, 1.0f)));
            place.faceUp = local * 1.4f >= 0.5f;
            return place;
        }
        case Phase::Idle: {
            // One whole sine period per loop, so the last pose meets the first. The offset of 0.7
            // per card below makes the bob travel across the fan as a wave.
            const float phase = 2.0f * kPi * t / WinAnimationRenderer::IdleLength;
            CardPlace place = Slot(l, i, 2.5f * std::sin(phase));
            place.center.y += 7.0f * l.s * std::sin(phase + 0.7f * static_cast<float>(i));
            return place;
        }
        case Phase::Exit: {
            // Swept off to the right, the rightmost card first.
            const float local = Clamp01(
                (t - 0.03f * static_cast<float>(WinAnimationDrawer::kFanCards - 1 - i)) / 0.26f);
            CardPlace place = Slot(l, i, 0.0f);
            const float e = EaseIn(local);
            // The shift exceeds the screen's width, so a card ends beyond the right edge whatever
            // its slot.
            place.center = place.center + Vec2{static_cast<float>(width) * 1.1f, 160.0f * l.s} * e;
            place.rotation -= 70.0f * e;
            // Opaque for the first 60% of the card's own flight, then faded out over the rest.
            place.alpha = 1.0f - Smooth((local - 0.6f) / 0.4f);
            return place;
        }
        case Phase::None:
            break;
    }
    // With no phase sampled the cards rest in their slots, face up and without sway.
    return Slot(l, i, 0.0f);
}

// Adds nothing without a font, without text or when fully transparent. Shadow and text share one
// order, so the shadow has to be added first; nothing else here puts it behind.
void AddText(engine::DrawList& list, int order, const TextLabel& label, engine::FontId font,
             Vec2 at, float height, Color colour) {
    if (!font || label.Text().empty() || colour.a <= 0.0f) return;
    engine::TextDraw shadow;
    shadow.font = font;
    shadow.text = label.Text();
    shadow.height = height;
    shadow.rightToLeft = label.RightToLeft();
    shadow.position = at + Vec2{0.0f, -height * 0.06f};
    // Scaled by the text's alpha, so a fading label takes its shadow along.
    shadow.color = {kInk.r, kInk.g, kInk.b, 0.6f * colour.a};
    list.Add(order, shadow);
    engine::TextDraw text = shadow;
    text.position = at;
    text.color = colour;
    list.Add(order, text);
}

// `progress` must not exceed 1, or the fill would run past the trough; DrawSet clamps it. At zero
// or below just the empty trough is drawn.
void AddBar(engine::DrawList& list, int order, const CenteredRect& bar, float progress) {
    const float radius = bar.size.y * 0.5f;
    const float rim = bar.size.y * 0.14f;
    list.Add(order,
             engine::RectDraw{{bar.center, bar.size + Vec2{rim, rim} * 2.0f}, radius + rim, kInk});
    list.Add(order, engine::RectDraw{bar, radius, {0.23f, 0.16f, 0.36f, 1.0f}});
    if (progress <= 0.0f) return;
    // The fill grows from the left end; below its own height it shrinks as a round dot, so a
    // little progress still reads as a pill rather than a sliver.
    const float length = std::max(bar.size.y, bar.size.x * progress);
    // On a 720 × 58 bar, progress 0.5 gives a fill of 360 × 58. Progress 0.04 is 28.8 pixels,
    // under the bar's height, so shrink is about 0.5 and the fill is a 28.8 pixel dot. The two
    // cases meet where the length equals the height, so growth shows no jump.
    const float shrink = std::min(1.0f, bar.size.x * progress / bar.size.y);
    const Vec2 size{length * (length > bar.size.y ? 1.0f : shrink), bar.size.y * shrink};
    // Measured from the left end, which keeps that edge fixed while the fill grows.
    const Vec2 center{bar.Left() + size.x * 0.5f, bar.center.y};
    list.Add(order + 1, engine::RectDraw{{center, size}, size.y * 0.5f, kGold});
    list.Add(order + 2, engine::RectDraw{{center + Vec2{0.0f, size.y * 0.18f},
                                          {std::max(0.0f, size.x - size.y * 0.6f), size.y * 0.26f}},
                                         size.y * 0.13f,
                                         {1.0f, 0.95f, 0.7f, 0.7f}});
}

void AddButton(engine::DrawList& list, int order, const CenteredRect& button) {
    const float radius = button.size.y * 0.5f;
    const float rim = button.size.y * 0.07f;
    // Lowering the plate by one and a half rims leaves two and a half showing below the button and
    // none above, which reads as thickness.
    list.Add(order, engine::RectDraw{{button.center + Vec2{0.0f, -rim * 1.5f},
                                      button.size + Vec2{rim, rim} * 2.0f},
                                     radius + rim,
                                     {0.05f, 0.2f, 0.08f, 0.9f}});
    list.Add(order, engine::RectDraw{button, radius, {0.24f, 0.7f, 0.3f, 1.0f}});
    list.Add(order, engine::RectDraw{{button.center + Vec2{0.0f, button.size.y * 0.2f},
                                      {button.size.x - button.size.y * 0.6f, button.size.y * 0.3f}},
                                     button.size.y * 0.15f,
                                     {0.55f, 0.9f, 0.55f, 0.6f}});
    // A "go on" arrow: language-free, so the button needs no text.
    const float a = button.size.y * 0.26f;
    engine::FanDraw arrow;
    arrow.position = button.center + Vec2{a * 0.2f, 0.0f};
    // The points average 0.15 × a to the left of the arrow's origin; the position's shift of 0.2 ×
    // a to the right roughly balances that.
    arrow.points = {{a * 0.75f, 0.0f}, {-a * 0.6f, a}, {-a * 0.6f, -a}};
    arrow.color = {1.0f, 1.0f, 1.0f, 1.0f};
    list.Add(order + 1, arrow);
}

void AddRays(engine::DrawList& list, int order, Vec2 centre, float length, float turn) {
    // Hides the drawing order of the same name within this function. DrawSet's idle turn repeats
    // this count as 360 / 12, so change both together.
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const float a = turn + 360.0f * static_cast<float>(i) / kRays;
        engine::FanDraw ray;
        ray.position = centre;
        ray.points = {
            {0.0f, 0.0f}, Rotate({0.0f, length}, a - 7.0f), Rotate({0.0f, length}, a + 7.0f)};
        // Each ray is 14 degrees wide in a step of 30, leaving gaps of 16.
        ray.color = {1.0f, 0.88f, 0.5f, 0.07f};
        list.Add(order, ray);
    }
}

// DrawSet picks from these with i % 5, so adding or removing a colour means changing that 5 too.
const Color kConfettiColours[] = {{0.98f, 0.36f, 0.36f, 1.0f},
                                  {1.0f, 0.8f, 0.25f, 1.0f},
                                  {0.35f, 0.75f, 1.0f, 1.0f},
                                  {0.45f, 0.9f, 0.45f, 1.0f},
                                  {0.85f, 0.5f, 1.0f, 1.0f}};

}  // namespace

WinAnimationDrawer::CardArt WinAnimationDrawer::ThemeCards() {
    // The aces and kings of the first card theme, a king in the middle (key = rank × 4 + suit).
    CardArt art;
    // 0, 2 and 3 are rank 0, and 48 to 51 are rank 12. The fourth of the seven is 51 = 12 × 4 + 3,
    // the king in the middle.
    for (int key : {0, 49, 2, 51, 48, 3, 50})
        art.faces.push_back("art/ft_1/" + std::to_string(key) + ".png");
    art.back = "art/bc_1/back.png";
    return art;
}

// Fallback art for when the chosen card's texture is not available. It has a single face, which
// DrawSet's modulo then gives to the whole fan.
WinAnimationDrawer::CardArt WinAnimationDrawer::OwnCards() {
    return {"mascot", {std::string(art::kFanCardFaceAsset)}, std::string(art::kFanCardBackAsset)};
}

WinAnimationDrawer::WinAnimationDrawer()
    : m_Fans{std::make_shared<FanState>(), std::make_shared<FanState>()}, m_CardArt(ThemeCards()) {}

// Call before the mascots' first Show, because attaching a mascot drawer replaces the mascot's
// sprites.
void WinAnimationDrawer::Attach(WinAnimationRenderer& renderer) {
    WinAnimationSet* sets[] = {&renderer.Portrait(), &renderer.Landscape()};
    for (int i = 0; i < 2; ++i) {
        WinAnimationSet& set = *sets[i];
        const std::shared_ptr<FanState>& fan = m_Fans[i];
        auto clip = [&](std::string_view name, FanPhase phase) {
            engine::ClipPlayer& player = set.WinAnimation;
            const bool loop = name == WinAnimationRenderer::IdleClip;
            // The length is read back from the player, so a clip keeps its timing and gains a
            // sampler. The sampler holds its own copy of the shared pointer, so the fan state
            // stays valid for as long as the clip does, even after this drawer is gone.
            player.AddClip(
                {std::string(name), player.ClipLength(name), loop, [fan, phase](float seconds) {
                     *fan = {phase, seconds};
                 }});
        };
        clip(WinAnimationRenderer::IntroClip, FanPhase::Intro);
        clip(WinAnimationRenderer::IdleClip, FanPhase::Idle);
        clip(WinAnimationRenderer::ExitClip, FanPhase::Exit);
        if (set.Mascot != nullptr) m_Mascots[i].Attach(*set.Mascot);
    }
    m_Attached = &renderer;
}

CenteredRect WinAnimationDrawer::HideButtonRect(bool portrait, int width, int height) {
    return MakeLayout(portrait, width, height).button;
}

// `pixel` is in the layout's space, y up, and the size must be the one given to Draw. A set whose
// button is missing or inactive is passed over; a miss returns false, a hit returns whatever
// PressHide reports.
bool WinAnimationDrawer::Tap(const WinAnimationRenderer& renderer, Vec2 pixel, int width,
                             int height) {
    const WinAnimationSet* sets[] = {&renderer.Portrait(), &renderer.Landscape()};
    for (int i = 0; i < 2; ++i) {
        const WinAnimationSet& set = *sets[i];
        if (set.HideButton == nullptr || !set.HideButton->ActiveInHierarchy()) continue;
        if (HideButtonRect(i == 0, width, height).Contains(pixel))
            return WinAnimationRenderer::PressHide();
    }
    return false;
}

void WinAnimationDrawer::Draw(const WinAnimationRenderer& renderer, engine::DrawList& list,
                              int width, int height, engine::FontId font, int baseOrder,
                              brackenkit::essentials::BundleTextures* textures) const {
    // The shared cache may be null as well, so DrawSet still checks before each lookup.
    if (textures == nullptr) textures = brackenkit::essentials::BundleTextures::Shared();
    const WinAnimationSet* sets[] = {&renderer.Portrait(), &renderer.Landscape()};
    for (int i = 0; i < 2; ++i) {
        const WinAnimationSet& set = *sets[i];
        if (set.Root != nullptr && set.Root->ActiveInHierarchy())
            DrawSet(set, i == 0, list, width, height, font, baseOrder, textures);
    }
}

void WinAnimationDrawer::DrawSet(const WinAnimationSet& set, bool portrait, engine::DrawList& list,
                                 int width, int height, engine::FontId font, int base,
                                 brackenkit::essentials::BundleTextures* textures) const {
    const Layout l = MakeLayout(portrait, width, height);
    // Holds the last sample written, even after the clip has stopped; that is why the fades below
    // also ask whether the fan is shown.
    const FanState& fan = *m_Fans[portrait ? 0 : 1];
    const bool fanShown =
        set.WinAnimationObject != nullptr && set.WinAnimationObject->ActiveInHierarchy();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto texture = [&](const std::string& bundle, std::string_view asset) {
        return textures != nullptr ? textures->Get(bundle, std::string(asset))
                                   : engine::TextureId{};
    };
    // The cards' faces and backs are drawn far smaller than their images: from copies at the
    // size shown.
    auto cardTexture = [&](const std::string& bundle, std::string_view asset) {
        return textures != nullptr ? textures->GetSized(bundle, std::string(asset))
                                   : engine::TextureId{};
    };

    // The backdrop fades in with the intro and out with the exit.
    float presence = 1.0f;
    // Half dark at 0.15 seconds, fully dark at 0.3. With the fan's object inactive, presence stays
    // 1 and the backdrop remains behind the bar and texts.
    if (fanShown && fan.phase == FanPhase::Intro) presence = Smooth(fan.seconds / 0.3f);
    if (fanShown && fan.phase == FanPhase::Exit)
        presence = 1.0f - Smooth(fan.seconds / WinAnimationRenderer::ExitLength);
    list.Add(base + kBackdrop,
             engine::RectDraw{
                 {{w * 0.5f, h * 0.5f}, {w, h}}, 0.0f, {0.03f, 0.04f, 0.12f, 0.8f * presence}});

    const Vec2 fanCentre = l.fanHub + Vec2{0.0f, l.fanRadius};
    // Turns by one ray spacing, 30 degrees, per loop; the rays look alike, so the jump back to
    // zero does not show.
    const float idleTurn = fan.phase == FanPhase::Idle
                               ? 360.0f / 12.0f * fan.seconds / WinAnimationRenderer::IdleLength
                               : 0.0f;
    if (presence > 0.0f) {
        // Long enough to pass the farthest corner: at 1080 × 1920 the rays reach 1728 pixels and
        // that corner is about 1377 away.
        AddRays(list, base + kRays, fanCentre, std::max(w, h) * 0.9f, idleTurn);
        engine::SpriteDraw glow;
        glow.texture = texture("mascot", art::kGlowAsset);
        glow.position = fanCentre;
        // Runs on plain seconds with a period of two, so it joins up at the loop's end just as
        // long as IdleLength is a multiple of two seconds.
        const float pulse =
            fan.phase == FanPhase::Idle ? 0.05f * std::sin(kPi * fan.seconds) : 0.0f;
        glow.size = Vec2{1.0f, 1.0f} * (900.0f * l.s * (1.0f + pulse));
        glow.tint = {1.0f, 0.85f, 0.45f, 1.0f};
        glow.alpha = 0.55f * presence;
        list.Add(base + kGlow, glow);
    }

    if (fanShown) {
        static const CardArt own = OwnCards();
        for (int i = 0; i < kFanCards; ++i) {
            const CardPlace place = PlaceCard(l, fan, i, width);
            // Shows the back until the card has turned. An art without faces yields an empty
            // texture, which sends the caller to the fallback; fewer faces than cards are reused
            // in turn.
            auto pick = [&](const CardArt& art) {
                if (!place.faceUp) return cardTexture(art.bundle, art.back);
                if (art.faces.empty()) return engine::TextureId{};
                return cardTexture(art.bundle,
                                   art.faces[static_cast<std::size_t>(i) % art.faces.size()]);
            };
            engine::TextureId card = pick(m_CardArt);
            if (!card) card = pick(own);
            engine::SpriteDraw sprite;
            sprite.texture = card;
            sprite.position = place.center;
            sprite.size = l.cardSize;
            sprite.scale = {place.scale * place.scaleX, place.scale};
            sprite.rotation = place.rotation;
            sprite.alpha = place.alpha;
            // A dark copy a little below lifts each card off the backdrop.
            engine::SpriteDraw shadow = sprite;
            // Copied after the turn and squeeze were set, so the shadow flips and fades with its
            // card.
            shadow.position = place.center + Vec2{5.0f, -9.0f} * l.s;
            shadow.tint = {0.0f, 0.0f, 0.0f, 1.0f};
            shadow.alpha = 0.3f * place.alpha;
            // One order per card lets the shadow fall on the card before it while staying under
            // its own.
            list.Add(base + kCards + i, shadow);
            list.Add(base + kCards + i, sprite);
        }

        const engine::TextureId star = texture("mascot", art::kStarAsset);
        if (fan.phase == FanPhase::Intro && fan.seconds > 0.35f) {
            // A burst of stars from the fan as the last cards land.
            const float burst = Clamp01((fan.seconds - 0.35f) / 0.65f);
            for (int i = 0; i < 10; ++i) {
                // One star per 36 degrees with up to 12 of jitter, so neighbours stay at least 24
                // apart.
                const float a = 36.0f * static_cast<float>(i) + 12.0f * Scatter(i, 3);
                engine::SpriteDraw s;
                s.texture = star;
                s.position =
                    fanCentre + Rotate({0.0f, (120.0f + 380.0f * std::sqrt(burst)) * l.s}, a);
                s.size = Vec2{1.0f, 1.0f} * ((50.0f + 40.0f * Scatter(i, 4)) * l.s);
                s.rotation = 90.0f * burst;
                s.alpha = 1.0f - burst * burst;
                list.Add(base + kSparkles, s);
            }
        }
        if (fan.phase == FanPhase::Idle) {
            // Twinkles around the fan, each on its own beat of the two-second loop.
            for (int i = 0; i < 12; ++i) {
                // Up to 80 degrees to either side of straight up, which keeps the twinkles off the
                // space under the hub.
                const float a = -80.0f + 160.0f * Scatter(i, 5);
                const float r = l.fanRadius * (0.95f + 0.7f * Scatter(i, 6));
                // The sine makes one full period per loop, and squaring it below gives two
                // flashes. The random offset shifts a star's beat without breaking the join.
                const float beat = std::sin(
                    kPi * (fan.seconds / WinAnimationRenderer::IdleLength * 2.0f + Scatter(i, 7)));
                engine::SpriteDraw s;
                s.texture = star;
                s.position = l.fanHub + Rotate({0.0f, r}, a);
                s.size = Vec2{1.0f, 1.0f} *
                         ((36.0f + 44.0f * Scatter(i, 8)) * l.s * (0.6f + 0.4f * beat * beat));
                s.alpha = beat * beat;
                list.Add(base + kSparkles, s);
            }
            // Confetti falls through the whole screen, once round per loop.
            const engine::TextureId piece = texture("mascot", art::kConfettiAsset);
            const float loop = fan.seconds / WinAnimationRenderer::IdleLength;
            for (int i = 0; i < 28; ++i) {
                // Adding the offset before the wrap spreads the pieces over the height and still
                // brings each back to its start after one loop.
                const float fall = std::fmod(loop + Scatter(i, 9), 1.0f);
                // Rounded to 1, 2 or 3 whole turns; a fraction would make the pieces jump when the
                // loop restarts.
                const float spin = std::round(1.0f + 2.0f * Scatter(i, 10));
                engine::SpriteDraw c;
                c.texture = piece;
                // The height runs from 1.05 to -0.05 of the screen, so the wrap from bottom to top
                // happens out of sight.
                c.position = {
                    w * Scatter(i, 11) +
                        24.0f * l.s * std::sin(2.0f * kPi * (loop * spin + Scatter(i, 12))),
                    h * (1.05f - 1.1f * fall)};
                c.size = Vec2{32.0f, 18.0f} * (1.1f * l.s);
                // The cosine passes through zero and below, so a piece seems to tumble and show
                // its other side.
                c.scale = {1.0f, std::cos(2.0f * kPi * (loop * spin + Scatter(i, 13)))};
                c.rotation = 360.0f * loop * (i % 2 == 0 ? spin : -spin);
                c.tint = kConfettiColours[i % 5];
                list.Add(base + kConfetti, c);
            }
        }
    }

    if (set.Mascot != nullptr)
        m_Mascots[portrait ? 0 : 1].Draw(*set.Mascot, list, l.mascotFeet, l.mascotHeight,
                                         base + kMascot, textures);

    // The clamp keeps the fill inside its trough, since AddBar sets no upper limit itself.
    AddBar(list, base + kBar, l.bar,
           Clamp01(set.BarAnimator.GetFloat(WinAnimationRenderer::Progress)));
    // Multiplies the two colours, so a white label leaves the gold as it is and the label's alpha
    // still fades the text.
    auto tinted = [](Color c, Color label) {
        return Color{c.r * label.r, c.g * label.g, c.b * label.b, c.a * label.a};
    };
    AddText(list, base + kTexts, set.LevelTxt, font, l.levelText, l.levelHeight,
            tinted(kGold, set.LevelTxt.Colour()));
    AddText(list, base + kTexts, set.XPTxt, font, l.bar.center, l.bar.size.y * 0.6f,
            set.XPTxt.Colour());
    AddText(list, base + kTexts, set.LevelMsgTxt, font, l.messageText, l.messageHeight,
            set.LevelMsgTxt.Colour());
    AddText(list, base + kTexts, set.SkipMsg, font, l.skipText, l.messageHeight * 0.85f,
            set.SkipMsg.Colour());
    // The same test as in Tap, so an inactive button is neither drawn nor pressed.
    if (set.HideButton != nullptr && set.HideButton->ActiveInHierarchy())
        AddButton(list, base + kButton, l.button);
}

}  // namespace quillory::lindrel
