#include "core/board/GameBoardComponent.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace quillory::lindrel {

namespace {

using engine::StartPolicy;
using engine::Task;

// Durations of the board's animations, in seconds. The flows wait exactly these between their
// steps so that each phase lasts as long as its animation.
constexpr float kDealLead = 1.0f;
// One frame between two dealt cards (and two stock packets); at any real frame rate a wait this
// short ends in the next frame.
constexpr float kDealCardGap = 0.001f;
constexpr float kDealStockPause = 0.2f;
constexpr double kFillLead = 0.5;
constexpr double kFillCardGap = 0.3 / GameBoard::NumCardPerSuit;
constexpr float kFillFlight = 0.25f;
constexpr double kFillTail = 0.25;
constexpr double kHintMoveTime = 1.1;
constexpr float kWandDuration = 2.15f;

}  // namespace

GameBoardComponent::GameBoardComponent(IBoardHost& host, IBoardPresenter* presenter)
    : Component(UpdateMode::EveryFrame),
      m_Host(host),
      m_Presenter(presenter ? presenter : &m_NoPresenter),
      m_Board(std::make_unique<GameBoard>(host)) {}

void GameBoardComponent::SetPresenter(IBoardPresenter* presenter) {
    m_Presenter = presenter ? presenter : &m_NoPresenter;
}

void GameBoardComponent::Update() {
    m_Board->Tick(GetEngine().FrameTime().DeltaTime());
    // The idle watcher inside Tick may have asked for a hint.
    PumpFlows();
}

std::int64_t GameBoardComponent::NowNs() const {
    return GetEngine().FrameTime().TotalNanoseconds();
}

// Commands.

void GameBoardComponent::Init(GameState& gameState) {
    // The previous game's flows end here: their steps would act on the new game's piles.
    m_DealCardsHandle.Stop();
    m_FillFoundationHandle.Stop();
    m_HintHandle.Stop();
    m_MagicWand.Stop();
    m_FillSerials.clear();
    m_Board->Init(gameState);
    m_Presenter->OnBoardInit();
}

void GameBoardComponent::SetDealDB(const deals::DealDB* dealDB) {
    m_Board->SetDealDB(dealDB);
}

bool GameBoardComponent::CreateCards(bool newGame) {
    return m_Board->CreateCards(newGame);
}

bool GameBoardComponent::CreateCardsFromDeck(std::string_view deck, bool newGame) {
    return m_Board->CreateCardsFromDeck(deck, newGame);
}

void GameBoardComponent::LoadGameState(GameState& gameState) {
    m_Board->LoadGameState(gameState);
}

void GameBoardComponent::SetBoardState(const BoardState& state) {
    // The position replaces every flow of the one before.
    m_Board->SetBoardState(state);
    PumpFlows();
}

void GameBoardComponent::DealCards() {
    m_Board->DealCards();
    PumpFlows();
}

void GameBoardComponent::ExecuteMove(Move move) {
    m_Board->ExecuteMove(move);
    PumpFlows();
}

void GameBoardComponent::OnStockClicked() {
    m_Board->OnStockClicked();
    PumpFlows();
}

void GameBoardComponent::OnCardTapped(int cardID) {
    m_Board->OnCardTapped(cardID);
    PumpFlows();
}

const std::vector<int>& GameBoardComponent::OnCardBeginDrag(int cardID) {
    const std::vector<int>& dragged = m_Board->OnCardBeginDrag(cardID);
    // Picking a card up stops a hint display.
    PumpFlows();
    return dragged;
}

void GameBoardComponent::ResetDragCards() {
    m_Board->ResetDragCards();
}

bool GameBoardComponent::OnCardEndDrag(std::optional<PileRef> target) {
    const bool moved = m_Board->OnCardEndDrag(target);
    PumpFlows();
    return moved;
}

bool GameBoardComponent::RestoreToLastState() {
    const bool restored = m_Board->RestoreToLastState();
    PumpFlows();
    return restored;
}

void GameBoardComponent::ChangeScore(ScoreAction action) {
    m_Board->ChangeScore(action);
}

void GameBoardComponent::ShowHint(bool automatic) {
    m_Board->ShowHint(automatic);
    PumpFlows();
}

void GameBoardComponent::StopHint() {
    m_Board->StopHint();
    PumpFlows();
}

void GameBoardComponent::SetAutoHint(bool on) {
    m_Board->SetAutoHint(on);
}

void GameBoardComponent::MagicWand(float delay) {
    m_Board->MagicWand(delay);
    PumpFlows();
}

void GameBoardComponent::StartTimer() {
    m_Board->StartTimer();
}

void GameBoardComponent::StopTimer() {
    m_Board->StopTimer();
}

