/*
 * Checks number parsing, digest text, timestamps, file writing and package lookup in OndrelUtils.
 * The clock source, the platform and the current AppTasks outlive a test, so the tests that
 * replace them put them back at their end. Their checks are EXPECT, not ASSERT, so a failed one
 * still reaches that restoring.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "adsdk/OndrelUtils.h"
#include "adsdk/SdkClock.h"
#include "engine/core/Application.h"
#include "engine/platform/services/AppTasks.h"
#include "support/ScriptedAppTasks.h"
#include "support/TestApp.h"

using OndrelSDK::OndrelUtils;

namespace {

TEST(OndrelUtilsTest, ParserIntTakesDefaultForAnythingButAWholeNumber) {
    struct Case {
        const char* text;
        // The default 7 differs from every number parsed here; 99999999999 is a whole number but
        // does not fit a 32-bit int.
        int expected;
    } cases[] = {{"12a", 7}, {"12", 12}, {" -5 ", -5}, {"+3", 3}, {"", 7}, {"1.5", 7}, {"+-1", 7}, {"99999999999", 7}};
    for (auto& c : cases) EXPECT_EQ(OndrelUtils::ParserInt(c.text, 7), c.expected) << c.text;
}

TEST(OndrelUtilsTest, Md5WritesEveryByteAsTwoDigits) {
    // The empty text's digest holds the bytes 0x00, 0x04 and 0x09.
    EXPECT_EQ(OndrelUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(OndrelUtils::Md5Sum("http://example.com/a.png").size(), 32u);
}

TEST(OndrelUtilsTest, UtcTimeStampCountsWholeSeconds) {
    OndrelSDK::SdkClock::SetSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(100900)); });
    // 100900 ms is 100.9 s, so rounding to nearest would give 101.
    EXPECT_EQ(OndrelUtils::GetTimeStamp(true), 100);
    EXPECT_EQ(OndrelUtils::GetTimeStamp(false),
              100 + OndrelSDK::SdkClock::UtcOffsetSeconds(OndrelSDK::SdkClock::Now()));
    OndrelSDK::SdkClock::ResetSource();
}

TEST(OndrelUtilsTest, CreateFileMakesFoldersAndReplaces) {
    testsupport::TempDir dir;
    std::string path = dir.str() + "/a/b/file.bin";
    OndrelUtils::CreateFile(path, std::string("old content"));
    // The explicit length keeps the zero byte and the "w" after it; being shorter than the first
    // text, it also shows up leftover bytes.
    OndrelUtils::CreateFile(path, std::string("n\0w", 3));
    std::ifstream in(path, std::ios::binary);
    std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, std::string("n\0w", 3));
}

TEST(OndrelUtilsTest, PackagesComeFromThePlatformOnAndroidOnly) {
    auto tasks = std::make_unique<engine::ScriptedAppTasks>();
    tasks->SetInstalled({"com.a", "com.b"});
    engine::AppTasks::SetCurrent(std::move(tasks));
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    // The packages are already set, so the empty list is due to the platform.
    EXPECT_TRUE(OndrelUtils::GetAllPackages().empty());
    engine::Application::SetPlatform(engine::PlatformKind::Android);
    EXPECT_EQ(OndrelUtils::GetAllPackages().size(), 2u);
    EXPECT_TRUE(OndrelUtils::IsPackageInstalled("com.b"));
    // Fails if names were matched by prefix.
    EXPECT_FALSE(OndrelUtils::IsPackageInstalled("com.b.x"));
    engine::Application::SetPlatform(engine::PlatformKind::Other);
    engine::AppTasks::SetCurrent(nullptr);
}

}  // namespace
