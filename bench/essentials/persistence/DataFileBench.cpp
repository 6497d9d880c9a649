#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataHelper.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace brackenkit::essentials {
namespace {

namespace json = quillory::engine::json;

// A stand-in for the largest player record: a long list of finished games,
// each a nested block of nine small fields.
struct GameEntry {
    std::int32_t m_Id = 0;
    std::int32_t m_Seed = 0;
    std::int32_t m_Score = 500;
    std::int32_t m_Moves = 0;
    std::int32_t m_Seconds = 0;
    std::int32_t m_Suits = 1;
    bool m_Won = false;
    std::int64_t m_Finished = 0;
    std::string m_Mode = "classic";

    friend constexpr auto RecordFields(std::type_identity<GameEntry>) {
        return std::tuple{json::Field{"_Id", &GameEntry::m_Id},
                          json::Field{"_Seed", &GameEntry::m_Seed},
                          json::Field{"_Score", &GameEntry::m_Score},
                          json::Field{"_Moves", &GameEntry::m_Moves},
                          json::Field{"_Seconds", &GameEntry::m_Seconds},
                          json::Field{"_Suits", &GameEntry::m_Suits},
                          json::Field{"_Won", &GameEntry::m_Won},
                          json::Field{"_Finished", &GameEntry::m_Finished},
                          json::Field{"_Mode", &GameEntry::m_Mode}};
    }
};

class HistoryRecord final : public PersistentDataHelper<HistoryRecord> {
public:
    std::int32_t m_Version = 3;
    std::vector<GameEntry> m_Games;
    std::vector<GameEntry> m_Daily;

    friend constexpr auto RecordFields(std::type_identity<HistoryRecord>) {
        return std::tuple{json::Field{"_Version", &HistoryRecord::m_Version},
                          json::Field{"_Games", &HistoryRecord::m_Games},
                          json::Field{"_Daily", &HistoryRecord::m_Daily}};
    }
};

// About 3.4 MB of JSON.
HistoryRecord MakeRecord() {
    HistoryRecord r;
    std::uint32_t x = 12345;
    auto next = [&] {
        return x = x * 1664525u + 1013904223u;
    };
    auto fill = [&](std::vector<GameEntry>& games, int count, const char* mode) {
        games.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            GameEntry& g = games[static_cast<std::size_t>(i)];
            g.m_Id = i;
            g.m_Seed = static_cast<std::int32_t>(next() & 0x7FFFFFFF);
            g.m_Score = static_cast<std::int32_t>(next() % 1500);
            g.m_Moves = static_cast<std::int32_t>(next() % 400);
            g.m_Seconds = static_cast<std::int32_t>(next() % 3600);
            g.m_Suits = 1 << (next() % 3);
            g.m_Won = next() & 1;
            g.m_Finished = 638400000000000000ll + static_cast<std::int64_t>(next()) * 1000;
            g.m_Mode = mode;
        }
    };
    fill(r.m_Games, 20300, "classic");
    fill(r.m_Daily, 3000, "daily");
    return r;
}

class DataFolder {
public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lindrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_Path = pattern;
        SetPersistentDataPath(m_Path);
    }
    ~DataFolder() {
        HistoryRecord::FlushPendingWrites();
        std::filesystem::remove_all(m_Path);
    }

private:
    std::string m_Path;
};

