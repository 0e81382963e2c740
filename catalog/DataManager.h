#pragma once
// The catalogue: owns the database connection, makes sure the eight tables exist, writes rows that
// arrive as lists of strings and answers each screen's question with its fixed query. Times are
// taken from CatalogClock when a query runs.
#include <memory>
#include <string>
#include <vector>

#include "catalog/CatalogDb.h"
#include "catalog/CatalogTable.h"
#include "catalog/DataBanner.h"
#include "catalog/DataCatPicMap.h"
#include "catalog/DataCategory.h"
#include "catalog/DataDailyPics.h"
#include "catalog/DataGameLevels.h"
#include "catalog/DataLevels.h"
#include "catalog/DataPics.h"
#include "catalog/DataPromo.h"
#include "common/Singleton.h"

class DataManager : public Singleton<DataManager> {
public:
    using Rows = std::vector<CsvRow>;

    // Takes the opened database over and creates the missing tables.
    void Init(std::unique_ptr<CatalogDb> db);
    void CheckTables();

    // Inserts: one record per row. A row that does not read raises CatalogRowError; the rows before
    // it stay written, the rest of the call is dropped.
    void InsertCategoryDatas(const Rows& rows);
    void InsertPicDatas(const Rows& rows);
    void InsertPromoDatas(const Rows& rows);
    void InsertBannerDatas(const Rows& rows);
    void InsertDailyDatas(const Rows& rows);
    void InsertGameLevelsDatas(const Rows& rows);
    void InsertLevelsDatas(const Rows& rows);

    // Queries; each returns a new list, empty when nothing matches.
    std::vector<DataCategory> GetCategory();
    std::vector<DataPics> GetNewPics();
    std::vector<DataPics> GetCategoryPics(const std::string& category);
    std::vector<DataPics> GetAllPics();
    std::vector<DataBanner> GetBanners();
    std::vector<DataPics> GetBannerTargetPics(const std::string& picsName);
    std::vector<DataGameLevels> GetGameLevels();
    std::vector<DataLevels> GetLevelsPics(const std::string& picsName);
    std::vector<DataDailyPics> GetDailyPics();

    // The handle given to Init (null before); closed when this object is destroyed.
    std::unique_ptr<CatalogDb> dbManager;

protected:
    void OnDestroy() override;

private:
    CatalogDb& db();
    // INSERT OR REPLACE of one picture row into one of the four picture tables.
    template <class R>
    void InsertPictureRows(const Rows& rows, const char* insertSql);
};
