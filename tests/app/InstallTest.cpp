// The installed game: `cmake --install` to a fresh prefix puts the program, its assets, a menu
// entry and an icon where a desktop looks for them, and the program run from there plays on the
// assets installed beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestApp.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InstallTest, TheInstalledGameHasItsMenuEntryAndIconAndRunsOnItsOwnAssets) {
    testsupport::TempDir prefix, data;
    ASSERT_EQ(Shell(std::string("\"") + POLY_CMAKE_COMMAND + "\" --install \"" + POLY_BUILD_DIR + "\" --prefix \"" +
                  prefix.str() + "\" > /dev/null"),
              0);
    const fs::path root = prefix.path();
    const fs::path program = root / "bin" / "polypuzzle";
    const fs::path assets = root / "share" / "polypuzzle" / "assets";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_TRUE(fs::is_regular_file(assets / "Catalog" / "catalog.db"));
    EXPECT_TRUE(fs::is_regular_file(assets / "settings.json"));
    EXPECT_TRUE(fs::is_regular_file(root / "share" / "icons" / "hicolor" / "256x256" / "apps" / "polypuzzle.png"));
    const std::string entry = ReadText(root / "share" / "applications" / "polypuzzle.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=polypuzzle\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=polypuzzle\n"), std::string::npos);

    // A few frames headless, from a folder that is neither the build nor the source tree.
    ASSERT_EQ(Shell("cd / && \"" + program.string() + "\" --headless --frames 240 --data-dir \"" + data.str() +
                  "\" > /dev/null 2>&1"),
              0);
    const std::string log = ReadText(data.path() / "polypuzzle.log");
    EXPECT_NE(log.find("polypuzzle: assets from " + fs::canonical(assets).string()), std::string::npos) << log;
    EXPECT_NE(log.find("mosalo: allpics count="), std::string::npos) << "the library read the installed catalogue";
}

}  // namespace
