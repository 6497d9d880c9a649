#include "core/boardview/BoardLayout.h"

#include <algorithm>

namespace quillory::lindrel {

namespace {

using engine::DeviceOrientation;
using engine::Vec2;
using engine::Vec3;

bool IsLandscape(DeviceOrientation o) {
    return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}

// The built-in cases share one world design: cards of 0.5 × 0.7, ten columns 0.55 apart across
// a tableau 5.5 wide, centred on the origin. Each aspect-ratio class sets the camera so that the
// narrowest screen of the class still shows that design whole; the taller (or wider) screens of
// the class get the spare room.
constexpr float kCardWidth = 0.5f;
constexpr float kCardHeight = 0.7f;
constexpr float kTableauWidth = 5.5f;
constexpr float kPitch = kTableauWidth / 10.0f;
constexpr float kShowStep = 0.2f;
constexpr float kHiddenStep = 0.07f;
constexpr float kMinShowStep = 0.12f;
constexpr float kMinHiddenStep = 0.03f;
// Room left for the game screen's bars in portrait: the counters' top bar (6 % of the height)
// and the floating game bar at the bottom (7.5 %: the bar stands 136 of the 1920 reference
// pixels tall, 7.1 %, on the screens whose height sets the interface's scale).
constexpr float kPortraitTopShare = 0.06f;
constexpr float kPortraitBottomShare = 0.075f;
constexpr float kMargin = 0.08f;
// Portrait cases fit the tableau across the screen's width (5.59 with its margins); a window
// narrower than its class shows them through a larger camera.
constexpr float kPortraitViewWidth = 5.59f;

// Landscape: the foundation stands as a column left of the tableau and the stock right of it;
// the HUD's navigation takes the left edge beyond the foundation, its actions the right edge
// beyond the stock, and its counters a strip above the columns. The interface scales with the
// window's width up to the 16:9 shape and with its height beyond, so 7.9 world units across
// keep the HUD's edge columns (the outer 146 of 1920 reference pixels) clear of the piles on every
// window: cards are 81 px wide on a 1280 x 720 window, 122 px on 1920 x 1080.
constexpr float kLandscapeViewWidth = 7.9f;
constexpr float kLandscapeCounterStrip = 0.47f;
constexpr float kLandscapeSideGap = 0.1f;
constexpr float kLandscapeEdge = 0.05f;
constexpr float kWideAspect = 16.0f / 9.0f;

GridRatioData PortraitCase(const char* name, float cameraSize) {
    GridRatioData d;
    d.Name = name;
    d.CameraSize = cameraSize;
    d.MinViewWidth = kPortraitViewWidth;
    const float height = 2.0f * cameraSize;
    const float left = -kTableauWidth / 2.0f;
    const float rowY = cameraSize - kPortraitTopShare * height - kMargin - kCardHeight / 2.0f;
    const float top = rowY - kCardHeight / 2.0f - 0.15f;
    const float bottom = -cameraSize + kPortraitBottomShare * height + 0.05f;
    d.SafeWorldRect = {left, top, kTableauWidth, top - bottom};
    d.TableauShowSpace = kShowStep;
    d.TableauHiddenSpace = kHiddenStep;
    d.TableauMinShowSpace = kMinShowStep;
    d.TableauMinHiddenSpace = kMinHiddenStep;
    // Eight foundation slots over columns 0 to 7; the stock's packets over column 9, each
    // peeking out 0.1 to the left of the one above it.
    const float column0 = left + kPitch / 2.0f;
    const float column9 = left + kPitch * 9.5f;
    d.FoundationPos = {column0, rowY, 0.0f};
    d.FoundationXSpace = kPitch;
    d.FoundationYSpace = kPitch;
    d.FoundationSpritePos = {column0 + 3.5f * kPitch, rowY, 0.0f};
    d.FoundationSpriteScale = {7.0f * kPitch + kCardWidth + 0.1f, kCardHeight + 0.1f, 1.0f};
    d.StockPos = {column9, rowY, 0.0f};
    d.StockXSpace = -0.1f;
    d.StockYSpace = 0.1f;
    d.StockSpritePos = {column9 - 0.2f, rowY, 0.0f};
    d.StockSpriteScale = {kCardWidth + 0.4f + 0.1f, kCardHeight + 0.1f, 1.0f};
    d.DealPosition = d.StockPos;
    return d;
}

// `narrowest`: width over height of the narrowest window of the class, which shows the
// case's whole width through its own camera; the HUD's scale changes from width to height at
// 16:9, so no case needs a smaller camera than that shape's.
GridRatioData LandscapeCase(const char* name, float narrowest) {
    GridRatioData d;
    d.Name = name;
    const float cameraSize = kLandscapeViewWidth / (2.0f * std::min(narrowest, kWideAspect));
    d.CameraSize = cameraSize;
    d.MinViewWidth = kLandscapeViewWidth;
    const float left = -kTableauWidth / 2.0f;
    const float top = cameraSize - kLandscapeCounterStrip;
    const float bottom = -cameraSize + kLandscapeEdge + 0.01f;
    d.SafeWorldRect = {left, top, kTableauWidth, top - bottom};
    d.TableauShowSpace = kShowStep;
    d.TableauHiddenSpace = kHiddenStep;
    d.TableauMinShowSpace = kMinShowStep;
    d.TableauMinHiddenSpace = kMinHiddenStep;
    // The foundation's eight slots fan down the whole height, each showing its top part when
    // the screen is too short for them side by side; the stock's packets rise 0.12 each from
    // the bottom.
    const float sideX = kTableauWidth / 2.0f + kLandscapeSideGap + kCardWidth / 2.0f;
    const float span =
        std::min(0.76f, (2.0f * cameraSize - 2.0f * kLandscapeEdge - kCardHeight) / 7.0f);
    const float firstSlot = cameraSize - kLandscapeEdge - kCardHeight / 2.0f;
    d.FoundationPos = {-sideX, firstSlot, 0.0f};
    d.FoundationXSpace = span;
    d.FoundationYSpace = span;
    d.FoundationSpritePos = {-sideX, firstSlot - 3.5f * span, 0.0f};
    d.FoundationSpriteScale = {7.0f * span + kCardHeight + 0.1f, kCardWidth + 0.1f, 1.0f};
    const float stockY = -cameraSize + kLandscapeEdge + kCardHeight / 2.0f;
    d.StockPos = {sideX, stockY, 0.0f};
    d.StockXSpace = 0.12f;
    d.StockYSpace = 0.12f;
    d.StockSpritePos = {sideX, stockY + 0.24f, 0.0f};
    d.StockSpriteScale = {kCardHeight + 0.48f + 0.1f, kCardWidth + 0.1f, 1.0f};
    d.DealPosition = d.StockPos;
    return d;
}

}  // namespace

BoardLayout BoardLayout::BuiltIn() {
    BoardLayout layout;
    layout.m_CellSize = {kCardWidth, kCardHeight};
    // Portrait: the narrowest screens of each class are 1.34, 1.78 and 2.25 times taller than
    // wide; each camera shows the 5.6 units of the design across them.
    layout.m_PortraitData.Traditional = PortraitCase("Portrait Traditional", 3.75f);
    layout.m_PortraitData.Wide = PortraitCase("Portrait Wide", 5.0f);
    layout.m_PortraitData.UltraWide = PortraitCase("Portrait UltraWide", 6.3f);
    // Landscape: the narrowest windows of the classes that use their own camera are 1.34 and
    // 16:9 times wider than tall (Traditional windows narrower than 1.34 and Wide ones narrower
    // than 16:9 get a larger camera).
    layout.m_LandscapeData.Traditional = LandscapeCase("Landscape Traditional", 1.34f);
    layout.m_LandscapeData.Wide = LandscapeCase("Landscape Wide", kWideAspect);
    layout.m_LandscapeData.UltraWide = LandscapeCase("Landscape UltraWide", kWideAspect);
    layout.Init(DeviceOrientation::Portrait, DeviceRatio::Wide);
    return layout;
}

void BoardLayout::SetDevice(DeviceOrientation orientation, DeviceRatio ratio) {
    m_Orientation = orientation;
    m_Ratio = ratio;
}

void BoardLayout::Init(DeviceOrientation orientation, DeviceRatio ratio) {
    SetDevice(orientation, ratio);
    // An empty list still gives each column its x, its row 0 and its spare rows.
    UpdateTableauPositions({});
}

const GridOrientationData& BoardLayout::GetOrientationData(DeviceOrientation orientation) const {
    return IsLandscape(orientation) ? m_LandscapeData : m_PortraitData;
}

const GridRatioData& BoardLayout::GetScreenData(DeviceOrientation orientation,
                                                DeviceRatio ratio) const {
    const GridOrientationData& data = GetOrientationData(orientation);
    switch (ratio) {
        case DeviceRatio::Wide:
            return data.Wide;
        case DeviceRatio::Traditional:
            return data.Traditional;
        default:
            return data.UltraWide;
    }
}

float BoardLayout::GetCameraSize(float aspect) const {
    if (!(aspect > 0.0f)) return m_Data.CameraSize;
    return std::max(m_Data.CameraSize, m_Data.MinViewWidth / (2.0f * aspect));
}

std::array<float, 4> BoardLayout::GetLimits() const {
    const LayoutRect& r = m_Data.SafeWorldRect;
    return {r.x, r.x + r.width, r.y - r.height, r.y};
}

void BoardLayout::UpdateTableauPositions(const std::vector<Pile>& columns) {
    // Copied on each call, which is how a change made by SetDevice reaches the getters.
    m_Data = GetScreenData(m_Orientation, m_Ratio);
    static const std::vector<Card> kEmpty;
    for (int x = 0; x < NumTableaus; ++x) {
        m_TableauXPositions[static_cast<std::size_t>(x)] = CreatePilePosition(x);
        const std::vector<Card>& cards = static_cast<std::size_t>(x) < columns.size()
                                             ? columns[static_cast<std::size_t>(x)].Cards()
                                             : kEmpty;
        // Starting from the authored steps each time lets a squeezed column spread out again once
        // it has become shorter.
        CreateCardPositions(x, m_Data.TableauShowSpace, m_Data.TableauHiddenSpace, cards, 0);
    }
}

float BoardLayout::CreatePilePosition(int x) const {
    const LayoutRect& r = m_Data.SafeWorldRect;
    // The half puts the position in the middle of its tenth: with a left edge of -2.75 and a width
    // of 5.5, column 0 stands at -2.475 and column 9 at 2.475.
    return r.x + (r.width / 10.0f) * (static_cast<float>(x) + 0.5f);
}

void BoardLayout::CreateCardPositions(int x, float show, float hide, const std::vector<Card>& cards,
                                      int depth) {
    if (x < 0 || x >= NumTableaus) return;
    auto& rows = m_TableauYPositions[static_cast<std::size_t>(x)];
    const LayoutRect& r = m_Data.SafeWorldRect;
    const float cellHeight = m_CellSize.y;
    const int size = static_cast<int>(cards.size());
    // The grid holds 50 rows: a column longer than 38 cards keeps its first 50 rows and its
    // last cards share the last row (the rules keep columns far shorter).
    const int lastRow = std::min(size + SpareRows - 1, MaxCardsPerTableau - 1);
    // Each pass lays out the whole column and then tests it. In the built-in portrait Wide case 40
    // face-up cards start at 3.12 and, 0.2 apart, end at -4.68 with a lower edge of -5.03, below
    // the limit of -4.35. The second pass uses 0.16, ends at -3.12 with a lower edge of -3.47, and
    // fits after one round.
    for (;;) {
        float y = r.y - cellHeight / 2.0f;
        rows[0] = y;
        for (int i = 1; i <= lastRow; ++i) {
            // The step down to a row depends on the card above it, as that is the card left partly
            // visible. Where no card lies above, the face-up step applies.
            const bool belowFaceDown =
                i - 1 < size &&
                cards[static_cast<std::size_t>(i - 1)].Status() == CardStatus::Hidden;
            y -= belowFaceDown ? hide : show;
            rows[static_cast<std::size_t>(i)] = y;
        }
        // The remaining rows repeat the last height, so none keeps a value from an earlier layout.
        for (int i = lastRow + 1; i < MaxCardsPerTableau; ++i)
            rows[static_cast<std::size_t>(i)] = y;
        const std::size_t xi = static_cast<std::size_t>(x);
        // Recorded before the exits below, so that these values describe the rows just written.
        m_ShowSteps[xi] = show;
        m_HiddenSteps[xi] = hide;
        m_SqueezeRounds[xi] = depth;
        if (size == 0 || depth >= MaxSqueezeRounds) return;
        const float lastCardY =
            rows[static_cast<std::size_t>(std::min(size, MaxCardsPerTableau) - 1)];
        if (lastCardY - cellHeight / 2.0f > r.y - r.height) return;
        // With the built-in numbers the face-up step goes 0.2, 0.16, 0.128 and then stays at 0.12.
        // Once both steps are at their floors more rounds change nothing, and the round limit ends
        // the loop even if the column is still too long.
        show = std::clamp(show * 0.8f, m_Data.TableauMinShowSpace, 5.0f);
        hide = std::clamp(hide * 0.85f, m_Data.TableauMinHiddenSpace, 2.0f);
        ++depth;
    }
}

Vec3 BoardLayout::GetTableauCardPosition(int x, int row) const {
    if (x < 0 || x >= NumTableaus || row < 0 || row >= MaxCardsPerTableau) return {};
    return {m_TableauXPositions[static_cast<std::size_t>(x)],
            m_TableauYPositions[static_cast<std::size_t>(x)][static_cast<std::size_t>(row)], 0.0f};
}

Vec3 BoardLayout::GetPilePosition(PileType type, int id) const {
    const bool portrait = IsPortraitNow();
    switch (type) {
        case PileType::Tableau: {
            if (id < 0 || id >= NumTableaus) return {};
            const LayoutRect& r = m_Data.SafeWorldRect;
            float y = r.y - r.height / 2.0f;
            if (m_Orientation != DeviceOrientation::Portrait) y += m_CellSize.y;
            return {r.x + (r.width / 10.0f) * (static_cast<float>(id) + 0.5f), y, 2.0f};
        }
        case PileType::Foundation: {
            if (id < 0 || id >= BoardDimensions::NumFoundations) return {};
            const Vec3 p = m_Data.FoundationPos.ToVec3();
            const float k = static_cast<float>(id);
            if (portrait) return {p.x + m_Data.FoundationXSpace * k, p.y, 0.0f};
            return {p.x, p.y - m_Data.FoundationYSpace * k, 0.0f};
        }
        case PileType::Stock: {
            if (id < 0 || id >= BoardDimensions::NumStocks) return {};
            const Vec3 p = m_Data.StockPos.ToVec3();
            const float k = static_cast<float>(id);
            if (portrait) return {p.x + m_Data.StockXSpace * k, p.y, 0.0f};
            return {p.x, p.y + m_Data.StockYSpace * k, 0.0f};
        }
        case PileType::Undefined:
            break;
    }
    return {};
}

Vec2 BoardLayout::GetPileSize(PileType type) const {
    // In the built-in cases a column's area is 0.35 wide with columns 0.55 apart. A card 0.5 wide
    // held halfway between two columns meets both, so the caller has to choose between them.
    if (type == PileType::Tableau)
        return {m_CellSize.x * m_Data.CardScale.x * 0.7f, m_Data.SafeWorldRect.height};
    return m_CellSize.ToVec2();
}

float BoardLayout::ShowStep(int x) const {
    return x >= 0 && x < NumTableaus ? m_ShowSteps[static_cast<std::size_t>(x)] : 0.0f;
}
float BoardLayout::HiddenStep(int x) const {
    return x >= 0 && x < NumTableaus ? m_HiddenSteps[static_cast<std::size_t>(x)] : 0.0f;
}
int BoardLayout::SqueezeRounds(int x) const {
    return x >= 0 && x < NumTableaus ? m_SqueezeRounds[static_cast<std::size_t>(x)] : 0;
}

}  // namespace quillory::lindrel
