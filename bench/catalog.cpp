// The catalogue's hot queries against the same statements run through the raw SQLite C API, on a
// catalogue of 100,000 pictures, and the insert rate of InsertPicDatas. Ours should stay within
// 1.3 times the raw time; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "catalog/CatalogClock.h"
#include "catalog/CatalogRow.h"
#include "catalog/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 100000;
const char* kCategories[] = {"popular", "animal", "kids", "food", "nature", "art", "building", "fashion", "holiday"};

// Every field is computed from the index, so each run loads the same rows. A row whose index
// divides by 3 gets a second category after a bar: row 9 is "popular|animal" (9 % 9 = 0, 9 / 9 =
// 1), and row 30 names the same one twice, "food|food" (30 % 9 = 3, 30 / 9 = 3).
DataManager::Rows MakeRows(int count) {
    DataManager::Rows rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::string cat = std::string(kCategories[i % 9]) + (i % 3 == 0 ? std::string("|") + kCategories[(i / 9) % 9] : "");
        char date[16];
        // Days stop at 28 so that every month has them, February included. Row 30 becomes
        // 20230703: 30 % 12 = 6 gives month 7, and 30 % 28 = 2 gives day 3.
        std::snprintf(date, sizeof date, "2023%02d%02d", 1 + i % 12, 1 + i % 28);
        // Fields go in by position, so their order matters. Every fiftieth row has "0" in the
        // sixth field, 2,000 of the 100,000, and the last field cycles through 0 to 3.
        rows.push_back({"pic_" + std::to_string(i), std::to_string(i % 17), std::to_string(i % 2), cat, "tag_a|tag_b",
                        i % 50 == 0 ? "0" : "1", date, "1", std::to_string(i % 4)});
    }
    return rows;
}

