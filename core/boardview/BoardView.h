#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/board/GameBoardComponent.h"
#include "core/boardview/BoardLayout.h"
#include "core/boardview/CardView.h"
#include "core/themes/CardThemes.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/OrthoCamera.h"
#include "engine/sdl/PointerTargets.h"

namespace brackenkit::essentials {
class AssetBundleManager;
}

namespace quillory::lindrel {

class BoardRaycaster;
class ConfigData;
class HintCardView;
class PileView;

// The board on screen, beside the GameBoardComponent it shows: the 104 card views, the 23 pile
// views and the hint's ghost cards, the layout, the drag and drop of runs, and the animations of
// the board's flows (the opening deal, stock deals, foundation fills, hints, the wand). It reads
// the rules board and never changes it except through the board's own commands, as a player
// would.
//
// Each frame it follows the board: a card whose pile or place changed flies to its new place,
// a card turned face up or down flips (on arrival when it flies), and a column's cards move when
// the column is laid out anew (a long column squeezes). Cards of the opening deal wait at the
// deal position until the deal reaches them, cards of a foundation fill until their turn.
//
// World units throughout, the board centred on the origin: a window shows it through a camera
// at (0, 0) whose orthographic size (half the visible height) is CameraSize(aspect), read again
// after the device turns or the window changes shape (each orientation and aspect class has its
// own, grown on windows too narrow for it).
class BoardView : public engine::Component, public IBoardPresenter {
public:
    using FrontThemeLoader = std::function<std::optional<FrontCardTheme>(std::string_view id)>;
    using BackThemeLoader = std::function<std::optional<BackCardTheme>(std::string_view id)>;

    // Seconds between a turn of the device and the cards' jump to their new places.
    static constexpr float RotationDelay = 0.3f;
    static constexpr float HintFlightSeconds = 0.7f;
    static constexpr float HintGhostSeconds = 1.0f;
    static constexpr float WandFlightSeconds = 1.0f;
    static constexpr int HintPoolSize = 15;
    // Drawing orders of the board's own images, below every card.
    static constexpr int AreaOrder = -30;
    static constexpr int EmptyMarkerOrder = -20;

    // `board` must outlive the view (they live on one object), and so must `device` and
    // `bundles` when given. The layout is the "BoardLayout" asset of the "game" bundle of
    // `bundles` when it can be read, else BoardLayout::BuiltIn(); without bundles (headless
    // tools and tests) there are no themes either and the cards draw their faces of shapes.
    // Without a device the view keeps its layout's case until SetDevice.
    explicit BoardView(GameBoardComponent& board, const IScreenDevice* device = nullptr,
                       brackenkit::essentials::AssetBundleManager* bundles = nullptr);
    ~BoardView() override;

    // Settings and sources; each may be left unset.

    // The player's settings the card themes come from (not owned).
    void SetConfig(const ConfigData* config) { m_Config = config; }
    // Where themes are read; the "themes" bundle by default.
    void SetThemeLoaders(FrontThemeLoader front, BackThemeLoader back);
    // The font the cards' faces of shapes are lettered with (no font: no letters).
    void SetFont(engine::FontId font) { m_Style.Font = font; }
    // Replaces the layout (tests, tools); laid out at once for the current device.
    void SetLayout(BoardLayout layout);
    // The device's orientation and aspect class, applied at once without the rotation's wait
    // (read from the device the view was made with, when it was).
    void SetDevice(engine::DeviceOrientation orientation, BoardLayout::DeviceRatio ratio);

    // What the window uses.

    // Everything of the board in world units, in the board's drawing orders (resting cards by
    // their layer, flying and dragged cards above them, ghosts on top).
    void Draw(engine::DrawList& list) const;
    // Registers the cards' touch areas with `targets` and keeps them in step each frame
    // (position, drawing order, enabled); null detaches. `targets` must outlive the view or be
    // detached first; the view detaches when destroyed.
    void AttachPointers(engine::PointerTargets* targets);
    void AttachPointers(engine::PointerTargets& targets) { AttachPointers(&targets); }
    // The camera drags are read through (not owned; null: none).
    void SetCamera(const engine::OrthoCamera* camera) { m_Camera = camera; }
    // The camera's orthographic size for a viewport `aspect` times wider than tall (0: the
    // case's own, for a screen of its class's shape).
    float CameraSize(float aspect = 0.0f) const { return m_Layout.GetCameraSize(aspect); }

    // Scripted input through the same gesture handlers a finger reaches, at the cards' world
    // positions, after landing the cards still in flight. ScriptDrag drags the top `count` cards of
    // column `from` onto column `to` and answers whether the board took the move; ScriptTap taps
    // the card at `row` (0 = bottom) of `column` and ScriptStockTap the stock, answering whether
    // the board moved cards.
    bool ScriptDrag(int from, int to, int count);
    bool ScriptTap(int column, int row);
    bool ScriptStockTap();

    // IBoardPresenter.
    void OnDealCard(int column, int row, int cardID) override;
    void OnDealStockPacket(int packet) override;
    void OnDealFinished() override;
    void OnFillCard(int cardID, int slot, float seconds) override;
    void OnHintMove(const Move& move, int index) override;
    void OnWandChosen(int cardID) override;
    void OnWandApplied(int cardID) override;
    void OnBoardInit() override;
    void OnHighlightCard(int cardID) override;
    void UpdateGraphics() override;
    void ReleaseObjects() override;
    void HideObjects() override;
    void OnOrientationChange(engine::DeviceOrientation orientation) override;

    // The board's view-side operations.
    void OnCardBeginDrag(CardView& view);
    void OnCardDrag(CardView& view);
    void OnCardEndDrag(CardView& view);
    // Puts the dragged cards back (each flies to its place) and forgets them.
    void ResetDragCards();
    // Enables or disables the ten columns' drop areas.
    void SetTableauColliders(bool on);
    engine::Vec3 OnGetCardPosition(PileType type, int pile, int row) const;

