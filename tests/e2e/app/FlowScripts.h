#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/TimeCode.h"
#include "game/Enums.h"
#include "game/Move.h"

namespace quillory::lindrel::testing {

// A script under construction that remembers where its answers will be.
class Script {
public:
    // Appends a line; the index of its answer.
    std::size_t Add(std::string line);
    // Appends each move as the player makes it ("move F T N" or "deal"), each followed by
    // `run pauseSeconds` so that its foundation fill or the stock interval has passed; the
    // indices of the moves' answers.
    std::vector<std::size_t> AddMoves(const std::vector<Move>& moves, double pauseSeconds = 1.1);
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    std::vector<std::string> m_Lines;
};

// A player's move as the protocol writes it: "move F T N", or "deal" for the stock.
std::string MoveLine(const Move& move);

// The stored winning moves of deal `dealID` (assets/deals/DealProofs.json); empty when the
// file has none for it.
std::vector<Move> StoredWinningMoves(int dealID);
// The solver's winning moves for deal `dealID` of the authored deal database, one suit;
// empty when it finds none.
std::vector<Move> SolvedMoves(int dealID);

// Whether `dealID` is one of the authored deal database's deals of `suits` and `difficulty`.
bool IsDealOf(int dealID, DealSuitType suits, int difficulty);
// The authored deal database's daily deal for `date`.
int DailyDealOf(const engine::CivilDate& date);
// Today in local time, as the application reckons the daily challenge.
engine::CivilDate Today();
// "YYYY-MM-DD".
std::string DateText(const engine::CivilDate& date);
// `dispatch EVENT PAYLOAD`, the payload written as compact JSON.
std::string Dispatch(const std::string& event,
                     const nlohmann::json& payload = nlohmann::json::object());

// The events of an `events` answer that are named `name`, in order.
std::vector<nlohmann::json> EventsNamed(const nlohmann::json& answer, const std::string& name);
// Every event name of an `events` answer, in order, without the banner reports that come and
// go with the ads layer's timing.
std::vector<std::string> EventNames(const nlohmann::json& answer);

}  // namespace quillory::lindrel::testing