// The folder is made on the first call and the same path returned afterwards. The process id in
// its name keeps two runs at the same time out of each other's databases.
fs::path BenchDir() {
    static fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("catalog-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// One filled database shared by the four query benchmarks, with two ways in: the DataManager and a
// plain SQLite connection to the same file. Both sides therefore read identical rows.
struct Catalog {
    engine::GameObject* object = nullptr;
    DataManager* dm = nullptr;
    sqlite3* raw = nullptr;

    Catalog() {
        // Both clocks are pinned, so the date and day conditions of the queries select the same
        // rows whatever day the benchmark runs.
        CatalogClock::SetUtcNow([] { return int64_t(1718000000); });  // June 2024
        CatalogClock::SetPlayDay([] { return 3; });
        fs::path file = BenchDir() / "query.db";
        // A file left under the same process id would bring its old rows along. Removing a file
        // that isn't there does no harm.
        fs::remove(file);
        object = engine::GameObject::Create("DataManager");
        dm = object->AddComponent<DataManager>();
        dm->Init(std::make_unique<CatalogDb>(file.string()));
        dm->InsertPicDatas(MakeRows(kPictures));
        DataManager::Rows promos;
        // Promo ids are 1, 10, 19 and so on up to 1792. Each leaves 1 when divided by 9, so its
        // picture already has "animal" as first category, which gives the category query overlaps
        // to remove.
        for (int i = 0; i < 200; ++i) promos.push_back({"pic_" + std::to_string(i * 9 + 1), std::to_string(i), "0", "animal", "", "1", "20230101", "1", "0"});
        dm->InsertPromoDatas(promos);
        // Opened last, because a read-only connection does not create the file; by now the inserts
        // have run.
        sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    }
    // The first caller pays for filling the catalogue. The benchmarks call this before their
    // timing loop, so that cost stays out of the figures.
    static Catalog& Get() {
        static Catalog c;
        return c;
    }
};

// The raw side: statements prepared once, rows read by column index into the same records.
struct RawStatement {
    // Holds one prepared statement until the end of the benchmark function, so neither preparing
    // nor finalizing falls inside the timed loop.
    sqlite3_stmt* st = nullptr;
    RawStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~RawStatement() { sqlite3_finalize(st); }
};

// A NULL column comes back as a null pointer and becomes an empty string. The length is asked for
// after the text, so it counts the bytes of the UTF-8 form just fetched.
std::string Text(sqlite3_stmt* st, int i) {
    auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? std::string(t, sqlite3_column_bytes(st, i)) : std::string();
}

// Appends to the list without clearing it. The indexes follow the column order that SELECT *
// yields, so a column added or moved in the table means changing them here. Anything other than a
// row ends the loop, an error as well as the normal end.
void ReadPics(sqlite3_stmt* st, std::vector<DataPics>& out) {
    while (sqlite3_step(st) == SQLITE_ROW) {
        DataPics& p = out.emplace_back();
        p.pic_id = Text(st, 0);
        p.priority = sqlite3_column_int(st, 1);
        p.type = sqlite3_column_int(st, 2);
        p.category = Text(st, 3);
        p.tags = Text(st, 4);
        p.show = sqlite3_column_int(st, 5);
        p.date = Text(st, 6);
        p.timestamp = sqlite3_column_int(st, 7);
        p.is_safe = sqlite3_column_int(st, 8);
        p.is_promo = sqlite3_column_int(st, 9) != 0;
        p.visible_day = sqlite3_column_int(st, 10);
    }
    // Makes the statement ready for the next pass: SQLite refuses new bindings on a statement that
    // has been stepped and not reset.
    sqlite3_reset(st);
}

void BM_GetAllPics_Ours(benchmark::State& state) {
    auto& c = Catalog::Get();
    size_t n = 0;
    // The returned list is also destroyed within the iteration, so its release is part of the
    // time. The row count goes to a counter, where it can be compared with the raw side's.
    for (auto _ : state) n = c.dm->GetAllPics().size();
    state.counters["rows"] = double(n);
}

// Two queries, one for pictures of the current play day and one for earlier days. Each is sorted
// on its own and the second is appended, so with play day 3 the day 3 pictures lead, days below 3
// follow and later ones appear in neither.
void BM_GetAllPics_Raw(benchmark::State& state) {
    auto& c = Catalog::Get();
    RawStatement first(c.raw,
                       "SELECT * FROM DataPics WHERE DataPics.visible_day = ? AND DataPics.show = 1 AND "
                       "DataPics.timestamp < ?  ORDER BY priority DESC, timestamp DESC");
    RawStatement second(c.raw,
                        "SELECT * FROM DataPics WHERE DataPics.visible_day < ? AND DataPics.show = 1 AND "
                        "DataPics.timestamp < ?  ORDER BY priority DESC, timestamp DESC");
    size_t n = 0;
    for (auto _ : state) {
        const int day = CatalogClock::PlayDay();
        const int now = int(CatalogClock::LocalNow());
        std::vector<DataPics> a, b;
        for (auto* s : {first.st, second.st}) {
            sqlite3_bind_int(s, 1, day);
            sqlite3_bind_int(s, 2, now);
        }
        ReadPics(first.st, a);
        ReadPics(second.st, b);
        a.insert(a.end(), b.begin(), b.end());
        n = a.size();
        benchmark::DoNotOptimize(a);
    }
    state.counters["rows"] = double(n);
}

void BM_GetCategoryPics_Ours(benchmark::State& state) {
    auto& c = Catalog::Get();
    size_t n = 0;
    for (auto _ : state) n = c.dm->GetCategoryPics("animal").size();
    state.counters["rows"] = double(n);
}

// Joins three lists: fresh pictures from yesterday's start up to today's, promoted ones, and older
// ones. The bounds are half open, so a picture stamped exactly at yesterday's start is fresh and
// not old.
void BM_GetCategoryPics_Raw(benchmark::State& state) {
    auto& c = Catalog::Get();
    RawStatement fresh(c.raw,
                       "SELECT distinct DataPics.* FROM DataCatPicMap, DataPics WHERE DataCatPicMap.category = ? AND "
                       "DataCatPicMap.pic_id = DataPics.pic_id AND DataPics.timestamp >= ? And DataPics.timestamp < ? "
                       "ORDER BY pic_id DESC");
    RawStatement promo(c.raw,
                       "SELECT distinct DataPics.* FROM DataPromo, DataPics WHERE DataPromo.category = ? AND "
                       "DataPromo.pic_id = DataPics.pic_id And DataPromo.timestamp < ? ORDER BY priority ASC");
    RawStatement old(c.raw,
                     "SELECT distinct DataPics.* FROM DataCatPicMap, DataPics WHERE DataCatPicMap.category = ? AND "
                     "DataCatPicMap.pic_id = DataPics.pic_id AND DataPics.timestamp < ? ORDER BY pic_id DESC");
    size_t n = 0;
    for (auto _ : state) {
        const int today = int(CatalogClock::TodayUtc()), y = today - 86400;
        std::vector<DataPics> a, b, o;
        // SQLITE_TRANSIENT has SQLite take its own copy of the text during the bind.
        sqlite3_bind_text(fresh.st, 1, "animal", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(fresh.st, 2, y);
        sqlite3_bind_int(fresh.st, 3, today);
        sqlite3_bind_text(promo.st, 1, "animal", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(promo.st, 2, y);
        sqlite3_bind_text(old.st, 1, "animal", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(old.st, 2, y);
        ReadPics(fresh.st, a);
        ReadPics(promo.st, b);
        ReadPics(old.st, o);
        // A promoted picture is taken out of the older list, so it shows only at its promoted
        // place. Each promo searches that list from the front, and this work is counted in the raw
        // time.
        for (const auto& p : b) {
            auto it = std::find_if(o.begin(), o.end(), [&](const DataPics& x) { return x.pic_id == p.pic_id; });
            if (it != o.end()) o.erase(it);
        }
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), o.begin(), o.end());
        n = a.size();
        benchmark::DoNotOptimize(a);
    }
    state.counters["rows"] = double(n);
}

// Times the insert alone. The rows are built once beforehand, and each round gets a new database
// file, so no round meets the rows of the one before.
void BM_InsertPicDatas(benchmark::State& state) {
    const auto rows = MakeRows(kPictures);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path file = BenchDir() / ("insert" + std::to_string(round++) + ".db");
        auto* object = engine::GameObject::Create("DataManager");
        auto* dm = object->AddComponent<DataManager>();
        dm->Init(std::make_unique<CatalogDb>(file.string()));
        state.ResumeTiming();
        dm->InsertPicDatas(rows);
        state.PauseTiming();
        engine::DestroyImmediate(object);
        fs::remove(file);
        // The timer has to be running again when the body ends, because the library stops it
        // itself after the last iteration.
        state.ResumeTiming();
    }
    // Three rounds make 300,000 rows, which the library divides by the measured time, processor
    // time by default.
    state.counters["rows_per_s"] = benchmark::Counter(double(kPictures) * state.iterations(), benchmark::Counter::kIsRate);
}

// A query of the whole catalogue takes about half a second, so the default run would time one
// pass, the first on each connection's cold page cache; a few seconds of passes give a steady ratio.
BENCHMARK(BM_GetAllPics_Ours)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GetAllPics_Raw)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GetCategoryPics_Ours)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_GetCategoryPics_Raw)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// The count is fixed because each round also builds and deletes a database outside the timing,
// which a library-chosen count could repeat many times.
BENCHMARK(BM_InsertPicDatas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each run's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Mean and median lines from repeated runs are passed over; only real runs are filed. The base
    // class still gets everything, so the usual table prints.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // "BM_GetAllPics_Ours/min_time:3.000" is filed as "BM_GetAllPics_Ours".
                const std::string name = r.benchmark_name();
                // With no slash in the name, find returns npos and the whole name is kept. A
                // repeated run overwrites the earlier time.
                times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A ratio needs both sides, so a filter that leaves one out prints no line for that query.
    // Both report in milliseconds, so the unit cancels out.
    for (const char* q : {"GetAllPics", "GetCategoryPics"}) {
        auto ours = reporter.times.find(std::string("BM_") + q + "_Ours");
        auto raw = reporter.times.find(std::string("BM_") + q + "_Raw");
        if (ours != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
            std::printf("%s: ours / raw SQLite = %.3f (target <= 1.3)\n", q, ours->second / raw->second);
    }
    // The shared raw connection may still be open here; POSIX systems allow an open file to be
    // removed.
    fs::remove_all(BenchDir());
    benchmark::Shutdown();
    return 0;
}
