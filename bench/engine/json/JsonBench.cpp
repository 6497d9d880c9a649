// How fast the record JSON layer writes and reads a large nested record, next to
// the general-purpose DOM library on the same bytes. The record has the shape of a
// saved game: a few hundred snapshots, each a list of piles of small card records.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace json = quillory::engine::json;

namespace {

// MakeGame and BM_DomLibraryRead fill this aggregate by position, and eight of its nine members
// are ints, so swapping two ints in the declaration would still compile but put values under the
// wrong keys.
struct CardRec {
    int m_Suit = 0, m_Rank = 0, m_Color = 0, m_ID = 0, m_Status = 0;
    std::string m_Name;
    int m_Index = 0, m_PileID = 0, m_PileType = 0;
    // Found by argument-dependent lookup through the type_identity argument, so the field list is
    // reached from the type alone, without a CardRec object.
    friend constexpr auto RecordFields(std::type_identity<CardRec>) {
        return std::tuple{json::Field{"_Suit", &CardRec::m_Suit},
                          json::Field{"_Rank", &CardRec::m_Rank},
                          json::Field{"_Color", &CardRec::m_Color},
                          json::Field{"_ID", &CardRec::m_ID},
                          json::Field{"_Status", &CardRec::m_Status},
                          json::Field{"_Name", &CardRec::m_Name},
                          json::Field{"_Index", &CardRec::m_Index},
                          json::Field{"_PileID", &CardRec::m_PileID},
                          json::Field{"_PileType", &CardRec::m_PileType}};
    }
};

struct PileRec {
    int m_ID = 0, m_Type = 0;
    std::vector<CardRec> m_Cards;
    int m_SortedSize = 0;
    friend constexpr auto RecordFields(std::type_identity<PileRec>) {
        return std::tuple{json::Field{"_ID", &PileRec::m_ID}, json::Field{"_Type", &PileRec::m_Type},
                          json::Field{"_Cards", &PileRec::m_Cards},
                          json::Field{"_SortedSize", &PileRec::m_SortedSize}};
    }
};

// "_ID" is text here but a number in piles and cards, so its type depends on the nesting level.
struct SnapRec {
    std::vector<PileRec> m_Piles;
    int m_Score = 0;
    std::string m_Id;
    friend constexpr auto RecordFields(std::type_identity<SnapRec>) {
        return std::tuple{json::Field{"_Piles", &SnapRec::m_Piles},
                          json::Field{"_Score", &SnapRec::m_Score},
                          json::Field{"_ID", &SnapRec::m_Id}};
    }
};

struct GameRec {
    std::vector<SnapRec> m_States;
    friend constexpr auto RecordFields(std::type_identity<GameRec>) {
        return std::tuple{json::Field{"_BoardStates", &GameRec::m_States}};
    }
};

// Builds the same record for the same count, with no randomness; zero snapshots give an empty
// state list.
GameRec MakeGame(int snapshots) {
    GameRec g;
    for (int s = 0; s < snapshots; ++s) {
        SnapRec snap;
        snap.m_Score = s * 10;
        snap.m_Id = "a1b2c3";
        // Runs on across the piles of one snapshot and restarts at 0 for the next, so a card's ID
        // is unique within its snapshot only.
        int id = 0;
        for (int p = 0; p < 23; ++p) {
            PileRec pile;
            // IDs repeat after ten piles, but ID and type together stay distinct: piles 3 and 13
            // both get ID 3, with types 1 and 2.
            pile.m_ID = p % 10;
            pile.m_Type = 1 + p % 3;
            // Eight empty piles, five of 10 cards and ten of 5 make 100 cards a snapshot, or
            // 30,000 in a game of 300.
            int n = p < 8 ? 0 : (p < 13 ? 10 : 5);
            // Card 57 is the third card of pile 14: suit 1, rank 6, color 1, status 0, index 3,
            // pile ID 4, pile type 3.
            for (int c = 0; c < n && id < 104; ++c, ++id)
                pile.m_Cards.push_back(
                    CardRec{id % 4, 1 + id % 13, id % 2, id, id % 3, "", c + 1, pile.m_ID, pile.m_Type});
            pile.m_SortedSize = n ? 1 : 0;
            snap.m_Piles.push_back(std::move(pile));
        }
        g.m_States.push_back(std::move(snap));
    }
    return g;
}

// Built on the first call and kept until the process ends, so the benchmarks can share it by
// reference whichever of them are selected.
const std::string& GameText() {
    static const std::string text = json::ToJson(MakeGame(300));
    return text;
}

void BM_RecordWrite(benchmark::State& state) {
    GameRec g = MakeGame(300);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::ToJson(g, GameText().size() + 64);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMillisecond);

void BM_RecordRead(benchmark::State& state) {
    const std::string& text = GameText();
    for (auto _ : state) {
        // A fresh record each time keeps the vectors' growth and destruction inside the measured
        // time, as in the DOM read.
        GameRec g;
        bool ok = json::FromJson(text, g);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond);

// The same bytes through a DOM parse and a walk that builds the same records.
void BM_DomLibraryRead(benchmark::State& state) {
    const std::string& text = GameText();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        GameRec g;
        // The keys in this walk must match the RecordFields lists: the elements are const, and
        // const operator[] requires the key to exist.
        for (const auto& s : doc["_BoardStates"]) {
            SnapRec snap;
            for (const auto& p : s["_Piles"]) {
                PileRec pile;
                pile.m_ID = p["_ID"];
                pile.m_Type = p["_Type"];
                for (const auto& c : p["_Cards"])
                    pile.m_Cards.push_back(CardRec{c["_Suit"], c["_Rank"], c["_Color"], c["_ID"],
                                                   c["_Status"], c["_Name"], c["_Index"],
                                                   c["_PileID"], c["_PileType"]});
                pile.m_SortedSize = p["_SortedSize"];
                snap.m_Piles.push_back(std::move(pile));
            }
            snap.m_Score = s["_Score"];
            snap.m_Id = s["_ID"];
            g.m_States.push_back(std::move(snap));
        }
        benchmark::DoNotOptimize(g.m_States.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DomLibraryRead)->Unit(benchmark::kMillisecond);

void BM_DomLibraryWrite(benchmark::State& state) {
    // Parsed before the loop, so only dump() is timed.
    auto doc = nlohmann::json::parse(GameText());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = doc.dump();
        // Counted from the real output, since the library's default object type sorts its keys and
        // the text need not equal its input.
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DomLibraryWrite)->Unit(benchmark::kMillisecond);

}  // namespace
