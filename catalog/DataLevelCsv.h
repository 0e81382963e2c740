#pragma once
// The nine category tables shipped as text resources "Level/<category>", held in memory as rows
// of strings (comma split, header dropped). Index i of `conf` and of `mLevels` name the same category.
#include <string>
#include <vector>

#include "catalog/CatalogTable.h"
#include "common/Singleton.h"

class DataLevelCsv : public Singleton<DataLevelCsv> {
public:
    using Rows = std::vector<CsvRow>;

    const std::string conf0 = "popular";
    const std::string conf1 = "animal";
    const std::string conf2 = "kids";
    const std::string conf3 = "food";
    const std::string conf4 = "nature";
    const std::string conf5 = "art";
    const std::string conf6 = "building";
    const std::string conf7 = "fashion";
    const std::string conf8 = "holiday";
    const std::vector<std::string> conf{conf0, conf1, conf2, conf3, conf4, conf5, conf6, conf7, conf8};

    Rows mLevelPopularData;
    Rows mLevelAnimalData;
    Rows mLevelKidsData;
    Rows mLevelFoodData;
    Rows mLevelNatureData;
    Rows mLevelArtData;
    Rows mLevelBuildingData;
    Rows mLevelFashionData;
    Rows mLevelHolidayData;
    // The nine lists above, in `conf` order.
    const std::vector<Rows*> mLevels{&mLevelPopularData,  &mLevelAnimalData, &mLevelKidsData,
                                     &mLevelFoodData,     &mLevelNatureData, &mLevelArtData,
                                     &mLevelBuildingData, &mLevelFashionData, &mLevelHolidayData};

    void InitedPartData(int part) { InitData(part); }
    // Loads category `index` from its resource; an index outside `conf` does nothing. Loading again
    // replaces the rows. A missing or empty resource leaves the category empty.
    void InitData(int index);
    // The rows of category `index`; raises std::out_of_range outside `conf`.
    const Rows& GetLevels(int index) const;
    // Every category's rows, in `conf` order.
    Rows GetAllLevels() const;
};
