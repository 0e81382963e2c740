// The log file of the data folder: every line in plain text after its time stamp, the run's header
// first, rotated when it reaches its cap; lines said once per change; and the device id made once
// per data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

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

// The file's lines without their time stamps, each of which must be there.
std::vector<std::string> Unstamped(const std::string& text) {
    static const std::regex stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        EXPECT_TRUE(std::regex_search(line, stamp)) << line;
        lines.push_back(std::regex_replace(line, stamp, ""));
    }
    return lines;
}

TEST(LogFileTest, EveryLevelIsWrittenPlainAfterItsTimeAndTheFileRotatesAtItsCap) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "game.log";
    ASSERT_TRUE(engine::LogFile::Open(path.string(), 200, 2));
    engine::Log::Info("<color=brown>first</color> line");
    engine::Log::Warning("a warning");
    EXPECT_EQ(Unstamped(ReadAll(path)), (std::vector<std::string>{"I first line", "W a warning"}));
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
    EXPECT_EQ(ReadAll(dir.path() / "game.log.2").find("first line"), std::string::npos);
}

TEST(LogFileTest, TheTimeStampIsTheLocalTimeToTheMillisecond) {
    std::tm when{};
    when.tm_year = 2027 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 4;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 2;
    when.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&when)) + std::chrono::milliseconds(7);
    EXPECT_EQ(engine::LogFile::TimeStamp(at), "2027-01-04 09:05:02.007");
}

// Each run opens with its header, and so does every file a rotation starts.
TEST(LogFileTest, TheHeaderOpensTheRunAndEveryRotatedFile) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "game.log";
    ASSERT_TRUE(engine::LogFile::Open(path.string(), 300, 1));
    engine::LogFile::WriteHeader({"game 1.2, run started today", "window: 720x1280"});
    engine::Log::Info("the first line");
    EXPECT_EQ(Unstamped(ReadAll(path)),
              (std::vector<std::string>{"# game 1.2, run started today", "# window: 720x1280", "I the first line"}));
    for (int i = 0; i < 20; ++i) engine::Log::Info("line number " + std::to_string(i));
    engine::LogFile::Close();
    const std::vector<std::string> newest = Unstamped(ReadAll(path));
    ASSERT_GE(newest.size(), 4u);
    EXPECT_EQ(newest[0], "# continued from game.log.1");
    EXPECT_EQ(newest[1], "# game 1.2, run started today");
    EXPECT_EQ(newest[2], "# window: 720x1280");
    EXPECT_EQ(newest.back(), "I line number 19");
}

// A line said once per change of what it says, per topic; a state given without a line is
// remembered, so the same line comes again after it.
TEST(LogFileTest, ARepeatedLineIsWrittenOncePerChangeOfItsState) {
    testsupport::LogCapture log;
    const struct {
        const char* topic;
        const char* state;
        const char* line;
    } calls[] = {
        {"day", "1", "day 1 at 5 s"},  {"day", "1", "day 1 at 6 s"},   {"dog", "True", "dog bad"},
        {"day", "2", "day 2 at 90 s"}, {"dog", "True", "dog bad"},     {"dog", "False", ""},
        {"dog", "True", "dog bad"},    {"day", "2", "day 2 at 95 s"}, {"day", "1", "day 1 again"},
    };
    for (const auto& c : calls) engine::Log::WriteOnChange(engine::LogLevel::Info, c.topic, c.state, c.line);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"day 1 at 5 s", "dog bad", "day 2 at 90 s", "dog bad", "day 1 again"}));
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
