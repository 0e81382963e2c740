// The log file of the data folder: every line in plain text, rotated when it reaches its cap; and
// the device id made once per data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/DeviceId.h"
#include "engine/io/LogFile.h"
#include "support/TestApp.h"

namespace {

// Gives an empty string when the file cannot be opened, so a check that some text is absent also
// passes for a missing file.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only complete tags with a known name are dropped. An unknown name such as tag or colour, a lone
// < and a tag without its closing bracket stay as they are.
TEST(LogFileTest, PlainTextDropsRichTextMarkupOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<color=brown>DatabaseManager was Destroyed. Cleaning up...</color>", "DatabaseManager was Destroyed. Cleaning up..."},
        {"<b>bold</b> and <i>slanted</i> <size=20>big</size>", "bold and slanted big"},
        {"pieces < 3 and a <tag> that is not markup", "pieces < 3 and a <tag> that is not markup"},
        {"<colour=red> stays, <color=red unfinished", "<colour=red> stays, <color=red unfinished"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Log::PlainText(c.in), c.out) << c.in;
}

TEST(LogFileTest, EveryLevelIsWrittenPlainAndTheFileRotatesAtItsCap) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "game.log";
    // The cap is 200 bytes for each file, with 2 older files kept beside the current one.
    ASSERT_TRUE(engine::LogFile::Open(path.string(), 200, 2));
    engine::Log::Info("<color=brown>first</color> line");
    engine::Log::Warning("a warning");
    // Read while the log is still open, so both lines must have reached the file without a Close.
    const std::string first = ReadAll(path);
    EXPECT_EQ(first, "I first line\nW a warning\n");
    // The lines take 29 or 30 bytes each, 890 in all. Three files of 200 bytes hold at most 600,
    // so the oldest lines have to be dropped.
    for (int i = 0; i < 30; ++i) engine::Log::Error("line number " + std::to_string(i) + " of the flood");
    engine::LogFile::Close();
    engine::Log::Info("after the close");

    // Each file stays under its cap; the two older ones are kept, the oldest lines are gone.
    for (const char* name : {"game.log", "game.log.1", "game.log.2"}) {
        ASSERT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
        EXPECT_LE(std::filesystem::file_size(dir.path() / name), 200u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "game.log.3"));
    const std::string newest = ReadAll(path);
    EXPECT_NE(newest.find("E line number 29 of the flood\n"), std::string::npos) << newest;
    EXPECT_EQ(newest.find("after the close"), std::string::npos);
    // Even the oldest file kept must have lost the opening line.
    EXPECT_EQ(ReadAll(dir.path() / "game.log.2").find("first line"), std::string::npos);
}

TEST(LogFileTest, AFileThatCannotBeWrittenIsRefused) {
    // A path that cannot be opened gives false, not an exception.
    EXPECT_FALSE(engine::LogFile::Open("/nonexistent/folder/game.log"));
}

TEST(LogFileTest, TheDeviceIdIsRandomPerDataFolderAndKeptInIt) {
    testsupport::TempDir a, b;
    const std::string idA = engine::DeviceId::LoadOrCreate(a.str());
    // Loading also sets the application's identifier, which then follows the folder loaded last.
    EXPECT_EQ(engine::Application::deviceUniqueIdentifier(), idA);
    EXPECT_EQ(idA.size(), 32u);
    EXPECT_EQ(engine::DeviceId::LoadOrCreate(a.str()), idA);  // the next start reads it back
    const std::string idB = engine::DeviceId::LoadOrCreate(b.str());
    EXPECT_NE(idB, idA);
    EXPECT_EQ(engine::Application::deviceUniqueIdentifier(), idB);
    // A damaged file is replaced by a fresh id.
    std::ofstream(a.path() / engine::DeviceId::FILE_NAME) << "garbage";
    // The stream above was a temporary and has closed, so this load finds the damaged text on
    // disk.
    const std::string idA2 = engine::DeviceId::LoadOrCreate(a.str());
    EXPECT_EQ(idA2.size(), 32u);
    EXPECT_NE(idA2, "garbage");
    // The identifier is global to the process and this test has no fixture to reset it, so it is
    // blanked by hand.
    engine::Application::SetDeviceUniqueIdentifier("");
}

}  // namespace
