/*
 * Sits between the CSV importer or the screens and the catalogue database. Init must come first,
 * since each insert and query reaches the connection through db(). Inserts turn string rows into
 * records and bind them to fixed SQL: picture tables are updated row by row, while categories,
 * banners and stages are replaced as a whole. Picture imports also maintain DataCatPicMap, which
 * the category query joins to find pictures belonging to several categories. Queries compare
 * stored timestamps with the clock at the moment of the call.
 */
#include "catalog/DataManager.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/CatalogClock.h"
#include "engine/core/Log.h"

namespace {

// The placeholders follow the column list, so the bound arguments in InsertPicDatas must keep this
// order; the three statements below depend on InsertPictureRows in the same way. is_promo is left
// out of all four.
const char* const kInsertPics =
    "INSERT OR REPLACE INTO DataPics (pic_id, priority, type, category, tags, show, date, timestamp, is_safe, "
    "visible_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertPromo =
    "INSERT OR REPLACE INTO DataPromo (pic_id, priority, type, category, tags, show, date, timestamp, is_safe, "
    "visible_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertDaily =
    "INSERT OR REPLACE INTO DataDailyPics (pic_id, priority, type, category, tags, show, date, timestamp, "
    "is_safe, visible_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kInsertLevels =
    "INSERT OR REPLACE INTO DataLevels (pic_id, priority, type, category, tags, show, date, timestamp, is_safe, "
    "visible_day) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// "a|b||c" -> a, b, "", c: empty pieces count, as the category map has always stored them.
std::vector<std::string> SplitBar(const std::string& text) {
    // Text without a bar gives one piece, and empty text gives one empty piece, not an empty list.
    // Callers that want nothing for empty text must test for it first.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

// Narrows clock values to the 32-bit width of the records' timestamp fields; Unix seconds fit
// until January 2038.
int32_t Seconds(int64_t t) { return static_cast<int32_t>(t); }

}  // namespace

// The handle must be stored before CheckTables, which fetches it through db().
void DataManager::Init(std::unique_ptr<CatalogDb> db) {
    dbManager = std::move(db);
    CheckTables();
}

CatalogDb& DataManager::db() {
    // Turns a call made before Init, or after OnDestroy, into an exception instead of a null
    // dereference.
    if (!dbManager) throw std::logic_error("DataManager: no database, Init has not been called");
    return *dbManager;
}

void DataManager::CheckTables() {
    CatalogDb& d = db();
    // One commit for all of them: a fresh file is set up with one sync instead of sixteen.
    d.KeepingWrites([&] {
        d.CreateTable<DataCategory>();
        d.CreateTable<DataPics>();
        d.CreateTable<DataPromo>();
        d.CreateTable<DataCatPicMap>();
        d.CreateTable<DataBanner>();
        d.CreateTable<DataDailyPics>();
        d.CreateTable<DataGameLevels>();
        d.CreateTable<DataLevels>();
    });
}

// Closes the connection before dropping the handle, and leaves the base class clean-up for last.
// From then on db() raises.
void DataManager::OnDestroy() {
    engine::Log::Info("<color=brown>DatabaseManager was Destroyed. Cleaning up...</color>");
    if (dbManager) dbManager->Close();
    dbManager.reset();
    Singleton<DataManager>::OnDestroy();
}

// ---- inserts ----
// Every insert runs inside CatalogDb::KeepingWrites: the rows written before a failing row stay
// written, exactly as with one commit per statement, but the file is synced once per call.

void DataManager::InsertCategoryDatas(const Rows& rows) {
    CatalogDb& d = db();
    d.KeepingWrites([&] {
        // The table ends up holding just this call's rows, so callers must pass the full list; an
        // empty list empties it. If the third row does not read, the delete and the first two rows
        // stay in force.
        d.Execute("DELETE FROM DataCategory");
        for (const auto& row : rows) {
            // Reading the whole record before executing means a row that fails to read writes
            // nothing of itself.
            DataCategory c = DataCategory::FromRow(row);
            d.Execute("INSERT INTO DataCategory (name, priority, show) VALUES (?, ?, ?)", c.name, c.priority, c.show);
        }
    });
}

// R decides how a row is read and insertSql which table receives it, so callers must pass a
// matching pair. The arguments are bound by position in the order of the statement's column list.
template <class R>
void DataManager::InsertPictureRows(const Rows& rows, const char* insertSql) {
    CatalogDb& d = db();
    const std::string sql = insertSql;
    d.KeepingWrites([&] {
        for (const auto& row : rows) {
            R p = R::FromRow(row);
            d.Execute(sql, p.pic_id, p.priority, p.type, p.category, p.tags, p.show, p.date, p.timestamp, p.is_safe,
                      p.visible_day);
        }
    });
}

// Writes pictures and rebuilds their category map. A category text of "animal|kids" gives two map
// rows for the picture, one per name, while DataPics keeps the joined text. Map rows are collected
// during the loop and inserted after it.
void DataManager::InsertPicDatas(const Rows& rows) {
    CatalogDb& d = db();
    const std::string insert = kInsertPics;
    const std::string unmap = "DELETE FROM DataCatPicMap WHERE pic_id = ?";
    d.KeepingWrites([&] {
        std::vector<DataCatPicMap> maps;
        for (const auto& row : rows) {
            DataPics p = DataPics::FromRow(row);
            // The split list is a temporary that lives until this loop ends, so its pieces can be
            // moved out instead of copied.
            for (auto& piece : SplitBar(p.category)) maps.push_back({p.pic_id, std::move(piece)});
            d.Execute(insert, p.pic_id, p.priority, p.type, p.category, p.tags, p.show, p.date, p.timestamp,
                      p.is_safe, p.visible_day);
            // Without this delete, a picture imported again under other categories would still be
            // listed under its old ones.
            d.Execute(unmap, p.pic_id);
        }
        // All deletes ran first, so a picture's new category rows replace its old ones.
        d.InsertAll(maps);
    });
}

// These three tables have no category map, so a plain replace per row is enough.
void DataManager::InsertPromoDatas(const Rows& rows) { InsertPictureRows<DataPromo>(rows, kInsertPromo); }
void DataManager::InsertDailyDatas(const Rows& rows) { InsertPictureRows<DataDailyPics>(rows, kInsertDaily); }
void DataManager::InsertLevelsDatas(const Rows& rows) { InsertPictureRows<DataLevels>(rows, kInsertLevels); }

// Replaces all banners: the delete runs first, so banners absent from rows disappear.
void DataManager::InsertBannerDatas(const Rows& rows) {
    CatalogDb& d = db();
    d.KeepingWrites([&] {
        d.Execute("DELETE FROM DataBanner");
        for (const auto& row : rows) {
            DataBanner b = DataBanner::FromRow(row);
            d.Execute(
                "INSERT INTO DataBanner (banner_id, banner_type, banner_pic, banner_title, banner_desc, button_tag, "
                "button_pic, target_pics, target_date, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                b.banner_id, b.banner_type, b.banner_pic, b.banner_title, b.banner_desc, b.button_tag, b.button_pic,
                b.target_pics, b.target_date, b.timestamp);
        }
    });
}

// Replaces all stages in the same way as the banners. The table has no key, so without the delete
// a repeated import would add every stage a second time.
void DataManager::InsertGameLevelsDatas(const Rows& rows) {
    CatalogDb& d = db();
    d.KeepingWrites([&] {
        d.Execute("DELETE FROM DataGameLevels");
        for (const auto& row : rows) {
            DataGameLevels g = DataGameLevels::FromRow(row);
            d.Execute(
                "INSERT INTO DataGameLevels (level_id, level_type, level_pic, level_title, level_desc, button_tag, "
                "button_pic, target_pics, target_date, timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                g.level_id, g.level_type, g.level_pic, g.level_title, g.level_desc, g.button_tag, g.button_pic,
                g.target_pics, g.target_date, g.timestamp);
        }
    });
}

// ---- queries ----

std::vector<DataCategory> DataManager::GetCategory() {
    return db().Query<DataCategory>("SELECT * FROM DataCategory WHERE show == 1 ORDER BY priority ASC");
}

// The window is open below and closed above: with today = 1000000 it takes timestamps 913601 to
// 1000000.
std::vector<DataPics> DataManager::GetNewPics() {
    const int32_t today = Seconds(CatalogClock::TodayUtc());
    return db().Query<DataPics>(
        "SELECT * FROM DataPics WHERE DataPics.timestamp > ? AND DataPics.timestamp <= ? ORDER BY pic_id DESC",
        today - 86400, today);
}

// Joins three blocks in display order: fresh pictures, promoted ones, then the older rest. With n
// = 1000000, y is 913600: the fresh block takes 913600 to 999999 and the old block anything below
// 913600, so those two cannot overlap. The promo block is bounded by the timestamp in DataPromo,
// not the one in DataPics.
std::vector<DataPics> DataManager::GetCategoryPics(const std::string& category) {
    CatalogDb& d = db();
    const int32_t n = Seconds(CatalogClock::TodayUtc());
    const int32_t y = n - 86400;
    // "distinct" collapses the repeated join rows a picture gets when its map lists the same
    // category twice.
    auto fresh = d.Query<DataPics>(
        "SELECT distinct DataPics.* FROM DataCatPicMap, DataPics WHERE DataCatPicMap.category = ? AND "
        "DataCatPicMap.pic_id = DataPics.pic_id AND DataPics.timestamp >= ? And DataPics.timestamp < ? ORDER BY "
        "pic_id DESC",
        category, y, n);
    // Compares the whole category text of DataPromo, whereas the other two queries go through the
    // map. The records returned still come from DataPics.
    auto promo = d.Query<DataPics>(
        "SELECT distinct DataPics.* FROM DataPromo, DataPics WHERE DataPromo.category = ? AND DataPromo.pic_id = "
        "DataPics.pic_id And DataPromo.timestamp < ? ORDER BY priority ASC",
        category, y);
    auto old = d.Query<DataPics>(
        "SELECT distinct DataPics.* FROM DataCatPicMap, DataPics WHERE DataCatPicMap.category = ? AND "
        "DataCatPicMap.pic_id = DataPics.pic_id AND DataPics.timestamp < ? ORDER BY pic_id DESC",
        category, y);
    // A promoted picture shows once, in the promo block.
    for (const auto& p : promo) {
        // The old list holds a picture once, so removing the first hit is enough; erase keeps the
        // order of the rest.
        auto it = std::find_if(old.begin(), old.end(), [&](const DataPics& o) { return o.pic_id == p.pic_id; });
        if (it != old.end()) old.erase(it);
    }
    fresh.insert(fresh.end(), promo.begin(), promo.end());
    fresh.insert(fresh.end(), old.begin(), old.end());
    return fresh;
}

// Lists the pictures that become visible on the current play day first, then those of earlier
// days. Priority ranks only within each block: on day 3 a picture of day 3 with priority 1 still
// precedes one of day 2 with priority 9. The time limit here is LocalNow, not TodayUtc as in the
// other timed queries.
std::vector<DataPics> DataManager::GetAllPics() {
    CatalogDb& d = db();
    const int day = CatalogClock::PlayDay();
    const int32_t now = Seconds(CatalogClock::LocalNow());
    engine::Log::Info("SELECT * FROM DataPics WHERE DataPics.visible_day = " + std::to_string(day) +
                      " AND DataPics.show = 1 AND DataPics.timestamp < " + std::to_string(now) + " " +
                      " ORDER BY priority DESC");
    auto today = d.Query<DataPics>(
        "SELECT * FROM DataPics WHERE DataPics.visible_day = ? AND DataPics.show = 1 AND DataPics.timestamp < ?  "
        "ORDER BY priority DESC, timestamp DESC",
        day, now);
    auto earlier = d.Query<DataPics>(
        std::string("SELECT * FROM DataPics WHERE DataPics.visible_day < ? AND DataPics.show = 1 AND "
                    "DataPics.timestamp < ? ") +
            " ORDER BY priority DESC, timestamp DESC",
        day, now);
    today.insert(today.end(), earlier.begin(), earlier.end());
    return today;
}

// Works in two steps: the first query finds which timestamp to show, the second fetches that set
// in banner_id order. With timestamps 100, 100 and 200 and today at 250, both banners of 100 are
// returned.
std::vector<DataBanner> DataManager::GetBanners() {
    CatalogDb& d = db();
    auto due = d.Query<DataBanner>("SELECT * FROM DataBanner WHERE DataBanner.timestamp <= ? ORDER BY timestamp ASC",
                                   Seconds(CatalogClock::TodayUtc()));
    // front() below needs at least one row.
    if (due.empty()) return {};
    // The earliest set that is due, not the latest.
    return d.Query<DataBanner>("SELECT * FROM DataBanner WHERE DataBanner.timestamp = ? ORDER BY banner_id ASC",
                               due.front().timestamp);
}

// Chooses stages as GetBanners chooses banners: the smallest due timestamp picks the set, and
// level_id orders it.
std::vector<DataGameLevels> DataManager::GetGameLevels() {
    CatalogDb& d = db();
    auto due = d.Query<DataGameLevels>(
        "SELECT * FROM DataGameLevels WHERE DataGameLevels.timestamp <= ? ORDER BY timestamp ASC",
        Seconds(CatalogClock::TodayUtc()));
    if (due.empty()) return {};
    return d.Query<DataGameLevels>(
        "SELECT * FROM DataGameLevels WHERE DataGameLevels.timestamp = ? ORDER BY level_id ASC",
        due.front().timestamp);
}

// Reads DataPromo rows into DataPics records, which works because both have the same columns. The
// result follows the order of picsName; an id without a row is skipped, and one listed twice is
// returned twice.
std::vector<DataPics> DataManager::GetBannerTargetPics(const std::string& picsName) {
    std::vector<DataPics> out;
    // SplitBar would turn empty text into one empty id and cause a pointless query.
    if (picsName.empty()) return out;
    CatalogDb& d = db();
    for (const auto& id : SplitBar(picsName)) {
        auto found = d.Query<DataPics>("SELECT * FROM DataPromo WHERE pic_id = ?", id);
        if (!found.empty()) out.push_back(std::move(found.front()));
    }
    return out;
}

// Runs one query per id, skips ids without a row, then sorts by ascending priority, so the order
// of picsName decides only between equals.
std::vector<DataLevels> DataManager::GetLevelsPics(const std::string& picsName) {
    std::vector<DataLevels> out;
    if (picsName.empty()) return out;
    CatalogDb& d = db();
    for (const auto& id : SplitBar(picsName)) {
        auto found = d.Query<DataLevels>("SELECT * FROM DataLevels WHERE pic_id = ?", id);
        if (!found.empty()) out.push_back(std::move(found.front()));
    }
    // Equal priorities keep the order of picsName (the sort is stable).
    std::stable_sort(out.begin(), out.end(),
                     [](const DataLevels& a, const DataLevels& b) { return a.priority < b.priority; });
    return out;
}

// Binds 0 as the play day, so a daily row stored with another visible_day is not returned.
std::vector<DataDailyPics> DataManager::GetDailyPics() {
    return db().Query<DataDailyPics>(
        "SELECT * FROM DataDailyPics WHERE DataDailyPics.visible_day = ? AND DataDailyPics.show = 1  ORDER BY "
        "priority ASC",
        0);
}
