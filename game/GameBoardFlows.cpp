// The board's timed flows as steps: the opening deal, the foundation fill, the
// hint display and the magic wand. A scene plays its animations between two
// steps (NextStepDelay says how long); RunPendingWork runs them back to back.
//
// The task list runs front first. A step is taken off the list while it runs,
// so whatever it starts queues behind it, and it goes back to the front when
// it has more steps to come.

#include <algorithm>

#include "game/Constants.h"
#include "game/GameBoard.h"

namespace quillory::lindrel {

namespace {

// Seconds of animation before each step, by task.
constexpr float kDealBeforeSound = 1.0f;
// 54 cards a frame (written as 0.001 s) apart, the 0.2 second pause and the five packets a
// frame apart; the deal ends as the last packet leaves, without waiting for it to land.
constexpr float kDealFlights = 0.054f + 0.2f + 0.005f;
constexpr float kFillBeforeMove = 0.5f;
// 13 cards launched 0.3 / 13 seconds apart; the run scores as the last one leaves, then the
// board waits 0.25 s, while the last flight (0.25 s) lands.
constexpr float kFillFlights = 0.3f;
constexpr float kFillLanding = 0.25f;
constexpr float kHintStep = 1.1f;

}  // namespace

bool GameBoard::IsRunning(BoardTask kind) const {
    if (m_RunningStep == kind) return true;
    return std::any_of(m_Tasks.begin(), m_Tasks.end(),
                       [kind](const Task& t) { return t.kind == kind; });
}

void GameBoard::StopTask(BoardTask kind) {
    std::erase_if(m_Tasks, [kind](const Task& t) { return t.kind == kind; });
    if (m_RunningStep == kind) m_StopRunning = true;
}

void GameBoard::Enqueue(Task task) {
    task.serial = ++m_LastSerial;
    m_Tasks.push_back(std::move(task));
}

std::vector<GameBoard::PendingTask> GameBoard::PendingTasks() const {
    std::vector<PendingTask> pending;
    pending.reserve(m_Tasks.size());
    for (const Task& task : m_Tasks)
        pending.push_back({task.kind, task.serial, task.step, task.delay,
                           task.kind == BoardTask::MagicWand ? task.wand.CardID : -1});
    return pending;
}

bool GameBoard::RunStepOf(std::uint32_t serial) {
    const auto it = std::find_if(m_Tasks.begin(), m_Tasks.end(),
                                 [serial](const Task& t) { return t.serial == serial; });
    if (it == m_Tasks.end()) return false;
    if (it != m_Tasks.begin()) {
        Task task = std::move(*it);
        m_Tasks.erase(it);
        m_Tasks.push_front(std::move(task));
    }
    return RunNextStep();
}

BoardTask GameBoard::NextTask() const {
    return m_Tasks.empty() ? BoardTask::None : m_Tasks.front().kind;
}

float GameBoard::NextStepDelay() const {
    if (m_Tasks.empty()) return 0.0f;
    const Task& task = m_Tasks.front();
    switch (task.kind) {
        case BoardTask::OpeningDeal:
            return task.step == 0 ? kDealBeforeSound : kDealFlights;
        case BoardTask::FoundationFill:
            if (task.step == 0) return kFillBeforeMove;
            return task.step == 1 ? kFillFlights : kFillLanding;
        case BoardTask::MagicWand:
            if (task.step == 0) return std::max(task.delay, 0.0f);
            return task.step == 2 ? Constants::MagicWandDuration : 0.0f;
        case BoardTask::HintDisplay:
            return kHintStep;
        case BoardTask::None:
            break;
    }
    return 0.0f;
}

bool GameBoard::RunNextStep() {
    if (m_Tasks.empty()) return false;
    Task task = m_Tasks.front();
    m_Tasks.pop_front();
    m_RunningStep = task.kind;
    m_StopRunning = false;
    bool more = false;
    bool progressed = true;
    switch (task.kind) {
        case BoardTask::OpeningDeal:
            if (task.step == 0) {
                m_Host.PlaySound("deal_cards");
                more = true;
            } else {
                m_RunningStep.reset();
                FinishOpeningDeal();
            }
            break;
        case BoardTask::FoundationFill:
            if (task.step == 0) {
                FillMoveRun(task);
                more = true;
            } else if (task.step == 1) {
                if (task.b >= 0) m_Host.DispatchChangeScore(ScoreAction::ToFoundation);
                more = true;
            } else {
                FillFinish(task);
            }
            break;
        case BoardTask::MagicWand:
            if (task.step == 0) {
                more = WandFind(task);
            } else if (task.step == 1) {
                progressed = WandAnnounce(task);
                more = true;
            } else {
                WandApply(task);
            }
            break;
        case BoardTask::HintDisplay:
            more = HintShowMove(task);
            break;
        case BoardTask::None:
            break;
    }
    const bool stopped = m_StopRunning;
    m_RunningStep.reset();
    m_StopRunning = false;
    if (more && !stopped) {
        if (progressed) ++task.step;
        m_Tasks.push_front(std::move(task));
    }
    return progressed;
}

void GameBoard::RunPendingWork() {
    while (!m_Tasks.empty())
        if (!RunNextStep()) return;
}

// Foundation fill.

void GameBoard::StartFill(int column, int slot) {
    // The fill owns the board until it ends: input waits for Playing again.
    SetPhase(GameBoardState::Filling);
    Task task;
    task.kind = BoardTask::FoundationFill;
    task.a = column;
    task.b = slot;
    Enqueue(std::move(task));
}

void GameBoard::FillMoveRun(Task& task) {
    SetPhase(GameBoardState::Filling);
    Pile& column = m_Tableaus[static_cast<std::size_t>(task.a)];
    // A fill queued behind another one checks again: the slot it was given may be taken by now.
    if (task.b < 0 || !m_Foundations[static_cast<std::size_t>(task.b)].IsEmpty()) {
        task.b = -1;
        for (int s = 0; s < NumFoundations; ++s)
            if (m_Foundations[static_cast<std::size_t>(s)].IsEmpty()) {
                task.b = s;
                break;
            }
    }
    const int size = column.GetSize();
    const bool complete = size >= NumCardPerSuit && column.SortedSize() >= NumCardPerSuit &&
                          column.GetTopCard()->RankNumber() == 1 &&
                          column.PeekAt(size - NumCardPerSuit)->RankNumber() == KingRankNumber;
    if (task.b < 0 || !complete) {
        task.b = -1;
        return;
    }
    Pile& slot = m_Foundations[static_cast<std::size_t>(task.b)];
    slot.PushCards(column.PopCount(NumCardPerSuit));
    column.CountSorted();
    MarkDirty(task.a);
    UpdateCardStatus();
}

void GameBoard::FillFinish(Task& task) {
    if (task.b >= 0) {
        Pile& column = m_Tableaus[static_cast<std::size_t>(task.a)];
        if (Card* top = column.GetTopCard(); top && top->Status() == CardStatus::Hidden) {
            top->SetStatus(CardStatus::Movable);
            m_Host.DispatchChangeScore(ScoreAction::CardReveal);
        }
    }
    // A second fill still queued keeps the board in Filling.
    const bool another = std::any_of(m_Tasks.begin(), m_Tasks.end(), [](const Task& t) {
        return t.kind == BoardTask::FoundationFill;
    });
    if (!another) SetPhase(GameBoardState::Playing);
    if (task.b >= 0) {
        const auto& words = Constants::EncouragmentWords;
        const int pick = m_Host.RandomRange(0, static_cast<int>(words.size()));
        m_Host.ShowTooltip("encouragement",
                           words[static_cast<std::size_t>(
                               std::clamp(pick, 0, static_cast<int>(words.size()) - 1))],
                           "yellow", 270);
        // The run's points and the card it uncovered are kept before a win can close the game.
        SaveGame();
    }
    CheckBoardStatus();
}

// Hint display.

void GameBoard::ShowHint(bool automatic) {
    if (IsRunning(BoardTask::HintDisplay) || Phase() != GameBoardState::Playing) return;
    Task task;
    task.kind = BoardTask::HintDisplay;
    task.automatic = automatic;
    task.moves = m_HintMoves;
    m_RunningStep = BoardTask::HintDisplay;
    m_StopRunning = false;
    // The display's first move shows at once; the rest follow a step apart.
    bool more = HintBegin(task) && HintShowMove(task);
    task.step = 1;
    const bool stopped = m_StopRunning;
    m_RunningStep.reset();
    m_StopRunning = false;
    if (more && !stopped) Enqueue(std::move(task));
}

bool GameBoard::HintBegin(Task& task) {
    const GameBoardState phase = Phase();
    if (phase == GameBoardState::Dealing || phase == GameBoardState::Completed) return false;
    if (!m_TimerRunning) StartTimer();
    if (task.moves.empty()) {
        m_Host.DispatchShowHintMove(ShowHintMove{true, false, 0, 0});
        return false;
    }
    if (!task.automatic && m_GameState) {
        m_GameState->SetHints(m_GameState->Hints() + 1);
        OnHintGoalUsed();
    }
    m_AutoHintTime = 0.0f;
    task.step = 0;
    return true;
}

bool GameBoard::HintShowMove(Task& task) {
    const int count = static_cast<int>(task.moves.size());
    if (task.step >= count) {
        StopHint();
        return false;
    }
    const Move move = task.moves[static_cast<std::size_t>(task.step)];
    if (move.Type == MoveType::StockToTableau) {
        m_Host.DispatchShowHintMove(ShowHintMove{false, true, 0, 0});
        HighlightStock();
        return false;
    }
    const Pile* source = FindPile(PileType::Tableau, move.From);
    const auto cards = source ? source->PeekFromSize(move.Size) : std::nullopt;
    if (!cards || cards->empty()) return false;
    if (m_Host.HighlightCards())
        for (const Card& card : *cards) m_Host.HighlightCard(card.ID());
    m_Host.DispatchShowHintMove(ShowHintMove{false, false, task.step + 1, count});
    return true;
}

void GameBoard::StopHint() {
    m_AutoHintTime = 0.0f;
    StopTask(BoardTask::HintDisplay);
    m_Host.DispatchStopHint();
}

// Magic wand.

void GameBoard::MagicWand(float delay) {
    if (Phase() != GameBoardState::Playing || IsRunning(BoardTask::MagicWand)) return;
    SetPhase(GameBoardState::MagicWand);
    Task task;
    task.kind = BoardTask::MagicWand;
    task.delay = delay;
    Enqueue(std::move(task));
}

bool GameBoard::WandFind(Task& task) {
    if (Phase() == GameBoardState::Completed) return false;
    auto target = FindMagicWandTarget();
    if (!target) {
        // Nothing to fetch: the board goes back to play and no wand is spent.
        SetPhase(GameBoardState::Playing);
        return false;
    }
    task.wand = *target;
    task.announced = false;
    return true;
}

bool GameBoard::WandAnnounce(Task& task) {
    if (!task.announced) {
        task.announced = true;
        if (!m_Host.IsScreenOpen() && !m_Host.UsedWand()) {
            task.waitingForInfo = true;
            m_Host.ShowMagicWandInfo();
        }
    }
    // The explanation stays up until the player confirms it.
    if (task.waitingForInfo && !m_Host.UsedWand()) return false;
    task.waitingForInfo = false;
    if (!m_TimerRunning) StartTimer();
    StopHint();
    m_AutoHintTime = 0.0f;
    if (m_GameState) m_GameState->SetMagicWands(m_GameState->MagicWands() + 1);
    m_Host.LogAnalyticsEvent("UseMagicWand");
    return true;
}

void GameBoard::WandApply(Task& task) {
    m_Host.AddWands(-1);
    SaveState();
    if (m_GameState) m_GameState->SetMoves(m_GameState->Moves() + 1);

    Pile& source = m_Tableaus[static_cast<std::size_t>(task.wand.SourceColumn)];
    Pile& target = m_Tableaus[static_cast<std::size_t>(task.wand.TargetColumn)];
    const int index = source.IndexOfCard(task.wand.CardID);
    if (index >= 0) {
        Card card = source.Cards()[static_cast<std::size_t>(index)];
        source.Remove(card);
        card.SetStatus(CardStatus::Movable);
        const Card* top = target.GetTopCard();
        // Under a run topped by an Ace the card goes beneath the run; otherwise on top.
        if (top && top->RankNumber() < card.RankNumber())
            target.Insert(std::move(card), target.GetSize() - target.SortedSize());
        else
            target.PushCard(std::move(card));
        source.CountSorted();
        target.CountSorted();
    }
    m_Host.PlaySound("card_move");
    SaveGame();
    m_MovedCards.assign(1, static_cast<std::uint8_t>(task.wand.CardID));
    OnWandGoalUsed();
    CheckCompletedGoals();
    RecomputeHints();
    SaveGame();

    SetPhase(GameBoardState::Playing);
    // Both columns are marked before the check: when the check starts a fill,
    // the fill's own status update then also refreshes the source column, where
    // taking the card out may have joined two runs, instead of leaving it stale.
    MarkDirty(task.wand.SourceColumn);
    MarkDirty(task.wand.TargetColumn);
    CheckTableauStatus();
    if (Phase() == GameBoardState::Playing) {
        UpdateCardStatus();
        CheckBoardStatus();
    }
}

}  // namespace quillory::lindrel
