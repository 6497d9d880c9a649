#pragma once

#include <array>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/json/Record.h"
#include "game/BoardDimensions.h"
#include "game/Card.h"
#include "game/Enums.h"
#include "game/Pile.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::lindrel {

// Plain stored forms of the layout's vectors and rectangle (keys "x", "y", "z", "width",
// "height"), convertible to the engine's vectors.
struct LayoutVector2 {
    float x = 0.0f;
    float y = 0.0f;
    engine::Vec2 ToVec2() const { return {x, y}; }
    friend constexpr auto RecordFields(std::type_identity<LayoutVector2>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"x", &LayoutVector2::x}, json::Field{"y", &LayoutVector2::y}};
    }
};

struct LayoutVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    engine::Vec3 ToVec3() const { return {x, y, z}; }
    friend constexpr auto RecordFields(std::type_identity<LayoutVector3>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"x", &LayoutVector3::x}, json::Field{"y", &LayoutVector3::y},
                          json::Field{"z", &LayoutVector3::z}};
    }
};

// x is the left edge, y the top edge; the rectangle extends `width` to the right and `height`
// downwards (world y grows upwards).
struct LayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend constexpr auto RecordFields(std::type_identity<LayoutRect>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"x", &LayoutRect::x}, json::Field{"y", &LayoutRect::y},
                          json::Field{"width", &LayoutRect::width},
                          json::Field{"height", &LayoutRect::height}};
    }
};

// The numbers of one case (an orientation and an aspect-ratio class), in world units.
struct GridRatioData {
    std::string Name;
    LayoutRect SafeWorldRect;
    float CameraSize = 5.0f;
    LayoutVector3 DealPosition;
    LayoutVector3 CardScale{1.0f, 1.0f, 1.0f};
    float TableauShowSpace = 0.15f;
    float TableauHiddenSpace = 0.05f;
    float TableauMinHiddenSpace = 0.05f;
    float TableauMinShowSpace = 0.15f;
    LayoutVector3 StockPos;
    LayoutVector3 StockSpritePos;
    LayoutVector3 StockSpriteScale;
    float StockXSpace = -0.3f;
    float StockYSpace = -0.3f;
    LayoutVector3 FoundationPos;
    LayoutVector3 FoundationSpritePos;
    LayoutVector3 FoundationSpriteScale{1.0f, 1.0f, 1.0f};
    float FoundationXSpace = -0.3f;
    float FoundationYSpace = -0.3f;
    // The world width the case needs on screen, the HUD's side room included (0: none). A
    // window narrower than CameraSize allows shows the case through a larger camera, so the
    // board shrinks to fit it instead of running off its sides.
    float MinViewWidth = 0.0f;

    friend constexpr auto RecordFields(std::type_identity<GridRatioData>) {
        namespace json = engine::json;
        using G = GridRatioData;
        return std::tuple{json::Field{"Name", &G::Name},
                          json::Field{"SafeWorldRect", &G::SafeWorldRect},
                          json::Field{"CameraSize", &G::CameraSize},
                          json::Field{"DealPosition", &G::DealPosition},
                          json::Field{"CardScale", &G::CardScale},
                          json::Field{"TableauShowSpace", &G::TableauShowSpace},
                          json::Field{"TableauHiddenSpace", &G::TableauHiddenSpace},
                          json::Field{"TableauMinHiddenSpace", &G::TableauMinHiddenSpace},
                          json::Field{"TableauMinShowSpace", &G::TableauMinShowSpace},
                          json::Field{"StockPos", &G::StockPos},
                          json::Field{"StockSpritePos", &G::StockSpritePos},
                          json::Field{"StockSpriteScale", &G::StockSpriteScale},
                          json::Field{"StockXSpace", &G::StockXSpace},
                          json::Field{"StockYSpace", &G::StockYSpace},
                          json::Field{"FoundationPos", &G::FoundationPos},
                          json::Field{"FoundationSpritePos", &G::FoundationSpritePos},
                          json::Field{"FoundationSpriteScale", &G::FoundationSpriteScale},
                          json::Field{"FoundationXSpace", &G::FoundationXSpace},
                          json::Field{"FoundationYSpace", &G::FoundationYSpace},
                          json::Field{"MinViewWidth", &G::MinViewWidth}};
    }
};

// The three aspect-ratio classes of one orientation.
struct GridOrientationData {
    GridRatioData UltraWide;
    GridRatioData Wide;
    GridRatioData Traditional;

    friend constexpr auto RecordFields(std::type_identity<GridOrientationData>) {
        namespace json = engine::json;
        using G = GridOrientationData;
        return std::tuple{json::Field{"UltraWide", &G::UltraWide}, json::Field{"Wide", &G::Wide},
                          json::Field{"Traditional", &G::Traditional}};
    }
};

// Where the piles and cards of the board go, in world units, for the device's orientation and
// aspect-ratio class. The numbers of the six cases are authored (the asset "BoardLayout" of the
// "game" bundle, or BuiltIn()); the columns' card positions are computed from them, squeezing a
// long column's steps until its last card fits the safe rectangle.
class BoardLayout {
public:
    using DeviceRatio = IScreenDevice::Ratio;

    static constexpr int EmptySpot = -1;
    static constexpr int CardHidden = 0;
    static constexpr int NumTableaus = BoardDimensions::NumTableaus;
    static constexpr int MaxCardsPerTableau = 50;
    // Rows computed beyond a column's cards, for cards arriving on top.
    static constexpr int SpareRows = 12;
    // Squeeze rounds after the first computation.
    static constexpr int MaxSqueezeRounds = 10;

