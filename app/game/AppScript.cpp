/*
 * Turns a text command into calls on the running application and a JSON text for the answer.
 * Execute splits the line, checks the number of words and passes them to the method for that
 * command, which checks their values before it acts. Unusable input gives an error, while a move,
 * tap or deal that has no effect on the game gives Ok(false). The board commands go through the
 * BoardView when the board's object has one and call the board component directly otherwise.
 * Between commands the script itself keeps only m_RecordsSeen, the point up to which analytics
 * records have been answered.
 */
#include "app/game/AppScript.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <vector>

#include "app/game/EventRegistry.h"
#include "app/game/LindrelApp.h"
#include "app/protocol/ScriptProtocol.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/boardview/BoardView.h"
#include "core/startup/DeviceHandler.h"
#include "core/store/LindrelStore.h"
#include "engine/json/Reader.h"
#include "engine/json/Record.h"
#include "engine/json/Writer.h"
#include "essentials/flux/SDispatcher.h"
#include "essentials/persistence/DataFileWriter.h"
#include "interface/manager/OperationRegistry.h"
#include "interface/manager/ScreenCatalogue.h"
#include "interface/manager/UIManager.h"
#include "ui/background/SaveWarning.h"

namespace quillory::lindrel::app {

namespace {

namespace json = engine::json;
using protocol::Error;
using protocol::Ok;
using protocol::SplitWords;

// The whole word has to be the number: "3x" stops before its end and is refused, as are an empty
// word and a value too large for int. A minus sign is accepted, so callers check the range
// themselves.
std::optional<int> Integer(std::string_view word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> Seconds(std::string_view word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Written as !(value >= 0.0) so that "nan", which from_chars can read, is refused along with
    // negative numbers. An infinite value fails the upper limit of 86400.
    if (ec != std::errc() || end != word.data() + word.size() || !(value >= 0.0) ||
        value > 24 * 3600.0)
        return std::nullopt;
    return value;
}

// The board and the game it plays, or an error text when there is none yet.
struct CurrentGame {
    // Pointers borrowed from the application for the length of one command. FindGame returns the
    // struct only when all three are set.
    LindrelStore* store = nullptr;
    GameBoardComponent* board = nullptr;
    GameState* state = nullptr;
};

// The store is tested before anything is asked of it, and the manager before its state. *error is
// written only when the result is empty, so callers add their command's name and pass it on.
std::optional<CurrentGame> FindGame(const LindrelApp& app, std::string* error) {
    CurrentGame game;
    game.store = app.Store();
    if (game.store == nullptr) {
        *error = "there is no store: the start-up has not run";
        return std::nullopt;
    }
    game.board = game.store->CurrentBoard();
    GameManager* manager = game.store->CurrentGameManager();
    game.state = manager != nullptr ? manager->GetGameState() : nullptr;
    if (game.board == nullptr || game.state == nullptr) {
        *error = "no game is on the board yet";
        return std::nullopt;
    }
    return game;
}

// Valid columns run from 0 to NumTableaus - 1; a word that is no number and a number outside that
// range both come back empty.
std::optional<int> Column(std::string_view word) {
    auto n = Integer(word);
    if (!n || *n < 0 || *n >= GameBoard::NumTableaus) return std::nullopt;
    return n;
}

}  // namespace

std::string AppScript::Execute(std::string_view line) {
    // The length is checked before the line is split, so an overlong line costs no further work.
    if (auto refusal = protocol::RefuseLongLine(line)) return *refusal;
    const std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) return Error("empty line: one command per line");
    const std::string_view command = words[0];
    const std::size_t args = words.size() - 1;
    auto noArguments = [&]() {
        return Error(std::string(command) + " takes no arguments");
    };