// JSON + Base64 + scramble in one thread, per byte of file output: the whole
// encoding cost of a save, wherever it runs.
void BM_EncodeRecord(benchmark::State& state) {
    HistoryRecord r = MakeRecord();
    std::string file;
    std::size_t jsonBytes = 0;
    for (auto _ : state) {
        std::string text = json::ToJson(r, 4 << 20);
        EncodeDataFile(text, file);
        jsonBytes = text.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["json_MB"] = static_cast<double>(jsonBytes) / 1e6;
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_EncodeRecord)->Unit(benchmark::kMillisecond);

// The two halves: the JSON text (the caller's thread) and the Base64 +
// scramble (the writer thread).
void BM_JsonOnly(benchmark::State& state) {
    HistoryRecord r = MakeRecord();
    for (auto _ : state) {
        std::string text = json::ToJson(r, 4 << 20);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_JsonOnly)->Unit(benchmark::kMillisecond);

void BM_CodecOnly(benchmark::State& state) {
    std::string text = json::ToJson(MakeRecord(), 4 << 20);
    std::string file, back;
    for (auto _ : state) {
        EncodeDataFile(text, file);
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_CodecOnly)->Unit(benchmark::kMillisecond);

void BM_DecodeOnly(benchmark::State& state) {
    std::string text = json::ToJson(MakeRecord(), 4 << 20);
    std::string file, back;
    EncodeDataFile(text, file);
    for (auto _ : state) {
        DecodeDataFile(file, back);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state) {
    std::string text = json::ToJson(MakeRecord(), 4 << 20);
    for (auto _ : state) {
        HistoryRecord back;
        json::FromJson(text, back);
        benchmark::DoNotOptimize(back.m_Games.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// The time Save blocks the caller's frame: the JSON text and the hand-off to
// the writer thread. Between saves the writer finishes (untimed), as it does
// between moves in play; only the Save call itself is timed.
void BM_SaveBlockingPart(benchmark::State& state) {
    DataFolder folder;
    HistoryRecord r = MakeRecord();
    r.SetFilePath("", "ln_History");
    r.Save(false);
    HistoryRecord::FlushPendingWrites();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        r.Save(false);
        auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        HistoryRecord::FlushPendingWrites();
    }
}
BENCHMARK(BM_SaveBlockingPart)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same, with the main thread kept busy (as it is in play, drawing frames)
// while the writer finishes, instead of asleep in FlushPendingWrites: a core
// that slept comes back with cold caches and a lower clock.
void BM_SaveBlockingPartBusyMainThread(benchmark::State& state) {
    DataFolder folder;
    HistoryRecord r = MakeRecord();
    r.SetFilePath("", "ln_History");
    r.Save(false);
    HistoryRecord::FlushPendingWrites();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        r.Save(false);
        auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        while (DataFileWriter::Shared().PendingContent(r.FilePath())) {
        }
    }
}
BENCHMARK(BM_SaveBlockingPartBusyMainThread)->Unit(benchmark::kMillisecond)->UseManualTime();

// A record of the usual size (a few kilobytes): what a save after a move costs.
void BM_SaveSmallRecordBlockingPart(benchmark::State& state) {
    DataFolder folder;
    HistoryRecord r = MakeRecord();
    r.m_Games.resize(40);
    r.m_Daily.resize(10);
    r.SetFilePath("", "ln_Small");
    r.Save(false);
    HistoryRecord::FlushPendingWrites();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        r.Save(false);
        auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        HistoryRecord::FlushPendingWrites();
    }
    state.counters["json_kB"] = static_cast<double>(json::ToJson(r).size()) / 1e3;
}
BENCHMARK(BM_SaveSmallRecordBlockingPart)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);  // each waits for a real fsync between saves

// The same with saves back to back, so each one runs while the writer thread
// is still encoding and writing the previous one.
void BM_SaveBlockingPartBackToBack(benchmark::State& state) {
    DataFolder folder;
    HistoryRecord r = MakeRecord();
    r.SetFilePath("", "ln_History");
    r.Save(false);
    HistoryRecord::FlushPendingWrites();
    for (auto _ : state) r.Save(false);
    HistoryRecord::FlushPendingWrites();
}
BENCHMARK(BM_SaveBlockingPartBackToBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read + unscramble + Base64 + JSON parse, per byte of file read.
void BM_LoadRecord(benchmark::State& state) {
    DataFolder folder;
    HistoryRecord r = MakeRecord();
    r.SetFilePath("", "ln_History");
    r.Save(false);
    HistoryRecord::FlushPendingWrites();
    const auto fileBytes = std::filesystem::file_size(r.FilePath());
    for (auto _ : state) {
        HistoryRecord back = HistoryRecord::Load("ln_History");
        if (back.m_Games.size() != r.m_Games.size()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back.m_Games.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brackenkit::essentials
