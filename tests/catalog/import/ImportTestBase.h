#pragma once
// The import on a real data folder: a temporary persistent folder with its "CSV" sub-folder, a
// temporary asset folder for the "Level/" resources, a real catalogue database, frames stepped by
// the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/CatalogDb.h"
#include "catalog/DataCsvReader.h"
#include "catalog/DataManager.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "support/TestApp.h"

class ImportTestBase : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::ResetForTests();
        engine::Paths::SetPersistentDataPath((temp.path() / "data").string());
        engine::Paths::SetAssetRoot((temp.path() / "assets").string());
        std::filesystem::create_directories(temp.path() / "data" / "CSV");
        std::filesystem::create_directories(temp.path() / "assets" / "Level");
        dm = DataManager::Instance();
        dm->Init(std::make_unique<CatalogDb>((temp.path() / "data" / "catalog.db").string()));
        reader = DataCsvReader::Instance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Prefs::ResetForTests();
        engine::Paths::ResetForTests();
    }

    std::filesystem::path CsvDir() const { return temp.path() / "data" / "CSV"; }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A pictures file: header, then `count` lines pic_1 ... pic_<count>.
    static std::string PicturesText(int count, const std::string& category = "animal") {
        std::string text = "pic_id,priority,type,category,tags,show,date,is_safe,visible_day\r\n";
        for (int i = 1; i <= count; ++i)
            text += "pic_" + std::to_string(i) + ",0,0," + category + ",t,1,20200101,1,0\r\n";
        return text;
    }

    // Runs a routine of the reader to its end (with a frame cap against a hang).
    void Run(engine::Routine routine, int maxFrames = 200) {
        auto handle = reader->StartRoutine(std::move(routine));
        for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) Frames(1);
        ASSERT_FALSE(handle.IsRunning()) << "routine did not finish";
    }
    void Import() { Run(reader->CheckInsertTable()); }

    size_t Count(const char* table) {
        struct N {
            int n = 0;
            static const SqlTable<N>& Table() {
                static const SqlTable<N> t{"", {{"n", &N::n}}};
                return t;
            }
        };
        return dm->dbManager->Query<N>(std::string("SELECT count(*) AS n FROM ") + table).at(0).n;
    }
    std::vector<std::string> Recorded() { return reader->LoadInsertedCsvName(); }

    testsupport::TempDir temp;
    DataManager* dm = nullptr;
    DataCsvReader* reader = nullptr;
};
