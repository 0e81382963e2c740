// `polypuzzle --import-photo FILE [--pieces N]`: the photo becomes a listed picture of the
// player's own, which the game then opens; a photo it cannot use ends the run with the reason.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>

#include "RunGame.h"
#include "support/TestApp.h"
#include "support/TestPhotos.h"

namespace {

// Runs the whole program through RunGame and judges it from outside, by its exit code, its printed
// text and what it leaves in the data folder. One test follows the generated picture name from the
// printed line into the level file, the list of own pictures and the picture's progress record;
// the other works through a table of bad argument lists. The helper here reads prefs.db only after
// the run has ended, and gives an empty string when the key has no row.
std::string StoredValue(const std::string& dataDir, const std::string& key) {
    SQLite::Database db(dataDir + "/prefs.db");
    SQLite::Statement q(db, "SELECT value FROM prefs WHERE key = ?");
    q.bind(1, key);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

TEST(ImportPhotoCommandTest, PhotoIsListedAndOpened) {
    testsupport::TempDir dir;
    // The space in the file name makes the run cover a path that must reach the program as one
    // argument.
    const std::string data = dir.str() + "/data", photo = dir.str() + "/My Holiday.jpg";
    testsupport::WriteFile(photo, testsupport::EncodePhoto(testsupport::MakePhoto(640, 480),
                                                           testsupport::PhotoFormat::Jpeg));
    std::string out;
    const RunResult r = RunGame({"--headless", "--frames", "600", "--data-dir", data, "--import-photo", photo,
                                 "--pieces", "100"},
                                &out);
    ASSERT_TRUE(r.exited) << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    std::smatch m;
    // The name is not known beforehand, so it is captured from the output: "as photo-0123456789ab
    // with 100 pieces" gives photo-0123456789ab. The 100 has to match the --pieces value passed
    // above.
    ASSERT_TRUE(std::regex_search(out, m, std::regex("as (photo-[0-9a-f]{12}) with 100 pieces"))) << out;
    const std::string name = m[1];
    EXPECT_TRUE(std::filesystem::exists(data + "/Level/json/" + name + ".json"));
    const auto listed = nlohmann::json::parse(StoredValue(data, "ownPictures"));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], name);
    // It was opened: opening a picture stores its fresh progress record.
    const std::string record = StoredValue(data, name);
    // Checked before the parse below, which throws on empty text and would hide this message.
    ASSERT_FALSE(record.empty()) << "the imported picture was not opened";
    EXPECT_EQ(nlohmann::json::parse(record)["fileName"], name);
}

TEST(ImportPhotoCommandTest, UnusableImportsEndTheRunWithTheirReason) {
    testsupport::TempDir dir;
    const std::string notes = dir.str() + "/notes.png";
    testsupport::WriteFile(notes, {'n', 'o', 't', 'e', 's'});
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Code 1 stands for a photo that cannot be used, code 2 for arguments that are out of range or
    // do not go together. The last two rows also name the unusable notes.png and still expect 2,
    // so the argument error has to win over the bad photo.
    const std::vector<Case> cases = {
        {{"--import-photo", notes}, 1, "This file is not a picture"},
        {{"--import-photo", dir.str() + "/missing.jpg"}, 1, "cannot be opened"},
        {{"--pieces", "250"}, 2, "--pieces goes with --import-photo"},
        {{"--import-photo", notes, "--pieces", "5"}, 2, "--pieces must be between 30 and 3000"},
        {{"--import-photo", notes, "--autoplay", "altai"}, 2, "does not go with --autoplay"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "5", "--data-dir", dir.str() + "/data"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The checks below do not stop the loop, so the trace tells which row a failure belongs
        // to.
        SCOPED_TRACE(c.message);
        const RunResult r = RunGame(args);
        EXPECT_TRUE(r.exited) << r.err;
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
