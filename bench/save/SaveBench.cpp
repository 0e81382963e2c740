// The cost of saving progress while pieces are placed: queueing a picture's record (every placement)
// and the queue's one write per frame (serialising the whole record, picture included, into the store).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/GameSaveData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Prefs.h"
#include "puzzle/DataLevel.h"

namespace {

// A picture shaped like the shipped ones: mostly triangles and quads with two-decimal coordinates and a
// palette of a few dozen colours.
PolyData MakePicture(int pieces) {
    PolyData d;
    d.size = {512, 640};
    for (int c = 0; c < 48; ++c) d.color["c" + std::to_string(c)] = "a1b2c3";
    char buf[64];
    for (int i = 0; i < pieces; ++i) {
        std::string entry = "c" + std::to_string(i % 48) + "@M";
        const int vertices = 3 + i % 3;
        for (int v = 0; v < vertices; ++v) {
            std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", v ? "L" : "", (i * 7 + v * 13) % 51200 / 100.0,
                          (i * 11 + v * 17) % 64000 / 100.0);
            entry += buf;
        }
        d.path.push_back(entry);
    }
    return d;
}

DataLevelSavePtr MakeRecord(int pieces) {
    PolyData d = MakePicture(pieces);
    auto rec = std::make_shared<DataLevelSave>("bench", Define::LevelType::normal, DataLevelSave::FreshPolys(d), d);
    for (int i = 1; i <= pieces; i += 2) rec->polys[i] = DataLevelSave::polyStatus::RIGHT;
    return rec;
}

void Setup() {
    engine::Log::SetConsoleEnabled(false);
    engine::Prefs::ResetForTests();
}

// One placement: the record goes to the back of the queue, replacing its earlier pending version.
void BM_QueueRecord(benchmark::State& state) {
    Setup();
    auto rec = MakeRecord(static_cast<int>(state.range(0)));
    DataLevel* store = DataLevel::Instance();
    for (int i = 0; i < 20; ++i) store->AddSaveTask("other" + std::to_string(i), rec);  // other pictures waiting
    for (auto _ : state) store->SaveLevel("bench", rec);
    DataLevel::saveTasks.clear();
}

// The queue's write of one frame: serialise the record and put the text into the store.
void BM_WriteRecord(benchmark::State& state) {
    Setup();
    auto rec = MakeRecord(static_cast<int>(state.range(0)));
    GameSaveData* save = GameSaveData::Instance();
    for (auto _ : state) save->DefaultSave("bench", *rec);
    state.counters["bytes"] = static_cast<double>(engine::Prefs::GetString("bench").size());
}

// A whole frame that places a piece: queue, then the frame in which the routine writes it.
void BM_PlaceAndFrame(benchmark::State& state) {
    Setup();
    const int pieces = static_cast<int>(state.range(0));
    auto rec = MakeRecord(pieces);
    DataLevel* store = DataLevel::Instance();
    int next = 1;
    for (auto _ : state) {
        rec->polys[next] = DataLevelSave::polyStatus::RIGHT;
        next = next % pieces + 1;
        store->SaveLevel("bench", rec);
        engine::Engine::Step();
    }
}

// Reading a record back when a picture is opened.
void BM_LoadRecord(benchmark::State& state) {
    Setup();
    auto rec = MakeRecord(static_cast<int>(state.range(0)));
    GameSaveData::Instance()->DefaultSave("bench", *rec);
    DataLevel* store = DataLevel::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(store->LoadLevel("bench"));
}

// Reading a record's text into the record, beside a plain parse of the same text into a JSON
// value (no order kept, nothing converted): read_us and plain_us per read, ratio = read / plain.
void BM_ReadRecordText(benchmark::State& state) {
    Setup();
    const std::string text = MakeRecord(static_cast<int>(state.range(0)))->ToJson();
    using clock = std::chrono::steady_clock;
    clock::duration read{}, plain{};
    for (auto _ : state) {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(DataLevelSave::FromJson(text));
        const auto t1 = clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        const auto t2 = clock::now();
        read += t1 - t0;
        plain += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_us"] = std::chrono::duration<double, std::micro>(read).count() / n;
    state.counters["plain_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
    state.counters["ratio"] = static_cast<double>(read.count()) / static_cast<double>(std::max<clock::rep>(1, plain.count()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The bytes that reach the disk for one placed piece when every placement is written out (the
// store writes out at most once a second, so this is the most a piece costs): the record of the
// picture rewritten whole, through SQLite's write-ahead log into the file. The log's size after
// the run shows whether it is folded back into the file or grows.
uint64_t ProcessWriteBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "write_bytes:") return value;
    return 0;
}

void BM_WriteOutPerPiece(benchmark::State& state) {
    Setup();
    const std::string folder = (std::filesystem::temp_directory_path() / ("polypuzzle-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    engine::Prefs::Open(folder);
    const int pieces = static_cast<int>(state.range(0));
    auto rec = MakeRecord(pieces);
    GameSaveData* save = GameSaveData::Instance();
    int next = 1;
    const uint64_t before = ProcessWriteBytes();
    for (auto _ : state) {
        rec->polys[next] = DataLevelSave::polyStatus::RIGHT;
        next = next % pieces + 1;
        save->DefaultSave("bench", *rec);
        engine::Prefs::Save();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["disk_bytes_per_piece"] = static_cast<double>(ProcessWriteBytes() - before) / n;
    state.counters["record_bytes"] = static_cast<double>(engine::Prefs::GetString("bench").size());
    std::error_code ec;
    const auto wal = std::filesystem::file_size(folder + "/prefs.db-wal", ec);
    state.counters["wal_bytes"] = ec ? 0.0 : static_cast<double>(wal);
    engine::Prefs::Close();
    engine::Prefs::ResetForTests();
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_QueueRecord)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRecord)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceAndFrame)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRecord)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteOutPerPiece)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordText)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
