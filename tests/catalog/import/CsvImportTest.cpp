// Importing the CSV files of the data folder: batches across frames, kinds by name, files taken
// once, unsafe names, bad rows and unreadable files.
#include <nlohmann/json.hpp>

#include "ImportTestBase.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class CsvImportTest : public ImportTestBase {};

TEST_F(CsvImportTest, PicturesGoInBatchesOfFiftyLinesOneFrameApart) {
    Write(CsvDir() / "pictures_big.csv", PicturesText(120));
    auto handle = reader->StartRoutine(reader->CheckInsertTable());
    std::vector<size_t> seen;  // picture count after each frame, repeats folded
    for (int i = 0; i < 50 && handle.IsRunning(); ++i) {
        Frames(1);
        size_t n = Count("DataPics");
        if (seen.empty() || seen.back() != n) seen.push_back(n);
    }
    ASSERT_FALSE(handle.IsRunning());
    // Lines 1-49 after line 49, 50-99 after line 99, 100-120 at the end.
    EXPECT_THAT(seen, ElementsAre(49u, 99u, 120u));
    EXPECT_THAT(Recorded(), ElementsAre("pictures_big.csv"));
    EXPECT_EQ(Count("DataCatPicMap"), 120u);
}

// A picture file cut off by quitting goes on after its last batch the next time, and is recorded
// once it is in.
TEST_F(CsvImportTest, AnImportCutOffGoesOnWhereItStopped) {
    Write(CsvDir() / "pictures_big.csv", PicturesText(120));
    auto handle = reader->StartRoutine(reader->CheckInsertTable());
    for (int i = 0; i < 50 && Count("DataPics") < 99; ++i) Frames(1);
    handle.Stop();  // the player quits
    ASSERT_EQ(Count("DataPics"), 99u);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(DataCsvReader::LoadCsvProgress("pictures_big.csv"), 100u);
    // What is in stays in; to see where the next run starts, the rows so far are taken out.
    dm->dbManager->Execute("DELETE FROM DataPics");
    Import();
    EXPECT_EQ(Count("DataPics"), 21u);  // lines 100 to 120
    EXPECT_THAT(Recorded(), ElementsAre("pictures_big.csv"));
    EXPECT_EQ(DataCsvReader::LoadCsvProgress("pictures_big.csv"), 0u);
}

TEST_F(CsvImportTest, BlankLinesCountTowardsTheBatches) {
    std::string text = PicturesText(0);
    for (int i = 1; i <= 60; ++i) text += i % 2 ? "\n" : "p" + std::to_string(i) + ",0,0,a,t,1,20200101,1,0\n";
    Write(CsvDir() / "pictures.csv", text);
    auto handle = reader->StartRoutine(reader->CheckInsertTable());
    std::vector<size_t> seen;
    for (int i = 0; i < 50 && handle.IsRunning(); ++i) {
        Frames(1);
        size_t n = Count("DataPics");
        if (seen.empty() || seen.back() != n) seen.push_back(n);
    }
    // Lines 1-49 hold 24 pictures (the even lines), lines 50-60 six more.
    EXPECT_THAT(seen, ElementsAre(24u, 30u));
}

struct KindCase {
    const char* file;
    const char* table;  // the table that fills, or nullptr for none
};