    if (command == "run") {
        if (args != 1) return Error("run takes one number of seconds: run SECONDS");
        return Run(words[1]);
    }
    if (command == "settle") {
        if (args > 1) return Error("settle takes at most one number of seconds: settle [SECONDS]");
        // Without an argument the limit is the text "10", which then takes the same path through
        // Seconds as a typed one.
        return Settle(args == 1 ? words[1] : std::string_view("10"));
    }
    if (command == "dispatch") {
        if (args < 1) return Error("dispatch takes an event name and its JSON payload");
        // The payload is cut from the raw line, not from words, because JSON may contain spaces.
        // The command is the first word, so the first match of find is the command itself, and 8
        // is its length.
        return Dispatch(line.substr(line.find("dispatch") + 8));
    }
    if (command == "move") {
        if (args != 3) return Error("move takes three numbers: move FROM TO COUNT");
        return Move(words[1], words[2], words[3]);
    }
    if (command == "tap") {
        if (args != 2) return Error("tap takes two numbers: tap COLUMN ROW");
        return Tap(words[1], words[2]);
    }
    if (command == "deal") return args ? noArguments() : Deal();
    if (command == "press") {
        if (args != 1) return Error("press takes one name: press SCREEN.OPERATION");
        return Press(words[1]);
    }
    if (command == "open") {
        if (args != 1) return Error("open takes one screen asset name: open UIStatisticsScreen");
        return Open(words[1]);
    }
    if (command == "type") {
        if (args < 1) return Error("type takes one JSON string: type \"TEXT\"");
        // As with dispatch, the raw text after the 4 letters of the command is kept, since spaces
        // inside the string are part of what is typed.
        return Type(line.substr(line.find("type") + 4));
    }
    if (command == "control") {
        if (args != 1) return Error("control takes one name: control SCREEN.OPERATION");
        return Control(words[1]);
    }
    if (command == "game") return args ? noArguments() : Game();
    if (command == "records") return args ? noArguments() : Records();
    if (command == "screens") return args ? noArguments() : Screens();
    if (command == "events") return args ? noArguments() : Events();
    if (command == "startup") return args ? noArguments() : Startup();
    if (command == "saving") return args ? noArguments() : Saving();
    // The echoed word is cut to 40 characters to keep the answer short. The list that follows is
    // plain text and has to be extended by hand with each new command.
    return Error("unknown command '" + std::string(command.substr(0, 40)) +
                 "'; commands: run settle dispatch move tap deal press open type control game "
                 "records screens events startup saving");
}

void AppScript::Run(std::istream& in, std::ostream& out) {
    // The lambda's call resolves to the public Execute, so a line read from a stream is treated
    // just like one passed in directly.
    protocol::AnswerLines(in, out, [this](std::string_view line) { return Execute(line); });
}

std::string AppScript::Run(std::string_view seconds) {
    auto s = Seconds(seconds);
    if (!s) return Error("run: SECONDS is a number from 0 to 86400");
    m_App.Run(*s);
    return Ok(true);
}

// The argument is a limit in seconds, at most 60, which is tighter than the day that Seconds
// allows. Not settling in time is no error: the answer still has "ok":true, with "settled":false
// beside it.
std::string AppScript::Settle(std::string_view wallSeconds) {
    auto s = Seconds(wallSeconds);
    if (!s || *s > 60.0) return Error("settle: SECONDS is a number from 0 to 60");
    const bool settled = m_App.Settle(*s);
    return "{\"ok\":true,\"settled\":" + std::string(settled ? "true" : "false") + "}";
}

std::string AppScript::Dispatch(std::string_view rest) {
    // For ` GameWonEvent {}` the name becomes "GameWonEvent" and the payload " {}". The blank left
    // in front does no harm, as Make skips it, and a name standing alone gives an empty payload,
    // which Make reads as an object without fields.
    const std::size_t start = rest.find_first_not_of(" \t");
    rest = rest.substr(start);
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view name = rest.substr(0, end);
    const std::string_view payload =
        end == std::string_view::npos ? std::string_view() : rest.substr(end);
    std::string error;
    // The event is built before the store is looked for, so a wrong name or payload is reported
    // even while the application is still starting.
    auto event = EventRegistry::Store().Make(name, payload, &error);
    if (!event) return Error("dispatch: " + error);
    if (m_App.Store() == nullptr) return Error("dispatch: there is no store to handle it yet");
    // The dispatcher gets a reference to an event that this function owns and destroys on return.
    brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(*event);
    return Ok(true);
}

std::string AppScript::Move(std::string_view fromWord, std::string_view toWord,
                            std::string_view countWord) {
    auto from = Column(fromWord);
    auto to = Column(toWord);
    auto count = Integer(countWord);
    // Bad numbers are errors and are tested before the game is looked up; a well-formed move that
    // the board won't make answers Ok(false) further down.
    if (!from || !to) return Error("move: columns are numbered 0 to 9");
    if (!count || *count < 1) return Error("move: COUNT is a number of cards, at least 1");
    std::string error;
    auto game = FindGame(m_App, &error);
    if (!game) return Error("move: " + error);
    // With the board on screen the drag goes through its card views, as a finger's would.
    if (BoardView* view = game->board->Object().GetComponent<BoardView>())
        return Ok(view->ScriptDrag(*from, *to, *count));
    GameBoardComponent& board = *game->board;
    // This path serves a board without a view and talks to the component itself. Asking for more
    // cards than the column holds is a refused move, and the test also keeps the index below from
    // going negative.
    const Pile* source = board.Board().FindPile(PileType::Tableau, *from);
    if (source == nullptr || *count > source->GetSize()) return Ok(false);
    // A drag begins on the count-th card from the top and carries the cards above it; it is
    // dropped onto the target column as a finger would let go over it.
    const Card* card = source->PeekAt(source->GetSize() - *count);
    // Index 0 is the bottom card, so with 7 cards and a COUNT of 2 the drag starts at index 5 and
    // should carry the cards 5 and 6.
    const std::vector<int>& dragged = board.OnCardBeginDrag(card->ID());
    // The board decides which cards come along. If it picks up another number than asked for, the
    // drag is reset so that no half-begun drag is left for the next command.
    if (static_cast<int>(dragged.size()) != *count) {
        board.ResetDragCards();
        return Ok(false);
    }
    return Ok(board.OnCardEndDrag(PileRef{PileType::Tableau, *to}));
}

std::string AppScript::Tap(std::string_view columnWord, std::string_view rowWord) {
    auto column = Column(columnWord);
    auto row = Integer(rowWord);
    if (!column) return Error("tap: columns are numbered 0 to 9");
    // Only the lower limit is known here; a row above the top card is found once the column has
    // been looked up, and answers Ok(false).
    if (!row || *row < 0) return Error("tap: ROW counts from 0 at the bottom of the column");
    std::string error;
    auto game = FindGame(m_App, &error);
    if (!game) return Error("tap: " + error);
    const Pile* pile = game->board->Board().FindPile(PileType::Tableau, *column);
    if (pile == nullptr || *row >= pile->GetSize()) return Ok(false);
    if (BoardView* view = game->board->Object().GetComponent<BoardView>())
        return Ok(view->ScriptTap(*column, *row));
    // The tap's own result isn't used on this path, so success is read from the move counter: a
    // tap that leaves it unchanged answers Ok(false).
    const int movesBefore = game->state->Moves();
    game->board->OnCardTapped(pile->PeekAt(*row)->ID());
    return Ok(game->state->Moves() != movesBefore);
}

std::string AppScript::Deal() {
    std::string error;
    auto game = FindGame(m_App, &error);
    if (!game) return Error("deal: " + error);
    // Counts the stock piles that still hold cards. A deal that takes the last cards of one pile
    // lowers the count, say from 5 to 4, and this difference is what the command reports.
    auto packets = [&] {
        int n = 0;
        for (const Pile& p : game->board->Board().Stocks()) n += p.IsEmpty() ? 0 : 1;
        return n;
    };
    const int before = packets();
    if (BoardView* view = game->board->Object().GetComponent<BoardView>())
        view->ScriptStockTap();
    else
        game->board->OnStockClicked();
    // Compared right after the tap, so a tap on the stock that empties no pile answers Ok(false).
    return Ok(packets() != before);
}

std::string AppScript::Type(std::string_view rest) {
    // A JSON string, so that the text can hold line breaks and every other character.
    json::Reader reader(rest);
    std::string text;
    // The order matters: ReadString runs only once a string is known to come next, and AtEnd then
    // refuses anything after it, as in "a" b.
    if (reader.Peek() != json::ValueKind::String || !reader.ReadString(text) || !reader.AtEnd())
        return Error("type: TEXT is one JSON string, such as \"two\\nlines\"");
    GameInterface* interface = m_App.Interface();
    if (interface == nullptr) return Error("type: the game scene is not loaded yet");
    if (!interface->TypeText(text)) return Error("type: the top screen shows no text field");
    return Ok(true);
}

std::string AppScript::Press(std::string_view name) {
    // HasInstance is asked first so that a command sent too early gets an error instead of
    // reaching for a manager that isn't there.
    if (!UIManager::HasInstance()) return Error("press: there is no screen manager yet");
    const PressResult result = OperationRegistry::Shared().Press(*UIManager::Instance(), name);
    if (result == PressResult::Pressed) return Ok(true);
    // Each result other than Pressed becomes an error that carries its own text, with the name cut
    // to 60 characters.
    return Error("press " + std::string(name.substr(0, 60)) + ": " + ToString(result));
}

std::string AppScript::Open(std::string_view asset) {
    if (!UIManager::HasInstance()) return Error("open: there is no screen manager yet");
    for (const ScreenEntry& entry : ScreenCatalogue::Shared().Entries()) {
        // The asset name has to match exactly, including case.
        if (entry.AssetName != asset) continue;
        // An entry without a SampleData function is pushed with null parameters. The answer
        // Ok(true) means that the push was queued; the screens command shows what is on the stack.
        UIManager::Instance()->QueuePush(entry.ID, entry.SampleData ? entry.SampleData() : nullptr,
                                         entry.AssetName);
        return Ok(true);
    }
    return Error("open " + std::string(asset.substr(0, 60)) + ": no screen has that asset name");
}

std::string AppScript::Control(std::string_view name) const {
    const GameInterface* interface = m_App.Interface();
    if (interface == nullptr) return Error("control: the game scene is not loaded yet");
    const auto area = interface->FindControl(name);
    if (!area) return Error("control " + std::string(name.substr(0, 60)) + ": not shown");
    // Window points, origin top-left and y down, as a pointer is moved.
    const float dpi = m_App.Device().DpiScale();
    // Drawable pixels are divided by the pixels per point; a scale that isn't positive counts as 1
    // to avoid dividing by zero.
    const float toPoints = dpi > 0.0f ? 1.0f / dpi : 1.0f;
    json::Writer w;
    w.BeginObject();
    w.Key("ok");
    w.Bool(true);
    w.Key("pressable");
    w.Bool(area->pressable);
    auto point = [&](const char* key, float value) {
        w.Key(key);
        // Rounds to a tenth of a point.
        w.Double(std::round(value * toPoints * 10.0f) / 10.0);
    };
    point("x", area->x + area->width * 0.5f);
    // The area is measured from the bottom edge and the answer from the top, so y is flipped and
    // moved to the centre. With a screenHeight of 1000, y 100, height 50 and a scale of 2, the
    // centre is 1000 - 100 - 25 = 875 pixels, which gives 437.5 points.
    point("y", area->screenHeight - area->y - area->height * 0.5f);
    point("width", area->width);
    point("height", area->height);
    w.EndObject();
    return w.Take();
}

std::string AppScript::Game() const {
    std::string error;
    auto game = FindGame(m_App, &error);
    if (!game) return Error("game: " + error);
    LindrelStore& store = *game->store;
    GameManager* manager = store.CurrentGameManager();
    // The mode is found by comparing addresses with the store's own managers; any manager that is
    // neither the daily nor the goals one counts as "classic".
    const char* mode = manager == &store.DailyGameManager()   ? "daily"
                       : manager == &store.GoalsGameManager() ? "goals"
                                                              : "classic";
    const GameState& s = *game->state;
    const GameBoard& board = game->board->Board();

    json::Writer w;
    w.BeginObject();
    w.Key("mode");
    w.String(mode);
    w.Key("dealID");
    w.Int(s.DealID());
    w.Key("suits");
    w.Int(static_cast<int>(s.GetDealSuitType()));
    w.Key("difficulty");
    w.Int(s.Difficulty());
    w.Key("dealType");
    w.String(s.GetDealType() == DealType::Daily ? "Daily" : "Normal");
    w.Key("summary");
    protocol::WriteSummary(w, board, s);
    w.Key("position");
    protocol::WritePosition(w, board);
    w.EndObject();
    return w.Take();
}

std::string AppScript::Saving() const {
    using brackenkit::essentials::SaveFailure;
    // Needs no store, so save trouble can be asked about at any stage of the start-up.
    const brackenkit::essentials::SaveHealth health =
        brackenkit::essentials::DataFileWriter::Shared().Health();
    const SaveWarning* warning = m_App.Engine().FindObjectOfType<SaveWarning>();
    json::Writer w;
    w.BeginObject();
    w.Key("failing");
    w.Bool(health.Failing);
    w.Key("kind");
    w.String(health.Kind == SaveFailure::None                ? "none"
             : health.Kind == SaveFailure::DiskFull          ? "disk_full"
             : health.Kind == SaveFailure::FolderNotWritable ? "folder_not_writable"
                                                             : "other");
    w.Key("path");
    w.String(health.Path);
    w.Key("reason");
    w.String(health.Reason);
    w.Key("shown");
    // While the scene holds no SaveWarning object, shown is false and message is empty, whatever
    // the health says.
    w.Bool(warning != nullptr && warning->IsShown());
    w.Key("message");
    w.String(warning != nullptr ? warning->Message() : std::string());
    w.EndObject();
    return w.Take();
}

std::string AppScript::Records() const {
    LindrelStore* store = m_App.Store();
    if (store == nullptr) return Error("records: there is no store yet");
    // ToJson already returns finished JSON, so the parts are joined as text; passing them to a
    // writer as strings would quote them a second time.
    std::string answer = R"({"user":)" + json::ToJson(store->UserData());
    answer += R"(,"config":)" + json::ToJson(store->ConfigData());
    answer += R"(,"stats":)" + json::ToJson(store->StatsData());
    answer += R"(,"daily":)" + json::ToJson(store->DailyCalendar());
    answer += R"(,"device":)";
    // The device record has its own handler, which may not exist yet; null keeps the key present
    // in the answer.
    answer += DeviceHandler::HasInstance() ? json::ToJson(DeviceHandler::Instance()->Data())
                                           : std::string("null");
    answer += '}';
    return answer;
}

std::string AppScript::Screens() const {
    json::Writer w;
    w.BeginObject();
    w.Key("stack");
    w.BeginArray();
    // Without a screen manager the stack is answered as empty and not as an error.
    if (UIManager::HasInstance())
        for (const AUIScreen* screen : UIManager::Instance()->Stack())
            w.String(screen->ID().Name());
    w.EndArray();
    w.EndObject();
    return w.Take();
}

// Each call answers only what was recorded since the previous one, which is why the method isn't
// const.
std::string AppScript::Events() {
    const auto& records = AnalyticsSink::Shared().Records();
    if (m_RecordsSeen > records.size()) m_RecordsSeen = 0;  // the sink was cleared
    json::Writer w;
    w.BeginObject();
    w.Key("events");
    w.BeginArray();
    for (std::size_t i = m_RecordsSeen; i < records.size(); ++i) {
        const AnalyticsRecord& r = records[i];
        // Records of other channels and kinds are left out but still counted as seen, since the
        // cursor is an index into the whole list. With 5 records and a cursor of 3, records 3 and
        // 4 are looked at and the cursor moves to 5.
        if (r.Channel != AnalyticsChannel::Analytics || r.Kind != AnalyticsRecordKind::Event)
            continue;
        w.BeginObject();
        w.Key("name");
        w.String(r.Name);
        w.Key("parameters");
        w.BeginObject();
        for (const Parameter& p : r.Parameters) {
            w.Key(p.Name);
            // Integers stay JSON numbers, so a reader can tell 5 from "5".
            if (p.IsInteger())
                w.Int(p.Integer());
            else
                w.String(p.Text());
        }
        w.EndObject();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    m_RecordsSeen = records.size();
    return w.Take();
}

std::string AppScript::Startup() const {
    json::Writer w;
    w.BeginObject();
    w.Key("steps");
    w.BeginArray();
    for (const auto& [name, frame] : m_App.StartupSteps()) {
        w.BeginObject();
        w.Key("name");
        w.String(name);
        w.Key("frame");
        w.Int(static_cast<std::int64_t>(frame));
        w.EndObject();
    }
    w.EndArray();
    w.Key("ready");
    // The steps can be listed before there is a store; ready is simply false until one exists and
    // reports itself ready.
    w.Bool(m_App.Store() != nullptr && m_App.Store()->IsReady());
    w.EndObject();
    return w.Take();
}

}  // namespace quillory::lindrel::app
