#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "server/GameStore.h"

namespace quillory::lindrel::server {

// The operator's view of stored score reports: a summary per day (for one deal) or per deal
// (for one day) with the number of reports and wins, the best points and the best time of a
// won game, then every report, oldest first.
void PrintDealReport(std::ostream& out, int deckID, const std::vector<ScoreRecord>& scores);
void PrintDayReport(std::ostream& out, const std::string& day,
                    const std::vector<ScoreRecord>& scores);

}  // namespace quillory::lindrel::server