class CsvKindTest : public ImportTestBase, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CsvKindTest, NameDecidesTheTableAndTheFileIsRecorded) {
    const std::string body = GetParam().table && std::string(GetParam().table) == "DataCategory" ? "animal,1,1\n"
                             : GetParam().table && std::string(GetParam().table) == "DataBanner"
                                 ? "b1,t,p,T,D,tag,btn,a|b,20200101\n"
                                 : "p1,0,0,a,t,1,20200101,1,0\n";
    Write(CsvDir() / GetParam().file, "header\n" + body);
    Import();
    for (const char* table : {"DataPics", "DataCategory", "DataPromo", "DataBanner"})
        EXPECT_EQ(Count(table), GetParam().table && std::string(table) == GetParam().table ? 1u : 0u) << table;
    EXPECT_THAT(Recorded(), ElementsAre(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CsvKindTest,
                         ::testing::Values(KindCase{"new_pictures.csv", "DataPics"},
                                           KindCase{"catalogs_2024.csv", "DataCategory"},
                                           KindCase{"operations.csv", "DataPromo"},
                                           KindCase{"spring_banners.csv", "DataBanner"},
                                           KindCase{"notes.csv", nullptr}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(CsvImportTest, OnlyExactlyDotCsvAndEachFileOnce) {
    Write(CsvDir() / "pictures.CSV", PicturesText(3));
    Write(CsvDir() / "pictures.csv.bak", PicturesText(3));
    Write(CsvDir() / "pictures.csv", PicturesText(2));
    Import();
    EXPECT_EQ(Count("DataPics"), 2u);
    EXPECT_THAT(Recorded(), ElementsAre("pictures.csv"));

    // A second run finds nothing new: a changed recorded file is not read again.
    dm->dbManager->Execute("DELETE FROM DataPics");
    Write(CsvDir() / "pictures.csv", PicturesText(5));
    log.Clear();
    Import();
    EXPECT_EQ(Count("DataPics"), 0u);
    EXPECT_THAT(Recorded(), ElementsAre("pictures.csv"));
}

// An unreadable list is set aside like any record; the import then runs from an empty one.
TEST_F(CsvImportTest, UnreadableRecordedListIsSetAsideAndTheImportRuns) {
    engine::Prefs::SetString("InsertedCsvName", "{\"not\": \"a list\"");
    Write(CsvDir() / "pictures.csv", PicturesText(2));
    Import();
    EXPECT_EQ(Count("DataPics"), 2u);
    EXPECT_THAT(Recorded(), ElementsAre("pictures.csv"));
    EXPECT_EQ(engine::Prefs::GetString("InsertedCsvName.unreadable"), "{\"not\": \"a list\"");
}

TEST_F(CsvImportTest, RecordedListIsStoredUnderItsKey) {
    Write(CsvDir() / "a_pictures.csv", PicturesText(1));
    Write(CsvDir() / "b_catalogs.csv", "name,priority,show\nanimal,1,1\n");
    Import();
    EXPECT_THAT(Recorded(), UnorderedElementsAre("a_pictures.csv", "b_catalogs.csv"));
    auto stored = nlohmann::json::parse(engine::Prefs::GetString("InsertedCsvName"));
    EXPECT_EQ(stored.size(), 2u);
    reader->AddInsertedCsvName("a_pictures.csv");  // already there: no second entry
    EXPECT_EQ(Recorded().size(), 2u);
}

TEST_F(CsvImportTest, NamesThatLeaveTheFolderAreSkipped) {
    // A real file outside the CSV folder that an unsafe name would reach.
    Write(temp.path() / "data" / "outside_pictures.csv", PicturesText(4));
    Write(CsvDir() / "..pictures.csv", PicturesText(3));
    Write(CsvDir() / "sub\\pictures.csv", PicturesText(3));
    std::filesystem::create_symlink(temp.path() / "data" / "outside_pictures.csv", CsvDir() / "linked_pictures.csv");
    Import();
    Run(reader->ReadPersistentDataPathCsv("../outside_pictures.csv"));
    Run(reader->ReadPersistentDataPathCsv("/etc/passwd"));
    EXPECT_EQ(Count("DataPics"), 0u);
    EXPECT_THAT(Recorded(), IsEmpty());
    EXPECT_TRUE(log.ContainsSubstring("..pictures.csv"));
    EXPECT_TRUE(log.ContainsSubstring("sub\\pictures.csv"));
    EXPECT_TRUE(log.ContainsSubstring("../outside_pictures.csv"));
    EXPECT_TRUE(log.ContainsSubstring("linked_pictures.csv"));

    reader->CopyCsvFromResourceToPersistentDataPath("../escape");
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "data" / "escape.csv"));
}

TEST_F(CsvImportTest, EscapedLookingNamesAreReadLiterally) {
    // "%2e%2e%2f" is a plain part of this file's name; it must not turn into "../" on the way.
    Write(temp.path() / "data" / "catalogs.csv", "name,priority,show\noutside,1,1\n");
    Write(CsvDir() / "%2e%2e%2fcatalogs.csv", "name,priority,show\ninside,1,1\n");
    Write(CsvDir() / "50% off pictures#1.csv", PicturesText(2));
    Import();
    ASSERT_EQ(dm->GetCategory().size(), 1u);
    EXPECT_EQ(dm->GetCategory()[0].name, "inside");
    EXPECT_EQ(Count("DataPics"), 2u);
    EXPECT_THAT(Recorded(), UnorderedElementsAre("%2e%2e%2fcatalogs.csv", "50% off pictures#1.csv"));
}

TEST_F(CsvImportTest, BadRowStopsTheFileAndLeavesItUnrecorded) {
    std::string text = PicturesText(70);
    text.replace(text.find("pic_60,0,0"), 10, "pic_60,0,x");
    Write(CsvDir() / "a_pictures.csv", text);
    Write(CsvDir() / "b_catalogs.csv", "name,priority,show\nanimal,1,1\n");
    Import();
    // The first batch stands, and so do the rows of the last call before the bad one; that call's
    // category rows are not written.
    EXPECT_EQ(Count("DataPics"), 59u);
    EXPECT_EQ(Count("DataCatPicMap"), 49u);
    EXPECT_EQ(Count("DataCategory"), 1u);  // the next file still goes in
    EXPECT_THAT(Recorded(), ElementsAre("b_catalogs.csv"));

    // Fixed, the file is read again in full; nothing is doubled.
    Write(CsvDir() / "a_pictures.csv", PicturesText(70));
    Import();
    EXPECT_EQ(Count("DataPics"), 70u);
    EXPECT_EQ(Count("DataCatPicMap"), 70u);
    EXPECT_THAT(Recorded(), ElementsAre("b_catalogs.csv", "a_pictures.csv"));
}

TEST_F(CsvImportTest, EmptyFileIsAReadErrorAndStaysNew) {
    Write(CsvDir() / "pictures.csv", "");
    Import();
    EXPECT_TRUE(log.Contains("ReadPersistentDataPathCsv error: "));
    EXPECT_THAT(Recorded(), IsEmpty());
    Write(CsvDir() / "pictures.csv", PicturesText(1));
    Import();
    EXPECT_THAT(Recorded(), ElementsAre("pictures.csv"));
}

TEST_F(CsvImportTest, MissingFolderImportsNothing) {
    std::filesystem::remove_all(CsvDir());
    Import();
    EXPECT_THAT(Recorded(), IsEmpty());
}

TEST_F(CsvImportTest, CopyFromResourceNeverOverwrites) {
    Write(temp.path() / "assets" / "Level" / "pictures_extra.csv", PicturesText(2));
    std::filesystem::remove_all(CsvDir());
    reader->CopyCsvFromResourceToPersistentDataPath("pictures_extra");
    reader->CopyCsvFromResourceToPersistentDataPath("no_such_resource");
    ASSERT_TRUE(std::filesystem::exists(CsvDir() / "pictures_extra.csv"));
    EXPECT_FALSE(std::filesystem::exists(CsvDir() / "no_such_resource.csv"));

    Write(CsvDir() / "pictures_extra.csv", PicturesText(1));
    reader->CopyCsvFromResourceToPersistentDataPath("pictures_extra");
    Import();
    EXPECT_EQ(Count("DataPics"), 1u);  // the file already there was kept
}

}  // namespace
