// Building catalogue records from rows of strings: numbers, dates with no time zone, short rows.
#include <gtest/gtest.h>

#include "catalog/CatalogRow.h"
#include "catalog/DataBanner.h"
#include "catalog/DataCategory.h"
#include "catalog/DataGameLevels.h"
#include "catalog/DataPics.h"
#include "catalog/DataPromo.h"

namespace {

// Checks that FromRow fills a catalogue record from strings by column position, and that it throws
// CatalogRowError when a row is short or a field cannot be read. The two parameterised suites draw
// on tables of DateCase and BadRow values, and each case builds its own record, so no state passes
// between tests. Picture and promo rows have nine columns. The last test covers the three-column
// category row and the nine-column row shared by banners and game levels.
struct DateCase {
    const char* text;
    int32_t seconds;
};

class PictureDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(PictureDateTest, ReadsTheDateAsIfItWereUtc) {
    CsvRow row{"p", "3", "1", "a|b", "t", "1", GetParam().text, "0", "2"};
    DataPics p = DataPics::FromRow(row);
    EXPECT_EQ(p.timestamp, GetParam().seconds);
    // The text is kept unchanged beside the parsed seconds, so a record holds both forms of the
    // date.
    EXPECT_EQ(p.date, GetParam().text);
}

// 20190510 is midnight UTC, 1557446400; adding 12:30 adds 45000 seconds and gives 1557491400. The
// last case lies one minute before the epoch, so negative results are valid and -1 could not serve
// as an error mark.
INSTANTIATE_TEST_SUITE_P(Dates, PictureDateTest,
                         ::testing::Values(DateCase{"20190510", 1557446400}, DateCase{"20190510 12:30", 1557491400},
                                           DateCase{"19700101", 0}, DateCase{"20240229 23:59", 1709251140},
                                           DateCase{"19691231 23:59", -60}));

TEST(PictureRowTest, FillsEveryColumnInRowOrder) {
    DataPics p = DataPics::FromRow({"pic_7", "", "2", "animal|kids", "cute", "1", "20200101", "1", "4"});
    EXPECT_EQ(p.pic_id, "pic_7");
    EXPECT_EQ(p.priority, 0);  // an empty priority reads as 0
    EXPECT_EQ(p.type, 2);
    EXPECT_EQ(p.category, "animal|kids");
    EXPECT_EQ(p.tags, "cute");
    EXPECT_EQ(p.show, 1);
    EXPECT_EQ(p.is_safe, 1);
    EXPECT_EQ(p.visible_day, 4);
    EXPECT_FALSE(p.is_promo);

    // Blanks around a number are accepted, as is a negative priority, and an empty tags field is
    // no error.
    DataPromo promo = DataPromo::FromRow({"q", " -5 ", "0", "c", "", "1", "20200101", "0", "0"});
    EXPECT_EQ(promo.pic_id, "q");
    EXPECT_EQ(promo.priority, -5);
}

struct BadRow {
    const char* what;
    CsvRow row;
};

class BadPictureRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadPictureRowTest, Raises) { EXPECT_THROW(DataPics::FromRow(GetParam().row), CatalogRowError); }

// Each row breaks one rule and is otherwise readable, so a failure points at that rule. 2147483648
// is one more than an int32_t holds, and 20400101 would be 2208988800 seconds, also too large.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadPictureRowTest,
    ::testing::Values(BadRow{"short", {"p", "1", "0", "c", "t", "1", "20190510", "0"}},
                      BadRow{"type not a number", {"p", "1", "x", "c", "t", "1", "20190510", "0", "0"}},
                      BadRow{"empty show", {"p", "1", "0", "c", "t", "", "20190510", "0", "0"}},
                      BadRow{"number with tail", {"p", "1", "0", "c", "t", "1x", "20190510", "0", "0"}},
                      BadRow{"priority overflows", {"p", "2147483648", "0", "c", "t", "1", "20190510", "0", "0"}},
                      BadRow{"dashed date", {"p", "1", "0", "c", "t", "1", "2019-05-10", "0", "0"}},
                      BadRow{"no blank before time", {"p", "1", "0", "c", "t", "1", "2019051012:30", "0", "0"}},
                      BadRow{"two blanks", {"p", "1", "0", "c", "t", "1", "20190510  12:30", "0", "0"}},
                      BadRow{"seconds", {"p", "1", "0", "c", "t", "1", "20190510 12:30:00", "0", "0"}},
                      BadRow{"30 February", {"p", "1", "0", "c", "t", "1", "20190230", "0", "0"}},
                      BadRow{"hour 24", {"p", "1", "0", "c", "t", "1", "20190510 24:00", "0", "0"}},
                      BadRow{"past 2038", {"p", "1", "0", "c", "t", "1", "20400101", "0", "0"}},
                      BadRow{"trailing blank", {"p", "1", "0", "c", "t", "1", "20190510 ", "0", "0"}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "30 February"
        // becomes "30_February". Two labels that end up equal would clash.
        std::string name = info.param.what;
        for (auto& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(OtherRowsTest, CategoryBannerAndStageRows) {
    DataCategory c = DataCategory::FromRow({"animal", "3", "1"});
    EXPECT_EQ(c.name, "animal");
    EXPECT_EQ(c.priority, 3);
    EXPECT_EQ(c.show, 1);
    EXPECT_THROW(DataCategory::FromRow({"animal", "", "1"}), CatalogRowError);  // no default here
    EXPECT_THROW(DataCategory::FromRow({"animal", "1"}), CatalogRowError);

    // One row serves both readers, since banners and game levels share the column order used here.
    CsvRow banner{"b1", "topic", "pic.png", "Title", "Desc", "Go", "btn.png", "a|b", "20190510"};
    DataBanner b = DataBanner::FromRow(banner);
    EXPECT_EQ(b.banner_id, "b1");
    EXPECT_EQ(b.target_pics, "a|b");
    EXPECT_EQ(b.timestamp, 1557446400);
    DataGameLevels g = DataGameLevels::FromRow(banner);
    EXPECT_EQ(g.level_pic, "pic.png");
    EXPECT_EQ(g.timestamp, 1557446400);

    banner[8] = "20190510 10:00";  // target_date takes no time
    EXPECT_THROW(DataBanner::FromRow(banner), CatalogRowError);
    EXPECT_THROW(DataGameLevels::FromRow(banner), CatalogRowError);
    // The unreadable date leaves with the ninth field, so this throw can only come from the row
    // being short.
    banner.pop_back();
    EXPECT_THROW(DataBanner::FromRow(banner), CatalogRowError);
}

}  // namespace