    // Catching up with the board at once (each frame does it too).
    void Sync();

    // State, for the window and for tests.
    const BoardLayout& Layout() const { return m_Layout; }
    CardView* FindCardView(int cardID) const;
    PileView* FindPileView(PileType type, int id) const;
    const std::vector<CardView*>& DraggedViews() const { return m_DragViews; }
    // The column the dragged cards would drop on now (lit on the board), or none.
    std::optional<int> DropTargetColumn() const { return m_DropColumn; }
    std::vector<HintCardView*> LiveHintCards() const;
    BoardRaycaster& Raycaster() const { return *m_Raycaster; }
    bool IsRotating() const { return m_OrientationHandle.IsRunning(); }
    bool AreasShown() const { return m_ShowAreas; }
    // The outline the board draws on each empty foundation slot, by slot id: a card's size,
    // centred where the slot's cards rest (world units). None while the areas are hidden.
    std::vector<std::pair<int, engine::CenteredRect>> FoundationOutlines() const;
    // The rotation of the stock and foundation images: 0 in portrait, 90 otherwise.
    float AreaRotation() const { return m_AreaRotation; }
    // The pointer targets in use: those attached, or the view's own.
    engine::PointerTargets& Pointers() { return m_Targets ? *m_Targets : m_OwnTargets; }
    // Whether the card waits for the deal or a fill to reach it.
    bool IsHeld(int cardID) const;

protected:
    void Awake() override;
    void Update() override;
    // The views follow the rules' board, which changes only in frames that run for their own
    // reasons (a tap, a task, a tween); the frame after such a one brings the views up to date.
    double UpdateDueIn() const override { return NoUpdateDue; }
    void OnDestroy() override;

private:
    struct Seen {
        bool valid = false;
        PileType type = PileType::Undefined;
        int pile = -1;
        int index = 0;
        CardStatus status = CardStatus::Hidden;
    };
    enum class Hold { None, Deal, Fill };

    const GameBoard& Rules() const { return m_Board.Board(); }
    void LoadLayoutAsset();
    void RegisterTemplates();
    void BuildPileViews();
    void PlacePileViews();
    void LoadCards();
    CardView* SpawnCard(int id);
    void WireCard(CardView& view);
    void SyncCard(const Card& card);
    // Flies the card to its place; when it turns over, it flips as it lands.
    void Fly(CardView& view, float seconds, std::function<void()> onArrival);
    // Puts the card at its place at once, in its resting drawing order.
    void Place(CardView& view);
    void ApplyTheme(CardView& view) const;
    void SyncPointers();
    void DespawnGhosts();
    const engine::OrthoCamera& ScriptCamera();
    engine::Vec2 CardSize() const { return m_Layout.CellSize(); }
    // A point on the card's uncovered strip, where a finger would touch it.
    engine::Vec2 TouchPoint(const CardView& view) const;
    void RouteAt(engine::GestureType type, engine::Vec2 world, engine::Vec2 pressWorld);
    // The pile nearest to the first dragged card among those it overlaps, or null.
    PileView* NearestDropPile(const CardView& first) const;
    // The drop target lit while dragging: the nearest pile the board would take the cards on.
    void UpdateDropTarget();
    // The dragged run's lift (its shadow) and the column it would drop on.
    void DrawDrag(engine::DrawList& list, engine::Vec2 card) const;
    // Catches up with the board and lands every flight (a script does not wait for them).
    void SettleForScript();
    engine::Task RotationTask();
    int MovesPlayed() const;

    GameBoardComponent& m_Board;
    const ConfigData* m_Config = nullptr;
    const IScreenDevice* m_Device;
    brackenkit::essentials::AssetBundleManager* m_Bundles;
    FrontThemeLoader m_LoadFront;
    BackThemeLoader m_LoadBack;
    std::optional<FrontCardTheme> m_FrontTheme;
    std::optional<BackCardTheme> m_BackTheme;
    CardFallbackStyle m_Style;
    BoardLayout m_Layout;
    bool m_LayoutSet = false;

    BoardRaycaster* m_Raycaster = nullptr;
    std::array<CardView*, GameBoard::NumCardsLindrel> m_Cards{};
    std::array<Seen, GameBoard::NumCardsLindrel> m_Seen{};
    std::array<Hold, GameBoard::NumCardsLindrel> m_Held{};
    std::vector<PileView*> m_Tableaus;
    std::vector<PileView*> m_Foundations;
    std::vector<PileView*> m_Stocks;
    std::vector<HintCardView*> m_HintCards;
    // The card each ghost copies, in step with m_HintCards.
    std::vector<int> m_HintCardIds;
    std::vector<CardView*> m_DragViews;
    std::optional<int> m_DropColumn;
    bool m_NeedsLoad = false;
    bool m_ShowAreas = false;
    bool m_Hidden = false;
    float m_AreaRotation = 0.0f;

    // The board's images (none in headless runs).
    CardDecor m_Decor;
    engine::TextureId m_EmptyPileTexture{};
    engine::TextureId m_FoundationSlotTexture{};
    engine::TextureId m_StockAreaTexture{};
    engine::TextureId m_FoundationAreaTexture{};

    engine::TaskHandle m_OrientationHandle;

    engine::PointerTargets* m_Targets = nullptr;
    engine::PointerTargets m_OwnTargets;
    std::map<int, engine::PointerTargetId> m_TargetIds;
    const engine::OrthoCamera* m_Camera = nullptr;
    engine::OrthoCamera m_ScriptCamera;
};

}  // namespace quillory::lindrel
