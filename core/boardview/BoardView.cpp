/*
 * Shows a board of cards on screen by following the rules object, which it reads but does not own.
 * Sync compares the board's cards with what each view last showed and starts flights and turns for
 * the differences, while the On… notices of the deal, fill, hint and wand flows decide when held
 * cards may leave. Places come from the layout, so its column positions must be recomputed before
 * any card is placed or flown. Pointer gestures reach the card views through one target per card,
 * go on to the board, and come back as changes that the next Sync shows. The drag list, the holds
 * and the load flag are shared by all these paths and decide which cards Sync may move.
 */
#include "core/boardview/BoardView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/boardview/BoardRaycaster.h"
#include "core/boardview/HintCardView.h"
#include "core/boardview/PileView.h"
#include "core/records/ConfigData.h"
#include "core/themes/ThemeLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/scene/SimplePool.h"
#include "essentials/textures/BundleTextures.h"

namespace quillory::lindrel {

namespace {

using brackenkit::essentials::BundleTextures;
using brackenkit::essentials::SimplePool;
using engine::DeviceOrientation;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kCardTemplate = "Card";
constexpr const char* kPileTemplate = "Pile";
constexpr const char* kHintTemplate = "HintCard";
constexpr const char* kGameBundle = "game";
// The theme ids used when there is no config or its current theme id is empty; UpdateGraphics
// reads them.
constexpr const char* kDefaultFront = "ft_6";
constexpr const char* kDefaultBack = "bc_25";

// The board's and the themes' images are drawn far smaller than they are made (a 300 px wide
// face on a 60 px card): they are drawn from copies reduced to the size shown.
engine::TextureId BoardTexture(const char* asset) {
    // Without shared textures the result is an empty id, which the drawing code takes as the sign
    // to draw plain rectangles instead.
    BundleTextures* textures = BundleTextures::Shared();
    return textures ? textures->GetSized(kGameBundle, asset) : engine::TextureId{};
}

// Turns a theme's asset name into an image. A missing or empty name gives a default image; a name
// without shared textures gives an image that has its Asset but an empty Texture.
CardImage ThemeImage(const std::optional<std::string>& asset) {
    CardImage image;
    if (!asset || asset->empty()) return image;
    image.Asset = *asset;
    if (BundleTextures* textures = BundleTextures::Shared())
        image.Texture = textures->GetSized(std::string(ThemesBundle), *asset);
    return image;
}

// Depth is left out on purpose of the measure: a card and a drop area may lie at different z, and
// that gap must not count when the nearest pile is chosen.
float Distance2D(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

BoardView::BoardView(GameBoardComponent& board, const IScreenDevice* device,
                     brackenkit::essentials::AssetBundleManager* bundles)
    : Component(UpdateMode::EveryFrame),
      m_Board(board),
      m_Device(device),
      m_Bundles(bundles),
      // Themes come from the bundle manager's "themes" bundle; without a manager (headless tools
      // and tests) there are none and the cards draw their faces of shapes.
      m_LoadFront([bundles](std::string_view id) -> std::optional<FrontCardTheme> {
          // The lambda holds a copy of the manager's pointer, so the test is made at each load and
          // not just once here. No theme is an ordinary result, which ApplyTheme turns into empty
          // images.
          if (bundles == nullptr) return std::nullopt;
          return LoadFrontCardTheme(id);
      }),
      m_LoadBack([bundles](std::string_view id) -> std::optional<BackCardTheme> {
          if (bundles == nullptr) return std::nullopt;
          return LoadBackCardTheme(id);
      }) {}

BoardView::~BoardView() = default;

// Replaces the loaders only; themes already loaded stay until UpdateGraphics runs again. An empty
// function is allowed, since UpdateGraphics tests each one before calling it, and leaves that side
// without a theme.
void BoardView::SetThemeLoaders(FrontThemeLoader front, BackThemeLoader back) {
    m_LoadFront = std::move(front);
    m_LoadBack = std::move(back);
}

// Set-up.

void BoardView::Awake() {
    // From here on a non-null m_Raycaster also marks the view as set up: Sync, SetLayout,
    // SetDevice and OnBoardInit test it before they touch pile views.
    m_Raycaster = &Object().AddComponent<BoardRaycaster>();
    // A layout handed over through SetLayout before this point is kept, and the asset is not read
    // over it.
    if (!m_LayoutSet) LoadLayoutAsset();
    if (m_Device != nullptr) {
        m_Layout.Init(m_Device->CurrentOrientation(), m_Device->DeviceRatio());
    } else {
        // With no device to ask, Init runs with the layout's own orientation and ratio. It must
        // run either way, because it picks the case whose numbers the pile views are placed with
        // below.
        m_Layout.Init(m_Layout.Orientation(), m_Layout.Ratio());
    }
    m_AreaRotation = IsPortrait(m_Layout.Orientation()) ? 0.0f : 90.0f;
    // The templates have to be known before the two steps that ask the pool for objects by
    // template name: the preload of the hint cards and BuildPileViews.
    RegisterTemplates();
    SimplePool::Preload(kHintTemplate, nullptr, HintPoolSize);
    m_Decor.Highlight = BoardTexture("board/card_highlight.png");
    m_Decor.Shadow = BoardTexture("board/card_shadow.png");
    m_EmptyPileTexture = BoardTexture("board/empty_pile.png");
    m_FoundationSlotTexture = BoardTexture("board/foundation_slot.png");
    m_StockAreaTexture = BoardTexture("board/stock_area.png");
    m_FoundationAreaTexture = BoardTexture("board/foundation_area.png");
    BuildPileViews();
    // A board that already holds a game (the view came after it) is shown as it stands.
    m_NeedsLoad = true;
}

// Puts the built-in layout in place first, so that each way out of this method (no manager, no
// record under either name, an exception) leaves a usable layout. A record that loads replaces it
// whole. Orientation and ratio are not among the record's fields, which is why Awake calls Init
// afterwards.
void BoardView::LoadLayoutAsset() {
    m_Layout = BoardLayout::BuiltIn();
    if (m_Bundles == nullptr) return;
    brackenkit::essentials::AssetBundleManager* bundles = m_Bundles;
    try {
        for (const char* name : {"BoardLayout", "BoardLayout.json"}) {
            if (auto layout = bundles->LoadRecord<BoardLayout>(kGameBundle, name)) {
                m_Layout = std::move(*layout);
                return;
            }
        }
    } catch (const std::exception& error) {
        // Without the bundle the built-in layout serves; the images stay none likewise.
        engine::Log(engine::LogLevel::Warning, std::string("[BoardView] ") + error.what());
    }
}

// Swaps the layout and keeps the device it is for: orientation and ratio are read from the old
// layout first, because the new one may carry other values. Init empties the columns' position
// tables, so they are filled again from the board before anything is placed. Before Awake the new
// layout is just stored, and Awake places the piles later.
void BoardView::SetLayout(BoardLayout layout) {
    const DeviceOrientation o = m_Layout.Orientation();
    const BoardLayout::DeviceRatio r = m_Layout.Ratio();
    m_Layout = std::move(layout);
    m_LayoutSet = true;
    m_Layout.Init(o, r);
    if (m_Raycaster) {
        m_Layout.UpdateTableauPositions(Rules().Tableaus());
        PlacePileViews();
        // Held cards are left where they are. They wait for a deal or fill notice, and that flight
        // will ask the new layout for its target.
        for (CardView* view : m_Cards)
            if (view && view->Loaded() && !IsHeld(view->GetCard().ID())) Place(*view);
    }
}

// Applies a new device at once, without the wait that OnOrientationChange makes. The columns are
// laid out again before the early return, so the layout is current even when there are no pile
// views yet.
void BoardView::SetDevice(DeviceOrientation orientation, BoardLayout::DeviceRatio ratio) {
    m_Layout.SetDevice(orientation, ratio);
    m_Layout.UpdateTableauPositions(Rules().Tableaus());
    m_AreaRotation = IsPortrait(orientation) ? 0.0f : 90.0f;
    if (!m_Raycaster) return;
    PlacePileViews();
    const Vec3 scale = m_Layout.GetCardScale();
    for (CardView* view : m_Cards) {
        if (!view || !view->Loaded()) continue;
        // Each loaded card takes the new scale, held and dragged ones included, but those two
        // kinds keep their position: one waits for its notice, the other follows the pointer.
        view->Object().SetLocalScale(scale);
        if (!IsHeld(view->GetCard().ID()) && !view->IsDragging()) Place(*view);
    }
}

// Templates belong to the engine and not to this view, so each is registered only if its name is
// still free. A second board view in the same engine then finds them there.
void BoardView::RegisterTemplates() {
    engine::Engine& engine = GetEngine();
    if (!engine.HasTemplate(kCardTemplate))
        engine.RegisterTemplate(kCardTemplate,
                                [](engine::SceneObject& o) { o.AddComponent<CardView>(); });
    if (!engine.HasTemplate(kPileTemplate))
        engine.RegisterTemplate(kPileTemplate,
                                [](engine::SceneObject& o) { o.AddComponent<PileView>(); });
    if (!engine.HasTemplate(kHintTemplate))
        engine.RegisterTemplate(kHintTemplate,
                                [](engine::SceneObject& o) { o.AddComponent<HintCardView>(); });
}

// Fills each list up to its count instead of rebuilding it, so a repeated call spawns only what is
// missing: nothing after a plain new game, the whole set after ReleaseObjects. A view's index in
// its list is its pile's id, and other methods rely on that. If the pool gives no object, the list
// stays shorter.
void BoardView::BuildPileViews() {
    auto spawnAll = [this](std::vector<PileView*>& views, int count) {
        while (static_cast<int>(views.size()) < count) {
            engine::SceneObject* object = SimplePool::Spawn(kPileTemplate, {}, 0.0f);
            if (!object) break;
            object->SetParent(&Object());
            views.push_back(object->GetComponent<PileView>());
        }
    };
    spawnAll(m_Tableaus, GameBoard::NumTableaus);
    spawnAll(m_Foundations, GameBoard::NumFoundations);
    spawnAll(m_Stocks, GameBoard::NumStocks);
    PlacePileViews();
}

// Gives each pile view its pile, place and size. A view loaded for the first time takes them in
// one call together with the raycaster; a view already loaded has them updated one by one.
void BoardView::PlacePileViews() {
    auto place = [this](std::vector<PileView*>& views, const std::vector<Pile>& piles,
                        PileType type) {
        for (std::size_t i = 0; i < views.size(); ++i) {
            PileView* view = views[i];
            if (!view) continue;
            const int id = static_cast<int>(i);
            // Where the board has no pile with this index yet, an empty pile of the right type and
            // id stands in, so the view still knows what it represents.
            const Pile pile = i < piles.size() ? piles[i] : Pile(type, id);
            const Vec3 position = m_Layout.GetPilePosition(type, id);
            const Vec2 size = m_Layout.GetPileSize(type);
            // A column's own position is that of its drop area, so its empty marker has to ask for
            // row 0 instead. For foundation and stock piles the two places are the same.
            const Vec3 empty =
                type == PileType::Tableau ? m_Layout.GetTableauCardPosition(id, 0) : position;
            view->Object().SetLocalPosition(position);
            if (!view->Loaded()) {
                view->SetRaycaster(m_Raycaster);
                view->Load(pile, size.x, size.y, empty);
            } else {
                view->Load(pile);
                view->SetSize(size);
                view->SetPosition(position);
                view->SetEmptyPosition(empty);
            }
        }
    };
    place(m_Tableaus, Rules().Tableaus(), PileType::Tableau);
    place(m_Foundations, Rules().Foundations(), PileType::Foundation);
    place(m_Stocks, Rules().Stocks(), PileType::Stock);
}

// Returns the one view for a card id, spawning it on first use. Ids index m_Cards directly, so an
// id outside 0 to NumCardsLindrel - 1 gives null, as does a pool that yields no object; callers
// must test the result.
CardView* BoardView::SpawnCard(int id) {
    if (id < 0 || id >= GameBoard::NumCardsLindrel) return nullptr;
    // A reference to the pointer, so that the assignment below stores the new view in m_Cards
    // itself.
    CardView*& slot = m_Cards[static_cast<std::size_t>(id)];
    if (slot) return slot;
    engine::SceneObject* object =
        SimplePool::Spawn(kCardTemplate, m_Layout.GetDealPosition(), 0.0f);
    if (!object) return nullptr;
    object->SetParent(&Object());
    slot = object->GetComponent<CardView>();
    return slot;
}

// Connects a card view's callbacks to this object; LoadCards sets them anew on each load. Taps on
// cards and on the stock end with Sync, so the board's answer begins to show at once instead of at
// the next Update.
void BoardView::WireCard(CardView& view) {
    view.OnGetCardPosition = [this](PileType type, int pile, int row) {
        return OnGetCardPosition(type, pile, row);
    };
    view.OnCardClicked = [this](CardView& card) {
        m_Board.OnCardTapped(card.GetCard().ID());
        Sync();
    };
    view.OnStockClicked = [this] {
        m_Board.OnStockClicked();
        Sync();
    };
    view.OnCardBeginDrag = [this](CardView& card) {
        OnCardBeginDrag(card);
    };
    view.OnCardDrag = [this](CardView& card) {
        OnCardDrag(card);
    };
    view.OnCardEndDrag = [this](CardView& card) {
        OnCardEndDrag(card);
    };
    view.TapToMoveSetting = [this] {
        return m_Board.Host().TapToMove();
    };
}

// Loads the views of the board's cards, wherever the board holds them: at the deal position
// while the opening deal is still to come, else at their places.
void BoardView::LoadCards() {
    m_NeedsLoad = false;
    m_Hidden = false;
    // Places are computed before the loop, because Place and the pile views read the column tables
    // this call fills.
    m_Layout.UpdateTableauPositions(Rules().Tableaus());
    PlacePileViews();
    const bool dealing = Rules().Phase() == GameBoardState::Dealing;
    const Vec3 scale = m_Layout.GetCardScale();
    auto loadPile = [&](const Pile& pile) {
        for (const Card& card : pile.Cards()) {
            CardView* view = SpawnCard(card.ID());
            if (!view) continue;
            view->Object().SetActive(true);
            view->Object().SetLocalScale(scale);
            view->Load(card.ID(), card.RankNumber(), card.Suit());
            view->Load(card);
            WireCard(*view);
            ApplyTheme(*view);
            // What is shown now is recorded as seen, so the next Sync does not take a freshly
            // loaded card for one that has moved.
            Seen& seen = m_Seen[static_cast<std::size_t>(card.ID())];
            seen = {true, card.GetPileType(), card.PileID(), card.Index(), card.Status()};
            if (dealing) {
                // The hold keeps SyncCard from flying the card to its place, which the board
                // already knows, before the deal reaches it. OnDealCard, OnDealStockPacket or
                // OnDealFinished lifts it.
                m_Held[static_cast<std::size_t>(card.ID())] = Hold::Deal;
                view->Object().SetLocalPosition(m_Layout.GetDealPosition());
                // All cards lie on one spot now, so the order alone decides what is on top. For
                // the same index above 0 a lower packet id lies higher: at index 3, packet 0 gets
                // 3 * NumStocks + 10 and packet 1 gets 3 less.
                if (card.GetPileType() == PileType::Stock)
                    view->SetSortingOrder((GameBoard::NumStocks - card.PileID()) * card.Index() +
                                          10);
                else
                    view->SetSortingOrder(card.Index());
            } else {
                m_Held[static_cast<std::size_t>(card.ID())] = Hold::None;
                Place(*view);
            }
        }
    };
    for (const Pile& pile : Rules().Tableaus()) loadPile(pile);
    for (const Pile& pile : Rules().Foundations()) loadPile(pile);
    for (const Pile& pile : Rules().Stocks()) loadPile(pile);
    m_ShowAreas = true;
}

// Loads the chosen themes and puts them on the views that are loaded; views loaded later get them
// from LoadCards.
void BoardView::UpdateGraphics() {
    const std::string front = m_Config && !m_Config->CurFrontCardTheme().empty()
                                  ? m_Config->CurFrontCardTheme()
                                  : kDefaultFront;
    const std::string back = m_Config && !m_Config->CurBackCardTheme().empty()
                                 ? m_Config->CurBackCardTheme()
                                 : kDefaultBack;
    // Both themes are dropped before loading, so a loader that throws leaves no old theme behind.
    // The front is loaded first: if only the back throws, the new front is still used.
    m_FrontTheme.reset();
    m_BackTheme.reset();
    try {
        if (m_LoadFront) m_FrontTheme = m_LoadFront(front);
        if (m_LoadBack) m_BackTheme = m_LoadBack(back);
    } catch (const std::exception& error) {
        // No themes bundle: the cards draw their faces of shapes.
        engine::Log(engine::LogLevel::Warning, std::string("[BoardView] ") + error.what());
    }
    for (CardView* view : m_Cards)
        if (view && view->Loaded()) ApplyTheme(*view);
}

// Looks up the card's own face in the front theme and the shared back in the back theme. Whatever
// is missing goes to the view as an empty image.
void BoardView::ApplyTheme(CardView& view) const {
    const Card& card = view.GetCard();
    std::optional<std::string> front;
    if (m_FrontTheme)
        front = m_FrontTheme->GetCardSprite(card.Suit(), static_cast<int>(card.Rank()));
    std::optional<std::string> back;
    if (m_BackTheme) back = m_BackTheme->Back;
    view.UpdateGraphics(ThemeImage(front), ThemeImage(back));
}

// Following the board.

void BoardView::Update() {
    // The order matters: Sync may load, hold or move cards and has to come before SyncPointers,
    // which copies the cards' places, sorting orders and holds into the touch areas. Hint ghosts
    // go in the same frame in which the board stops showing a hint.
    Sync();
    if (!m_Board.IsShowingHint()) DespawnGhosts();
    SyncPointers();
}

// Brings the views in line with the board and can be called as often as wanted: when nothing has
// changed, no card gets a new flight. The flow notices call it first, so that the views they need
// exist and carry the latest state.
void BoardView::Sync() {
    if (!m_Raycaster) return;
    const GameBoard& rules = Rules();
    // A pending load waits until the board holds at least one card, then loads all views and ends
    // this pass. This test comes before the one for m_Hidden, so a new game shows again after
    // HideObjects; LoadCards clears that flag.
    if (m_NeedsLoad) {
        int cards = 0;
        for (const Pile& pile : rules.Tableaus()) cards += pile.GetSize();
        for (const Pile& pile : rules.Foundations()) cards += pile.GetSize();
        for (const Pile& pile : rules.Stocks()) cards += pile.GetSize();
        if (cards == 0) return;
        if (!m_FrontTheme && !m_BackTheme) UpdateGraphics();
        LoadCards();
        return;
    }
    if (m_Hidden) return;
    // One card more or less can change the steps of a whole column, so all columns are laid out
    // before any card is compared with its place. Cards that did not change pile then still glide
    // to their new rows.
    m_Layout.UpdateTableauPositions(rules.Tableaus());
    for (std::size_t i = 0; i < m_Tableaus.size() && i < rules.Tableaus().size(); ++i) {
        m_Tableaus[i]->Load(rules.Tableaus()[i]);
        m_Tableaus[i]->SetEmptyPosition(m_Layout.GetTableauCardPosition(static_cast<int>(i), 0));
    }
    for (std::size_t i = 0; i < m_Foundations.size() && i < rules.Foundations().size(); ++i)
        m_Foundations[i]->Load(rules.Foundations()[i]);
    for (std::size_t i = 0; i < m_Stocks.size() && i < rules.Stocks().size(); ++i)
        m_Stocks[i]->Load(rules.Stocks()[i]);
    for (const Pile& pile : rules.Tableaus())
        for (const Card& card : pile.Cards()) SyncCard(card);
    for (const Pile& pile : rules.Foundations())
        for (const Card& card : pile.Cards()) SyncCard(card);
    for (const Pile& pile : rules.Stocks())
        for (const Card& card : pile.Cards()) SyncCard(card);
}

// Handles one card: finds what changed since the last pass, updates the view's copy, then decides
// whether the card turns, flies or waits. Cards without a loaded view are skipped.
void BoardView::SyncCard(const Card& card) {
    const auto id = static_cast<std::size_t>(card.ID());
    if (id >= m_Cards.size()) return;
    CardView* view = m_Cards[id];
    if (!view || !view->Loaded()) return;
    Seen& seen = m_Seen[id];
    const bool moved = !seen.valid || seen.type != card.GetPileType() ||
                       seen.pile != card.PileID() || seen.index != card.Index();
    const bool statusChanged = !seen.valid || seen.status != card.Status();
    // Stored before any of the returns below, so a change counts as new in just one pass. A second
    // pass would otherwise turn the same card again.
    seen = {true, card.GetPileType(), card.PileID(), card.Index(), card.Status()};

    // The view keeps a status of its own while the board's has not changed (a dealt card shows
    // its face before the deal's end makes it Movable on the board).
    const CardStatus shown = view->GetCard().Status();
    Card copy = card;
    if (!statusChanged) copy.SetStatus(shown);
    view->SetCard(copy);

    // A card that has just reached a foundation during a fill is held where it is until OnFillCard
    // gives it its moment and flight time. A hold already set, such as that of the deal, is not
    // overwritten.
    if (moved && card.GetPileType() == PileType::Foundation && m_Board.IsFilling() &&
        m_Held[id] == Hold::None)
        m_Held[id] = Hold::Fill;

    // Compares with the side the view shows, not with the board's former status. A dealt top card
    // is already Movable in its view when the board changes it from Hidden to Movable: both sides
    // are then face up, and no second flip happens.
    const bool turns =
        statusChanged && ((shown == CardStatus::Hidden) != (card.Status() == CardStatus::Hidden));
    std::function<void()> turnOver;
    if (statusChanged) {
        const CardStatus status = card.Status();
        if (turns) {
            turnOver = [view, status] {
                view->SetCardStatus(status);
                view->Flip();
            };
        } else {
            view->SetCardStatus(status);
        }
    }
    // Held and dragged cards, and all cards during a rotation, start no flight here. The move is
    // already marked as seen, but a later pass still starts the flight if the place differs from
    // TargetPos().
    if (m_Held[id] != Hold::None || view->IsDragging() ||
        std::find(m_DragViews.begin(), m_DragViews.end(), view) != m_DragViews.end() ||
        IsRotating()) {
        // Not flying now: a card turning over turns where it waits.
        if (turnOver) turnOver();
        return;
    }
    // Card indices count from 1 and rows from 0: the card with index 1 lies in row 0.
    const Vec3 target = OnGetCardPosition(card.GetPileType(), card.PileID(), card.Index() - 1);
    const Vec3 aim = view->TargetPos();
    // The place is compared with where the view is already heading, not with where it is now, so a
    // card in mid-flight is not started again on each frame. The tolerance of 0.001 per axis
    // absorbs rounding; depth is not compared.
    const bool retarget =
        moved || std::abs(target.x - aim.x) > 0.001f || std::abs(target.y - aim.y) > 0.001f;
    if (retarget) {
        Fly(*view, 0.0f, std::move(turnOver));
    } else if (turnOver) {
        // At its place, or already flying there: it turns over now.
        turnOver();
    }
}

// Flies a card to its place and runs onArrival there. The function is passed on without being
// moved, because the line after may still have to call it.
void BoardView::Fly(CardView& view, float seconds, std::function<void()> onArrival) {
    view.MoveToPosition(onArrival, seconds, 0.0f);
    // A card already at its place does not fly and gets no arrival: it turns over at once.
    if (!view.IsMoving() && onArrival) onArrival();
}

// Puts a card at its place without a flight.
void BoardView::Place(CardView& view) {
    view.UpdatePosition();
    // A foundation slot's cards rest in the order a fill gives them on arrival: later slots
    // above earlier ones, where the slots overlap.
    const Card& card = view.GetCard();
    // Index 3 in slot 2 gives 3 + 20 = 23, while the same index in slot 1 gives 13. OnFillCard
    // uses the same formula and must be changed together with this one.
    if (card.GetPileType() == PileType::Foundation)
        view.SetSortingOrder(card.Index() + card.PileID() * 10);
}

bool BoardView::IsHeld(int cardID) const {
    return cardID >= 0 && cardID < GameBoard::NumCardsLindrel &&
           m_Held[static_cast<std::size_t>(cardID)] != Hold::None;
}

// Only columns spread their cards out, so `row` counts for them alone; the cards of a foundation
// or stock pile all share the pile's position.
Vec3 BoardView::OnGetCardPosition(PileType type, int pile, int row) const {
    if (type == PileType::Tableau) return m_Layout.GetTableauCardPosition(pile, row);
    return m_Layout.GetPilePosition(type, pile);
}

// The flows' notices.

void BoardView::OnBoardInit() {
    // Clears the view for a new game. The drag is dropped first, since ResetDragCards sends the
    // dragged cards flying home and the loop below then stops those flights along with the rest.
    // The card views are kept but switched off; LoadCards turns on again the ones the new board
    // uses.
    ResetDragCards();
    DespawnGhosts();
    for (CardView* view : m_Cards) {
        if (!view) continue;
        view->StopAllMovement();
        view->Object().SetActive(false);
    }
    m_Seen.fill({});
    m_Held.fill(Hold::None);
    m_ShowAreas = false;
    m_NeedsLoad = true;
    if (m_Raycaster) {
        BuildPileViews();
        for (PileView* pile : m_Tableaus) pile->Object().SetActive(true);
        for (PileView* pile : m_Foundations) pile->Object().SetActive(true);
        for (PileView* pile : m_Stocks) pile->Object().SetActive(true);
        // The columns' drop areas are on only while a card is being dragged.
        SetTableauColliders(false);
    }
}

// Sync comes first, because this may be the first notice after a new board and the views may not
// be loaded yet. Then the card's hold is lifted and it flies to its column.
void BoardView::OnDealCard(int column, int row, int cardID) {
    Sync();
    CardView* view = FindCardView(cardID);
    if (!view) return;
    m_Held[static_cast<std::size_t>(cardID)] = Hold::None;
    const Pile* pile = Rules().FindPile(PileType::Tableau, column);
    // Only the last card of the column turns face up: with 6 cards that is row 5. Its view becomes
    // Movable on arrival, ahead of the board, and SyncCard keeps that status until the board's own
    // changes.
    const bool top = pile && row == pile->GetSize() - 1;
    std::function<void()> arrival;
    if (top)
        arrival = [view] {
            view->SetCardStatus(CardStatus::Movable);
            view->Flip();
        };
    Fly(*view, 0.0f, std::move(arrival));
}

// Releases all cards of one stock packet together; an unknown packet does nothing. They are not
// turned over.
void BoardView::OnDealStockPacket(int packet) {
    Sync();
    const Pile* pile = Rules().FindPile(PileType::Stock, packet);
    if (!pile) return;
    for (const Card& card : pile->Cards()) {
        CardView* view = FindCardView(card.ID());
        if (!view) continue;
        m_Held[static_cast<std::size_t>(card.ID())] = Hold::None;
        Fly(*view, 0.0f, nullptr);
    }
}

// Lifts every deal hold that is left, so no card stays behind at the deal position if some notices
// did not come. Fill holds are not touched. Sync follows the release, so status changes made at
// the end of the deal reach cards that are no longer held.
void BoardView::OnDealFinished() {
    for (std::size_t id = 0; id < m_Held.size(); ++id) {
        if (m_Held[id] != Hold::Deal) continue;
        m_Held[id] = Hold::None;
        if (m_Cards[id]) Fly(*m_Cards[id], 0.0f, nullptr);
    }
    Sync();
}

// The Sync here is what moves the card to its foundation in the view and, during a fill, holds it;
// the hold is lifted straight after, so the flight uses `seconds`. The final sorting order is set
// on arrival and not at the start.
void BoardView::OnFillCard(int cardID, int slot, float seconds) {
    Sync();
    CardView* view = FindCardView(cardID);
    if (!view) return;
    m_Held[static_cast<std::size_t>(cardID)] = Hold::None;
    Fly(*view, seconds,
        [view, slot] { view->SetSortingOrder(view->GetCard().Index() + slot * 10); });
}

// Shows a suggested move with ghost cards while the real cards stay put. Moves other than column
// to column, unknown piles and a run the source cannot supply show nothing.
void BoardView::OnHintMove(const Move& move, int /*index*/) {
    if (move.Type != MoveType::TableauToTableau) return;
    const Pile* source = Rules().FindPile(PileType::Tableau, move.From);
    const Pile* target = Rules().FindPile(PileType::Tableau, move.To);
    if (!source || !target) return;
    const auto cards = source->PeekFromSize(move.Size);
    if (!cards) return;
    // The ghosts land below the target's cards: with 5 cards there and a run of 3, they fly to
    // rows 5, 6 and 7.
    const int base = target->GetSize();
    for (int j = 0; j < static_cast<int>(cards->size()); ++j) {
        const Card& card = (*cards)[static_cast<std::size_t>(j)];
        CardView* real = FindCardView(card.ID());
        if (!real) continue;
        engine::SceneObject* object =
            SimplePool::Spawn(kHintTemplate, real->GetTransformPosition(), 0.0f);
        if (!object) continue;
        object->SetParent(&Object());
        object->SetLocalPosition(real->GetTransformPosition());
        object->SetLocalScale(m_Layout.GetCardScale());
        auto* ghost = object->GetComponent<HintCardView>();
        ghost->Load(real->Front(), CardView::MoveLayer + j);
        ghost->FlyTo(m_Layout.GetTableauCardPosition(move.To, base + j), HintFlightSeconds);
        ghost->Despawn(HintGhostSeconds);
        // The two lists run in parallel: Draw uses the same index in both to find the real card
        // behind a ghost. Add to them and clear them together.
        m_HintCards.push_back(ghost);
        m_HintCardIds.push_back(card.ID());
    }
}

void BoardView::OnWandChosen(int cardID) {
    if (CardView* view = FindCardView(cardID)) view->ShowChosen();
}

// Sync first gives the view its new pile and index, so that Fly heads for the new place. If the
// card is already there, Fly runs the function at once and the glow still ends.
void BoardView::OnWandApplied(int cardID) {
    Sync();
    // The chosen card stops glowing where it lands.
    if (CardView* view = FindCardView(cardID))
        Fly(*view, WandFlightSeconds, [view] { view->EndChosen(); });
}

void BoardView::OnHighlightCard(int cardID) {
    if (CardView* view = FindCardView(cardID)) view->Highlight();
}

// Ends the ghosts at once. Some may already be gone, because OnHintMove gave each its own delayed
// despawn, and those are skipped.
void BoardView::DespawnGhosts() {
    for (HintCardView* ghost : m_HintCards)
        if (!ghost->Despawned()) ghost->Despawn(0.0f);
    m_HintCards.clear();
    m_HintCardIds.clear();
}

std::vector<HintCardView*> BoardView::LiveHintCards() const {
    std::vector<HintCardView*> live;
    for (HintCardView* ghost : m_HintCards)
        if (!ghost->Despawned()) live.push_back(ghost);
    return live;
}

// Gives all card and pile views back and forgets them, unlike HideObjects, which keeps them. The
// drag list and the ghosts are emptied first, because they point to views or pooled objects. Empty
// pile lists make the next BuildPileViews spawn a full set.
void BoardView::ReleaseObjects() {
    ResetDragCards();
    DespawnGhosts();
    for (CardView*& view : m_Cards) {
        if (!view) continue;
        view->StopAllMovement();
        view->Release();
        view = nullptr;
    }
    for (auto* list : {&m_Tableaus, &m_Foundations, &m_Stocks}) {
        for (PileView* pile : *list) pile->Release();
        list->clear();
    }
    m_Seen.fill({});
    m_Held.fill(Hold::None);
    m_ShowAreas = false;
    m_NeedsLoad = true;
}

// Switches the views off but keeps them. m_Hidden then stops Sync until the next load clears it,
// which OnBoardInit asks for through m_NeedsLoad.
void BoardView::HideObjects() {
    for (CardView* view : m_Cards)
        if (view) view->Object().SetActive(false);
    for (auto* list : {&m_Tableaus, &m_Foundations, &m_Stocks})
        for (PileView* pile : *list) pile->Object().SetActive(false);
    m_ShowAreas = false;
    m_Hidden = true;
}

// Rotation.

void BoardView::OnOrientationChange(DeviceOrientation orientation) {
    // The layout changes at once, the views only after RotationDelay. The hint is stopped because
    // its ghosts were aimed at places of the old orientation. With StartPolicy::Replace, a second
    // rotation during the wait starts the wait again, and the views are placed once for the last
    // orientation.
    m_Board.StopHint();
    BoardLayout::DeviceRatio ratio = m_Layout.Ratio();
    if (m_Device != nullptr) ratio = m_Device->DeviceRatio();
    m_Layout.SetDevice(orientation, ratio);
    m_Layout.UpdateTableauPositions(Rules().Tableaus());
    m_AreaRotation = IsPortrait(orientation) ? 0.0f : 90.0f;
    if (IsActiveAndEnabled())
        StartTask(m_OrientationHandle, RotationTask(), engine::StartPolicy::Replace);
}

engine::Task BoardView::RotationTask() {
    // Only after the wait are piles and cards put in place, without flights. Inactive and held
    // cards are left out.
    co_await engine::WaitSeconds(RotationDelay);
    PlacePileViews();
    const Vec3 scale = m_Layout.GetCardScale();
    for (CardView* view : m_Cards) {
        if (!view || !view->Loaded() || !view->Object().ActiveInHierarchy()) continue;
        if (IsHeld(view->GetCard().ID())) continue;
        view->Object().SetLocalScale(scale);
        Place(*view);
    }
}

// Dragging.

void BoardView::OnCardBeginDrag(CardView& view) {
    // Starts a drag: the board names the cards that move together, and their views are lifted into
    // m_DragViews. If that list stays empty, the later drag callbacks have nothing to move.
    m_Board.Host().PlaySound("card_pickup");
    if (Rules().Phase() != GameBoardState::Playing) {
        ResetDragCards();
        return;
    }
    // The board's clock starts and its hint stops even when the card cannot be dragged.
    ResetDragCards();
    const std::vector<int> ids = m_Board.OnCardBeginDrag(view.GetCard().ID());
    if (view.GetCard().GetPileType() != PileType::Tableau) return;
    SetTableauColliders(true);
    for (int id : ids) {
        CardView* dragged = FindCardView(id);
        if (!dragged) continue;
        // A card caught in flight is stopped, or its flight would go on pulling it away from the
        // pointer. Adding LiftLayer to the index puts the run above the resting cards and keeps
        // its own order.
        dragged->StopAllMovement();
        dragged->SetSortingOrder(dragged->GetCard().Index() + CardView::LiftLayer);
        m_DragViews.push_back(dragged);
    }
}

// Picks, among the piles the card's image touches, the one whose centre is nearest to the card's.
// The result is null when it touches none, or none closer than 1000 world units; of two equally
// near piles the first one wins.
PileView* BoardView::NearestDropPile(const CardView& first) const {
    PileView* nearest = nullptr;
    float best = 1000.0f;
    for (PileView* pile : m_Raycaster->GetOverlapPiles(first, CardSize())) {
        const float d = Distance2D(pile->Position(), first.GetTransformPosition());
        if (d < best) {
            best = d;
            nearest = pile;
        }
    }
    return nearest;
}

// Decides only what is highlighted; the drop itself asks for the nearest pile again in
// OnCardEndDrag.
void BoardView::UpdateDropTarget() {
    m_DropColumn.reset();
    if (m_DragViews.empty()) return;
    // The pile the drop would go to, lit only when the board would take the cards there.
    const PileView* nearest = NearestDropPile(*m_DragViews.front());
    if (!nearest) return;
    const Pile& pile = nearest->GetPile();
    if (Rules().CanDropDragCards(PileRef{pile.Type(), pile.ID()})) m_DropColumn = pile.ID();
}

void BoardView::OnCardDrag(CardView& view) {
    // Without a camera no pointer position means anything; scripted drags bring their own.
    if (!m_Camera && m_ScriptCamera.ViewportHeight() == 0) return;
    if (Rules().Phase() != GameBoardState::Playing) {
        ResetDragCards();
        return;
    }
    if (m_DragViews.empty()) return;
    m_Board.StopHint();
    const std::array<float, 4> limits = m_Layout.GetLimits();
    const Vec2 p = view.PointerWorld();
    // The limits are left, right, bottom and top. A pointer above the top edge leaves the run
    // where it was last put.
    if (p.y > limits[3]) return;
    CardView& first = *m_DragViews.front();
    CardView& last = *m_DragViews.back();
    const Vec3 from = first.GetTransformPosition();
    const Vec3 shift{p.x - from.x, p.y - from.y, 0.0f};
    const Vec3 lastAt = last.GetTransformPosition() + shift;
    // The last card is tested because the run hangs down from the first. With the first card at y
    // 1.0, the last at 0.4 and the pointer at -1.0, the shift is -2.0 and the last card would
    // reach -1.6; a bottom limit of -1.5 refuses the whole step.
    if (lastAt.x > limits[1] || lastAt.x < limits[0] || lastAt.y < limits[2]) return;
    // The first card goes to the pointer and keeps its depth; the others move by the same shift,
    // which preserves the spacing of the run.
    first.SetTransformPosition({p.x, p.y, from.z});
    for (std::size_t i = 1; i < m_DragViews.size(); ++i)
        m_DragViews[i]->MoveTransformPosition(shift);
    UpdateDropTarget();
}

void BoardView::OnCardEndDrag(CardView& /*view*/) {
    if (Rules().Phase() != GameBoardState::Playing) {
        ResetDragCards();
        SetTableauColliders(false);
        return;
    }
    if (m_DragViews.empty()) return;
    m_DropColumn.reset();
    // The nearest pile must be found before the columns' drop areas are switched off in the next
    // line, since the cast looks for those areas.
    PileView* nearest = NearestDropPile(*m_DragViews.front());
    SetTableauColliders(false);
    std::optional<PileRef> target;
    if (nearest) target = PileRef{nearest->GetPile().Type(), nearest->GetPile().ID()};
    const std::vector<CardView*> dropped = m_DragViews;
    // The drag list is emptied before the board answers, because SyncCard starts no flight for
    // cards in it. After an accepted drop, Sync must be able to fly them; the copy in `dropped`
    // serves a refused one.
    m_DragViews.clear();
    const bool accepted = m_Board.OnCardEndDrag(target);
    if (!accepted) {
        // The board refused (and played "card_wrong"): the cards fly back.
        for (CardView* card : dropped) card->MoveToPosition();
        return;
    }
    Sync();
}

// Breaks off a drag: the lifted cards fly back to their places and the board forgets its dragged
// cards too. Without a drag only the board's part has an effect.
void BoardView::ResetDragCards() {
    m_DropColumn.reset();
    for (CardView* view : m_DragViews) {
        view->SetDragging(false);
        view->MoveToPosition();
    }
    m_DragViews.clear();
    m_Board.ResetDragCards();
}

void BoardView::SetTableauColliders(bool on) {
    for (PileView* pile : m_Tableaus) pile->ActivateCollider(on);
}

// Pointers.

void BoardView::AttachPointers(engine::PointerTargets* targets) {
    // The old targets are removed before m_Targets changes, as their ids belong to the registry
    // that issued them. SyncPointers then registers all cards in the new one.
    engine::PointerTargets& current = Pointers();
    for (const auto& [id, target] : m_TargetIds) current.Remove(target);
    m_TargetIds.clear();
    m_Targets = targets;
    SyncPointers();
}

// Keeps one pointer target per card id and refreshes its area, order and state on each call, so
// touches hit cards where they are now, even in flight.
void BoardView::SyncPointers() {
    engine::PointerTargets& targets = Pointers();
    const Vec2 size = CardSize();
    for (CardView* view : m_Cards) {
        if (!view) continue;
        const int id = view->GetCard().ID();
        const Vec3 p = view->GetTransformPosition();
        const Vec3 s = view->Object().LocalScale();
        const engine::CenteredRect area{{p.x, p.y}, {size.x * s.x, size.y * s.y}};
        // Held cards cannot be touched, so a card still waiting for its deal or fill flight does
        // not react.
        const bool enabled = view->Loaded() && view->Object().ActiveInHierarchy() && !IsHeld(id);
        auto found = m_TargetIds.find(id);
        if (found == m_TargetIds.end()) {
            engine::PointerHandlers handlers;
            // The handlers keep the card's id and not its view, and look the view up when the
            // event comes. After ReleaseObjects the look-up gives null and the event is ignored.
            handlers.onTap = [this, id](const engine::PointerEvent&) {
                if (CardView* card = FindCardView(id)) card->OnPointerTap();
            };
            handlers.onDragStart = [this, id](const engine::PointerEvent& e) {
                if (CardView* card = FindCardView(id)) card->OnPointerDragStart(e.worldPosition);
            };
            handlers.onDrag = [this, id](const engine::PointerEvent& e) {
                if (CardView* card = FindCardView(id)) card->OnPointerDrag(e.worldPosition);
            };
            handlers.onDragEnd = [this, id](const engine::PointerEvent& e) {
                if (CardView* card = FindCardView(id)) card->OnPointerDragEnd(e.worldPosition);
            };
            found = m_TargetIds
                        .emplace(id, targets.Add(area, view->SortingOrder(), std::move(handlers)))
                        .first;
        }
        // Runs for a target just added as well, because Add takes no enabled state.
        targets.Update(found->second, area, view->SortingOrder(), enabled);
    }
}

// The handlers capture `this`, so the targets have to leave the registry before this object goes
// away.
void BoardView::OnDestroy() {
    engine::PointerTargets& targets = Pointers();
    for (const auto& [id, target] : m_TargetIds) targets.Remove(target);
    m_TargetIds.clear();
    m_Targets = nullptr;
}

// Scripted input.

const engine::OrthoCamera& BoardView::ScriptCamera() {
    if (m_Camera) return *m_Camera;
    // Without a window the gestures are made through a camera of a phone held the current way.
    const bool portrait = IsPortrait(m_Layout.Orientation());
    // Making this camera also gives it a viewport height above 0, which is what lets OnCardDrag
    // pass its first test when no real camera is set.
    m_ScriptCamera = engine::OrthoCamera(m_Layout.GetCameraSize(), portrait ? 1080 : 1920,
                                         portrait ? 1920 : 1080);
    return m_ScriptCamera;
}

// A point 0.02 below the card's upper edge, in the strip that stays uncovered when another card
// lies lower on top of it. A card centred at y 1.0 and 0.5 high gives 1.0 + 0.25 - 0.02 = 1.23.
Vec2 BoardView::TouchPoint(const CardView& view) const {
    const Vec3 p = view.GetTransformPosition();
    const float h = CardSize().y * view.Object().LocalScale().y;
    return {p.x, p.y + h / 2.0f - 0.02f};
}

// Sends a made-up touch through the same Route call and pointer targets, so a script also
// exercises the hit test. World points are turned into screen points because a gesture carries
// those.
void BoardView::RouteAt(engine::GestureType type, Vec2 world, Vec2 pressWorld) {
    const engine::OrthoCamera& camera = ScriptCamera();
    engine::Gesture gesture;
    gesture.type = type;
    gesture.source = engine::PointerSource::Touch;
    gesture.position = camera.WorldToScreen(world);
    gesture.pressPosition = camera.WorldToScreen(pressWorld);
    Pointers().Route(gesture, camera);
}

int BoardView::MovesPlayed() const {
    const GameState* state = Rules().GetGameState();
    return state ? state->Moves() : 0;
}

// Brings the board to rest before a scripted gesture: changes are taken over, flights finished,
// and only then the touch areas updated, so that they lie at the final places. Held cards stay as
// they are.
void BoardView::SettleForScript() {
    Sync();
    for (CardView* view : m_Cards)
        if (view && view->IsMoving() && !IsHeld(view->GetCard().ID())) view->FinishFlight();
    SyncPointers();
}

// Drags the last `count` cards of one column to another with a press, one drag and a release. The
// result is true only if the board's move count changed, so a refused drop gives false.
bool BoardView::ScriptDrag(int from, int to, int count) {
    SettleForScript();
    const Pile* source = Rules().FindPile(PileType::Tableau, from);
    const Pile* target = Rules().FindPile(PileType::Tableau, to);
    if (!source || !target || count < 1 || count > source->GetSize()) return false;
    // Rows count from 0: with 7 cards and a count of 2, the run starts at row 5.
    const Card* card = source->PeekAt(source->GetSize() - count);
    CardView* view = card ? FindCardView(card->ID()) : nullptr;
    if (!view) return false;
    const Vec2 press = TouchPoint(*view);
    // The group lands on the target's next row, raised as far as the group's own length needs
    // to stay above the safe rectangle's bottom (the drop only has to meet the column).
    Vec3 landing = m_Layout.GetTableauCardPosition(to, target->GetSize());
    const Vec3 groupTop = view->GetTransformPosition();
    const CardView* last = FindCardView(source->GetTopCard()->ID());
    const float length = last ? groupTop.y - last->GetTransformPosition().y : 0.0f;
    const auto limits = m_Layout.GetLimits();
    // OnCardDrag refuses a step that takes the last card below the bottom limit. With a bottom of
    // -3.0 and a run 0.6 long, a landing row at -2.8 is raised to -2.39, so the last card stops at
    // -2.99. The top limit is applied last and wins.
    landing.y = std::min(std::max(landing.y, limits[2] + length + 0.01f), limits[3]);
    const int before = MovesPlayed();
    RouteAt(engine::GestureType::DragStart, press, press);
    RouteAt(engine::GestureType::Drag, {landing.x, landing.y}, press);
    RouteAt(engine::GestureType::DragEnd, {landing.x, landing.y}, press);
    return MovesPlayed() != before;
}

bool BoardView::ScriptTap(int column, int row) {
    SettleForScript();
    const Pile* pile = Rules().FindPile(PileType::Tableau, column);
    const Card* card = pile ? pile->PeekAt(row) : nullptr;
    CardView* view = card ? FindCardView(card->ID()) : nullptr;
    if (!view) return false;
    const Vec2 point = TouchPoint(*view);
    const int before = MovesPlayed();
    RouteAt(engine::GestureType::Tap, point, point);
    return MovesPlayed() != before;
}

// Taps the top card of the first packet that still has cards; with all packets empty nothing is
// sent and the result is false. As with the other scripts, success means that the move count
// changed.
bool BoardView::ScriptStockTap() {
    SettleForScript();
    for (const Pile& packet : Rules().Stocks()) {
        if (packet.IsEmpty()) continue;
        CardView* view = FindCardView(packet.GetTopCard()->ID());
        if (!view) return false;
        const Vec3 p = view->GetTransformPosition();
        const int before = MovesPlayed();
        RouteAt(engine::GestureType::Tap, {p.x, p.y}, {p.x, p.y});
        return MovesPlayed() != before;
    }
    return false;
}

// Look-ups and drawing.

CardView* BoardView::FindCardView(int cardID) const {
    // Null for an id out of range and also for a card whose view has not been spawned or was
    // released, so callers test the result.
    if (cardID < 0 || cardID >= GameBoard::NumCardsLindrel) return nullptr;
    return m_Cards[static_cast<std::size_t>(cardID)];
}

PileView* BoardView::FindPileView(PileType type, int id) const {
    const std::vector<PileView*>* list = type == PileType::Tableau      ? &m_Tableaus
                                         : type == PileType::Foundation ? &m_Foundations
                                         : type == PileType::Stock      ? &m_Stocks
                                                                        : nullptr;
    if (!list || id < 0 || id >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(id)];
}

void BoardView::DrawDrag(engine::DrawList& list, Vec2 card) const {
    if (m_DragViews.empty()) return;
    // The orders hang on the first dragged card's: highlight two below it, shadow one below it,
    // and the run itself on top.
    const int lift = m_DragViews.front()->SortingOrder();
    // The column the run would drop on: a gold halo over its top card (or its empty place),
    // above the resting cards and under the run.
    if (m_DropColumn) {
        const Pile& column = Rules().Tableaus()[static_cast<std::size_t>(*m_DropColumn)];
        const Vec3 at =
            OnGetCardPosition(PileType::Tableau, column.ID(), std::max(0, column.GetSize() - 1));
        // The first of the two rectangles is larger than a card and gives the golden rim; the
        // second has the card's size and brightens it. In an empty column both lie at row 0.
        const Vec2 halo{card.x * 1.14f, card.y * 1.1f};
        list.Add(lift - 2,
                 engine::RectDraw{{{at.x, at.y}, halo}, halo.y * 0.09f, {1.0f, 0.8f, 0.25f, 0.6f}});
        list.Add(lift - 2,
                 engine::RectDraw{{{at.x, at.y}, card}, card.y * 0.06f, {1.0f, 1.0f, 1.0f, 0.25f}});
    }
    // The run is lifted off the table: one soft shadow under the whole run, further down and
    // wider than a resting card's, in layers that fade outwards.
    const Vec3 top = m_DragViews.front()->GetTransformPosition();
    const Vec3 bottom = m_DragViews.back()->GetTransformPosition();
    const Vec2 centre{(top.x + bottom.x) / 2.0f + card.y * 0.06f,
                      (top.y + bottom.y) / 2.0f - card.y * 0.1f};
    // Spans the run from its first card to its last: two card centres 0.6 apart with a card 0.7
    // high give a shadow 1.3 high before the layers widen it.
    const Vec2 extent{std::abs(bottom.x - top.x) + card.x, std::abs(bottom.y - top.y) + card.y};
    for (int layer = 0; layer < 3; ++layer) {
        // For a card of height 1 the three layers grow by 0.03, 0.07 and 0.11 with an alpha of
        // 0.2, 0.15 and 0.1. They overlap, so the shadow is darkest in the middle.
        const float grow = card.y * (0.03f + 0.04f * static_cast<float>(layer));
        list.Add(lift - 1,
                 engine::RectDraw{{centre, {extent.x + grow, extent.y + grow}},
                                  card.y * 0.06f + grow / 2.0f,
                                  {0.0f, 0.0f, 0.0f, 0.2f - 0.05f * static_cast<float>(layer)}});
    }
}

// Lists the empty, active foundation slots with a card-sized rectangle each, the ones that Draw
// marks. While the areas are hidden the list is empty.
std::vector<std::pair<int, engine::CenteredRect>> BoardView::FoundationOutlines() const {
    std::vector<std::pair<int, engine::CenteredRect>> outlines;
    if (!m_ShowAreas) return outlines;
    const Vec3 scale = m_Layout.GetCardScale();
    const Vec2 card{CardSize().x * scale.x, CardSize().y * scale.y};
    for (const PileView* pile : m_Foundations) {
        if (!pile->Object().ActiveInHierarchy() || !pile->GetPile().IsEmpty()) continue;
        const Vec3 p = pile->EmptyPosition();
        outlines.push_back({pile->GetPile().ID(), {{p.x, p.y}, card}});
    }
    return outlines;
}

void BoardView::Draw(engine::DrawList& list) const {
    const Vec2 cell = CardSize();
    const Vec3 scale = m_Layout.GetCardScale();
    const Vec2 card{cell.x * scale.x, cell.y * scale.y};
    if (m_ShowAreas) {
        auto area = [&](engine::TextureId texture, Vec3 position, Vec3 areaScale) {
            if (texture) {
                list.Add(AreaOrder, engine::SpriteDraw{.texture = texture,
                                                       .position = {position.x, position.y},
                                                       .size = {1, 1},
                                                       .scale = {areaScale.x, areaScale.y},
                                                       .rotation = m_AreaRotation});
                return;
            }
            // The plain rectangle is given no rotation, so a quarter turn is made by swapping its
            // sides: an area scaled 2 by 6 is drawn 6 wide and 2 high.
            const bool turned = m_AreaRotation != 0.0f;
            const Vec2 size =
                turned ? Vec2{areaScale.y, areaScale.x} : Vec2{areaScale.x, areaScale.y};
            list.Add(AreaOrder,
                     engine::RectDraw{
                         {{position.x, position.y}, size}, 0.08f, {0.0f, 0.0f, 0.0f, 0.16f}});
        };
        area(m_FoundationAreaTexture, m_Layout.GetFoundationPileSpritePos(),
             m_Layout.GetFoundationPileSpriteScale());
        area(m_StockAreaTexture, m_Layout.GetStockPileSpritePos(),
             m_Layout.GetStockPileSpriteScale());
    }
    // Marks an empty place with the texture or, without one, with two rectangles: the darker one
    // is 0.03 smaller each way and leaves a light rim 0.015 wide.
    auto marker = [&](engine::TextureId texture, Vec3 p) {
        if (texture) {
            list.Add(EmptyMarkerOrder,
                     engine::SpriteDraw{.texture = texture, .position = {p.x, p.y}, .size = card});
            return;
        }
        list.Add(EmptyMarkerOrder,
                 engine::RectDraw{{{p.x, p.y}, card}, card.y * 0.06f, {1.0f, 1.0f, 1.0f, 0.22f}});
        list.Add(EmptyMarkerOrder, engine::RectDraw{{{p.x, p.y}, {card.x - 0.03f, card.y - 0.03f}},
                                                    card.y * 0.05f,
                                                    {0.0f, 0.12f, 0.06f, 0.35f}});
    };
    if (m_ShowAreas) {
        for (PileView* pile : m_Tableaus)
            if (pile->Object().ActiveInHierarchy() && pile->GetPile().IsEmpty())
                marker(m_EmptyPileTexture, pile->EmptyPosition());
        for (const auto& [slot, outline] : FoundationOutlines())
            marker(m_FoundationSlotTexture, {outline.center.x, outline.center.y, 0.0f});
    }
    for (CardView* view : m_Cards)
        if (view && view->Loaded() && view->Object().ActiveInHierarchy())
            view->Draw(list, cell, m_Style, m_Decor);
    DrawDrag(list, card);
    // The ids are read at the same index as the ghosts. Ghosts that have despawned stay in both
    // lists until DespawnGhosts clears them, so they are skipped here.
    for (std::size_t i = 0; i < m_HintCards.size(); ++i)
        if (!m_HintCards[i]->Despawned())
            m_HintCards[i]->Draw(list, cell, FindCardView(m_HintCardIds[i]), m_Style);
}

}  // namespace quillory::lindrel