    // The record as our asset holds it; the fallback when the asset cannot be read.
    static BoardLayout BuiltIn();

    // Makes the two position tables (columns empty) and picks the case for `orientation` and
    // `ratio`.
    void Init(engine::DeviceOrientation orientation, DeviceRatio ratio);
    // Changes the device the layout is for; the next UpdateTableauPositions (or Init) uses it.
    void SetDevice(engine::DeviceOrientation orientation, DeviceRatio ratio);
    engine::DeviceOrientation Orientation() const { return m_Orientation; }
    DeviceRatio Ratio() const { return m_Ratio; }

    // The landscape data for LandscapeLeft and LandscapeRight, the portrait data for every other
    // orientation.
    const GridOrientationData& GetOrientationData(engine::DeviceOrientation orientation) const;
    // Within the orientation data: Wide, Traditional, and UltraWide for any other class.
    const GridRatioData& GetScreenData(engine::DeviceOrientation orientation,
                                       DeviceRatio ratio) const;
    const GridRatioData& Data() const { return m_Data; }

    float GetCameraSize() const { return m_Data.CameraSize; }
    // The camera's orthographic size (half the visible height, world units) for a viewport
    // `aspect` (width over height) times wider than tall: the case's CameraSize, or more where
    // the viewport is too narrow to show MinViewWidth with it. An aspect of 0 or less gives
    // CameraSize.
    float GetCameraSize(float aspect) const;
    engine::Vec3 GetCardScale() const { return m_Data.CardScale.ToVec3(); }
    engine::Vec3 GetDealPosition() const { return m_Data.DealPosition.ToVec3(); }
    engine::Vec3 GetStockPileSpritePos() const { return m_Data.StockSpritePos.ToVec3(); }
    engine::Vec3 GetStockPileSpriteScale() const { return m_Data.StockSpriteScale.ToVec3(); }
    engine::Vec3 GetFoundationPileSpritePos() const { return m_Data.FoundationSpritePos.ToVec3(); }
    engine::Vec3 GetFoundationPileSpriteScale() const {
        return m_Data.FoundationSpriteScale.ToVec3();
    }
    engine::Vec2 CellSize() const { return m_CellSize.ToVec2(); }

    // (left, right, bottom, top) of the safe rectangle: (x, x + width, y - height, y).
    std::array<float, 4> GetLimits() const;

    // Lays every column out from its cards (`columns`: the ten tableau piles in id order; fewer
    // leave the rest empty), after picking the case for the current device again.
    void UpdateTableauPositions(const std::vector<Pile>& columns);
    // The x of column `x`: the ten columns share the safe rectangle's width equally.
    float CreatePilePosition(int x) const;
    // Fills column x's rows from its cards with the face-up step `show` and the face-down step
    // `hide`, shrinking both while the last card's lower edge lies below the safe rectangle.
    // `depth` counts the squeeze rounds already made (callers pass 0).
    void CreateCardPositions(int x, float show, float hide, const std::vector<Card>& cards,
                             int depth);
    // Row `row` of column `x` (0-based); the zero vector outside 0 <= x < 10, 0 <= row < 50.
    engine::Vec3 GetTableauCardPosition(int x, int row) const;
    // A pile's own place: a column's drop area, a foundation slot, a stock packet. An id
    // outside its type's range gives the zero vector.
    engine::Vec3 GetPilePosition(PileType type, int id) const;
    // The drop area of a pile of that type: a cell for foundation and stock piles; for columns
    // 0.7 of the scaled card width by the safe rectangle's height.
    engine::Vec2 GetPileSize(PileType type) const;

    // The steps column x was last laid out with (after any squeeze), and the rounds it took.
    float ShowStep(int x) const;
    float HiddenStep(int x) const;
    int SqueezeRounds(int x) const;

    friend constexpr auto RecordFields(std::type_identity<BoardLayout>) {
        namespace json = engine::json;
        using B = BoardLayout;
        return std::tuple{json::Field{"_CellSize", &B::m_CellSize},
                          json::Field{"_PortraitData", &B::m_PortraitData},
                          json::Field{"_LandscapeData", &B::m_LandscapeData},
                          json::Field{"_TableauXPositions", &B::m_TableauXPositions},
                          json::Field{"_TableauYPositions", &B::m_TableauYPositions},
                          json::Field{"_Data", &B::m_Data}};
    }

private:
    bool IsPortraitNow() const { return IsPortrait(m_Orientation); }

    LayoutVector2 m_CellSize{0.3f, 0.5f};
    GridOrientationData m_PortraitData;
    GridOrientationData m_LandscapeData;
    std::array<float, NumTableaus> m_TableauXPositions{};
    std::array<std::array<float, MaxCardsPerTableau>, NumTableaus> m_TableauYPositions{};
    GridRatioData m_Data;

    // Not stored: the device the layout is for and the outcome of each column's squeeze.
    engine::DeviceOrientation m_Orientation = engine::DeviceOrientation::Portrait;
    DeviceRatio m_Ratio = DeviceRatio::Wide;
    std::array<float, NumTableaus> m_ShowSteps{};
    std::array<float, NumTableaus> m_HiddenSteps{};
    std::array<int, NumTableaus> m_SqueezeRounds{};
};

}  // namespace quillory::lindrel
