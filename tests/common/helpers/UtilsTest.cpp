/*
 * Checks the Utils helpers for text, numbers, digests, shuffling, files and installed packages.
 * The text checks compare plain inputs with results, the file check works in a temporary folder,
 * and the package check switches the current platform and task service, which outlive the test and
 * so are set again at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include <algorithm>

#include "common/Utils.h"
#include "engine/platform/services/AppTasks.h"
#include "support/ScriptedAppTasks.h"
#include "support/TestApp.h"

using Kelmot::Utils;

namespace {

TEST(UtilsTest, FormatTime) {
    EXPECT_EQ(Utils::FormatTime(125), "02:05");
    // Minutes do not roll over into hours: 6000 seconds are 100 minutes, so the field grows to
    // three digits.
    EXPECT_EQ(Utils::FormatTime(6000), "100:00");
    EXPECT_EQ(Utils::FormatTime(0), "00:00");
}

TEST(UtilsTest, ParseUmengParamKeepsOnlyTwoPartItems) {
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Utils::ParseUmengParam("a=1;b;c=3"), (P{{"a", "1"}, {"c", "3"}}));
    EXPECT_EQ(Utils::ParseUmengParam(""), P{});
    // "x=1=2" splits into three parts and is dropped; "y=" still has two, the second empty, and is
    // kept.
    EXPECT_EQ(Utils::ParseUmengParam("x=1=2;y="), (P{{"y", ""}}));
}

TEST(UtilsTest, SplitStrAndParserInt) {
    EXPECT_TRUE(Utils::SplitStr("").empty());
    EXPECT_EQ(Utils::SplitStr("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    // 7 is the fallback. It is returned when the text is empty, has trailing letters or does not
    // fit an int, while spaces around a number are accepted.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12", 12}, {"-4", -4}, {"12a", 7}, {"", 7}, {"99999999999", 7}, {" 5 ", 5}};
    for (auto& c : cases) EXPECT_EQ(Utils::ParserInt(c.text, 7), c.expected) << c.text;
}

TEST(UtilsTest, Md5IsLowerHexWithEveryBytePadded) {
    // 0x00 and 0x04 in the empty digest keep their leading zero.
    EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::Md5Sum("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(UtilsTest, ShuffleKeepsTheItems) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    Utils::Shuffle(v);
    // The shuffled order is not fixed, so sorting first lets the comparison show that no item was
    // lost or doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(UtilsTest, CreateFileMakesTheFolderAndLogs) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    std::string path = dir.str() + "/sub/deeper/file.txt";
    Utils::CreateFile(path, "hello");
    EXPECT_TRUE(Utils::isFileExists(path));
    EXPECT_TRUE(log.Contains("CreateFile file path = " + path));
    EXPECT_TRUE(log.Contains("CreateFile folder = " + dir.str() + "/sub/deeper"));
    // Copying a file onto itself throws, and the file is still there to be deleted next.
    EXPECT_THROW(Utils::CopyFile(path, path), std::exception);
    Utils::DeleteFile(path);
    EXPECT_FALSE(Utils::isFileExists(path));
}

TEST(UtilsTest, InstalledPackagesComeFromThePhoneOnly) {
    auto tasks = std::make_unique<engine::ScriptedAppTasks>();
    tasks->SetInstalled({"com.a", "com.b"});
    engine::AppTasks::SetCurrent(std::move(tasks));
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    // The scripted list already holds two packages here, so the empty result comes from the
    // platform alone.
    EXPECT_TRUE(Utils::GetAllPackages().empty());
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    EXPECT_EQ(Utils::GetAllPackages().size(), 2u);
    EXPECT_TRUE(Utils::IsPackageInstalled("com.b"));
    EXPECT_FALSE(Utils::IsPackageInstalled("com.c"));
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    engine::AppTasks::SetCurrent(nullptr);
}

}  // namespace