// Matching frame tasks to the board's flows.

std::optional<GameBoard::PendingTask> GameBoardComponent::FindPending(std::uint32_t serial) const {
    for (const auto& pending : m_Board->PendingTasks())
        if (pending.Serial == serial) return pending;
    return std::nullopt;
}

bool GameBoardComponent::IsAt(std::uint32_t serial, int step) const {
    const auto pending = FindPending(serial);
    return pending && pending->Step == step;
}

bool GameBoardComponent::RunStep(std::uint32_t serial, int step) {
    if (!IsAt(serial, step)) return false;
    m_Board->RunStepOf(serial);
    // A step may start another flow (the wand's last step can complete a suit).
    PumpFlows();
    return true;
}

bool GameBoardComponent::IsCovered(const GameBoard::PendingTask& pending) const {
    switch (pending.Kind) {
        case BoardTask::OpeningDeal:
            return m_DealCardsHandle.IsRunning() && m_DealSerial == pending.Serial;
        case BoardTask::FoundationFill:
            return m_FillFoundationHandle.IsRunning() &&
                   std::find(m_FillSerials.begin(), m_FillSerials.end(), pending.Serial) !=
                       m_FillSerials.end();
        case BoardTask::HintDisplay:
            return m_HintHandle.IsRunning() && m_HintSerial == pending.Serial;
        case BoardTask::MagicWand:
            return m_MagicWand.IsRunning() && m_WandSerial == pending.Serial;
        case BoardTask::None:
            break;
    }
    return true;
}

void GameBoardComponent::StopStaleTasks() {
    auto stopIfGone = [this](engine::TaskHandle& handle, std::uint32_t serial) {
        if (handle.IsRunning() && !FindPending(serial)) handle.Stop();
    };
    stopIfGone(m_DealCardsHandle, m_DealSerial);
    stopIfGone(m_HintHandle, m_HintSerial);
    stopIfGone(m_MagicWand, m_WandSerial);
    std::erase_if(m_FillSerials, [this](std::uint32_t serial) { return !FindPending(serial); });
    if (m_FillSerials.empty()) m_FillFoundationHandle.Stop();
    if (!m_FillFoundationHandle.IsRunning()) m_FillSerials.clear();
}

void GameBoardComponent::PumpFlows() {
    StopStaleTasks();
    if (!IsActiveAndEnabled()) return;
    // Starting a task runs its body up to its first wait, which may run steps and pump again:
    // every flow is checked against the board as it is at that moment.
    for (const auto& listed : m_Board->PendingTasks()) {
        const auto pending = FindPending(listed.Serial);
        if (!pending || IsCovered(*pending)) continue;
        StartFlow(*pending);
    }
}

void GameBoardComponent::StartFlow(const GameBoard::PendingTask& pending) {
    // Each flow's serial is recorded before its task starts, since the body runs at once.
    // The board itself keeps a second deal, hint or wand out while one is pending, so the
    // handles' policies only matter for tasks started while their flow still runs.
    switch (pending.Kind) {
        case BoardTask::OpeningDeal:
            m_DealSerial = pending.Serial;
            StartTask(m_DealCardsHandle, DealCardsTask(pending.Serial), StartPolicy::DropIfRunning);
            break;
        case BoardTask::FoundationFill:
            m_FillSerials.push_back(pending.Serial);
            StartTask(m_FillFoundationHandle, FillFoundationTask(pending.Serial),
                      StartPolicy::WaitForRunning);
            break;
        case BoardTask::HintDisplay:
            m_HintSerial = pending.Serial;
            StartTask(m_HintHandle, HintTask(pending.Serial), StartPolicy::DropIfRunning);
            break;
        case BoardTask::MagicWand:
            m_WandSerial = pending.Serial;
            StartTask(m_MagicWand, MagicWandTask(pending.Serial, pending.Delay),
                      StartPolicy::DropIfRunning);
            break;
        case BoardTask::None:
            break;
    }
}

// The flows.

Task GameBoardComponent::WaitSince(std::int64_t startNs, double seconds) {
    const std::int64_t waitNs = engine::Time::ToNanoseconds(seconds);
    const std::int64_t endNs = startNs + waitNs - engine::Time::Slack(waitNs);
    // Bound to a name before the await: a temporary awaiter holding a capturing lambda is
    // destroyed too early by g++ 12.
    engine::WaitUntil reached([this, endNs] { return NowNs() >= endNs; });
    co_await reached;
}

