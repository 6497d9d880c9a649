/*
 * Prints stored score reports as plain-text tables for one deal or one day. Both entry points
 * write a title line, stop there when there are no reports, and otherwise hand over to one shared
 * template that differs only in the grouping key: day for a deal, deal for a day. One pass over
 * the records fills a summary per key and a grand total; the summary table is printed first, then
 * a line per report in the order the caller passed them.
 */
#include "server/ScoreReport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

namespace quillory::lindrel::server {

namespace {

struct Summary {
    int Reports = 0;
    int Wins = 0;
    std::optional<int> BestPoints;
    std::optional<int> BestWinTimeMs;

    // Best points count lost games too, while the best time comes from won games alone, so a group
    // without a win has points but no time.
    void Add(const ScoreRecord& s) {
        ++Reports;
        BestPoints = BestPoints ? std::max(*BestPoints, s.Points) : s.Points;
        if (s.Success) {
            ++Wins;
            BestWinTimeMs = BestWinTimeMs ? std::min(*BestWinTimeMs, s.TimeMs) : s.TimeMs;
        }
    }
};

// 83456 ms prints as "83.456 s" and 5007 ms as "5.007 s": the remainder is padded to three digits.
std::string Seconds(std::optional<int> ms) {
    if (!ms) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d s", *ms / 1000, *ms % 1000);
    return text;
}

std::string Moment(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

void PrintSummaryRow(std::ostream& out, const std::string& key, const Summary& s) {
    char row[160];
    // The strings made by to_string and Seconds live until the end of this statement, so their
    // c_str() pointers hold for the whole call.
    std::snprintf(row, sizeof row, "%-12s %8d %6d %12s %12s\n", key.c_str(), s.Reports, s.Wins,
                  s.BestPoints ? std::to_string(*s.BestPoints).c_str() : "-",
                  Seconds(s.BestWinTimeMs).c_str());
    out << row;
}

void PrintReports(std::ostream& out, const std::vector<ScoreRecord>& scores) {
    out << "\nreceived (UTC)       deal      type   suits  time          points  moves  won  "
           "debug  installation\n";
    for (const ScoreRecord& s : scores) {
        char row[256];
        std::snprintf(row, sizeof row, "%-20s %-9d %-6s %-6d %-13s %-7d %-6d %-4s %-6s %s\n",
                      Moment(s.ReceivedAtMs).c_str(), s.DeckID,
                      s.DeckTypeID == 2 ? "daily" : "normal", s.NumberSuits,
                      Seconds(s.TimeMs).c_str(), s.Points, s.Moves, s.Success ? "yes" : "no",
                      s.IsDebug ? "yes" : "no", s.InstallationID.c_str());
        out << row;
    }
}

template <class Key, class KeyOf>
void PrintGrouped(std::ostream& out, const char* keyTitle, const std::vector<ScoreRecord>& scores,
                  KeyOf keyOf) {
    std::map<Key, Summary> groups;
    Summary all;
    for (const ScoreRecord& s : scores) {
        groups[keyOf(s)].Add(s);
        all.Add(s);
    }
    char header[160];
    std::snprintf(header, sizeof header, "%-12s %8s %6s %12s %12s\n", keyTitle, "reports", "won",
                  "best points", "best time");
    out << header;
    // std::map iterates in key order, so days as YYYY-MM-DD text come out by date and deals by
    // number.
    for (const auto& [key, summary] : groups) {
        if constexpr (std::is_same_v<Key, std::string>)
            PrintSummaryRow(out, key, summary);
        else
            PrintSummaryRow(out, std::to_string(key), summary);
    }
    PrintSummaryRow(out, "all", all);
    PrintReports(out, scores);
}

}  // namespace

void PrintDealReport(std::ostream& out, int deckID, const std::vector<ScoreRecord>& scores) {
    out << "Deal " << deckID << ": " << scores.size() << " report"
        << (scores.size() == 1 ? "" : "s") << "\n\n";
    if (scores.empty()) return;
    PrintGrouped<std::string>(out, "day", scores, [](const ScoreRecord& s) { return s.Day; });
}

void PrintDayReport(std::ostream& out, const std::string& day,
                    const std::vector<ScoreRecord>& scores) {
    out << "Day " << day << " (UTC): " << scores.size() << " report"
        << (scores.size() == 1 ? "" : "s") << "\n\n";
    if (scores.empty()) return;
    PrintGrouped<int>(out, "deal", scores, [](const ScoreRecord& s) { return s.DeckID; });
}

}  // namespace quillory::lindrel::server