Task GameBoardComponent::DealCardsTask(std::uint32_t serial) {
    const auto pending = FindPending(serial);
    if (!pending) co_return;
    if (pending->Step == 0) {
        co_await engine::WaitSeconds(kDealLead);
        if (!RunStep(serial, 0)) co_return;
    }
    // Row by row across the columns, as a dealer lays cards out.
    const auto& columns = m_Board->Tableaus();
    int rows = 0;
    for (const Pile& column : columns) rows = std::max(rows, column.GetSize());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < GameBoard::NumTableaus; ++c) {
            const Pile& column = m_Board->Tableaus()[static_cast<std::size_t>(c)];
            if (column.GetSize() <= r) continue;
            m_Presenter->OnDealCard(c, r, column.Cards()[static_cast<std::size_t>(r)].ID());
            co_await engine::WaitSeconds(kDealCardGap);
        }
    }
    co_await engine::WaitSeconds(kDealStockPause);
    for (int p = 0; p < GameBoard::NumStocks; ++p) {
        m_Presenter->OnDealStockPacket(p);
        co_await engine::NextFrame();
    }
    if (RunStep(serial, 1)) m_Presenter->OnDealFinished();
}

Task GameBoardComponent::FillFoundationTask(std::uint32_t serial) {
    const auto pending = FindPending(serial);
    if (!pending) co_return;
    // Every wait is counted from the fill's start, so the rounding of 13 short waits to whole
    // frames does not add up: the fill lasts 0.5 + 0.3 + 0.25 seconds at any frame rate.
    const std::int64_t start = NowNs();
    double elapsed = 0.0;
    if (pending->Step == 0) {
        co_await WaitSince(start, kFillLead);
        std::vector<int> before;
        for (const Pile& slot : m_Board->Foundations()) before.push_back(slot.GetSize());
        if (!RunStep(serial, 0)) co_return;
        int filled = -1;
        for (int s = 0; s < GameBoard::NumFoundations; ++s)
            if (m_Board->Foundations()[static_cast<std::size_t>(s)].GetSize() >
                before[static_cast<std::size_t>(s)])
                filled = s;
        elapsed = kFillLead;
        // A fill whose run had gone by its turn moves nothing, and has nothing to fly.
        if (filled >= 0) {
            std::vector<int> cards;
            for (const Card& card :
                 m_Board->Foundations()[static_cast<std::size_t>(filled)].Cards())
                cards.push_back(card.ID());
            for (std::size_t k = 0; k < cards.size(); ++k) {
                elapsed = kFillLead + static_cast<double>(k + 1) * kFillCardGap;
                co_await WaitSince(start, elapsed);
                m_Presenter->OnFillCard(cards[k], filled, kFillFlight);
            }
        }
    }
    // The run scores as its last card leaves; the board returns to play once it has landed.
    if (IsAt(serial, 1)) RunStep(serial, 1);
    co_await WaitSince(start, elapsed + kFillTail);
    RunStep(serial, 2);
}

Task GameBoardComponent::HintTask(std::uint32_t serial) {
    // The board shows the first move as the display starts; each further one follows 1.1 s
    // later, and the display ends 1.1 s after the last.
    const std::int64_t start = NowNs();
    auto pending = FindPending(serial);
    if (!pending) co_return;
    const int first = pending->Step;
    if (first == 1) {
        const auto& moves = m_Board->HintMoves();
        if (!moves.empty()) m_Presenter->OnHintMove(moves.front(), 0);
    }
    while ((pending = FindPending(serial))) {
        const int step = pending->Step;
        co_await WaitSince(start, kHintMoveTime * (step - first + 1));
        if (!RunStep(serial, step)) co_return;
        const auto& moves = m_Board->HintMoves();
        if (FindPending(serial) && step < static_cast<int>(moves.size()))
            m_Presenter->OnHintMove(moves[static_cast<std::size_t>(step)], step);
    }
}

Task GameBoardComponent::MagicWandTask(std::uint32_t serial, float delay) {
    auto pending = FindPending(serial);
    if (!pending) co_return;
    if (pending->Step == 0) {
        if (delay > 0.0f) co_await engine::WaitSeconds(delay);
        if (!RunStep(serial, 0)) co_return;
    }
    // The explanation stays up until the player confirms it; the board is asked again each frame.
    while (IsAt(serial, 1)) {
        if (m_Board->RunStepOf(serial)) break;
        co_await engine::NextFrame();
    }
    // The announced wand has stopped any hint display.
    PumpFlows();
    pending = FindPending(serial);
    if (!pending) co_return;
    if (pending->WandCard >= 0) m_Presenter->OnWandChosen(pending->WandCard);
    co_await engine::WaitSeconds(kWandDuration);
    if (!RunStep(serial, 2)) co_return;
    if (!m_Board->MovedCards().empty()) m_Presenter->OnWandApplied(m_Board->MovedCards().front());
}

}  // namespace quillory::lindrel
