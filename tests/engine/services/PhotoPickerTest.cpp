/*
 * Real files with set ages in a temporary folder show what the desktop picker offers and in which
 * order. A second test changes environment variables to see which folders are used by default, and
 * puts them back before it asserts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/services/PhotoPicker.h"
#include "support/TestApp.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Creates the file and then backdates it; writing afterwards would reset the time that the order
// depends on.
void Touch(const fs::path& p, int secondsAgo) {
    std::ofstream(p) << "x";
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

TEST(PhotoPickerTest, ListsImageFilesOfBothFoldersNewestFirst) {
    testsupport::TempDir dir;
    const fs::path pictures = dir.path() / "Pictures", downloads = dir.path() / "Downloads";
    fs::create_directories(pictures / "album");
    fs::create_directories(downloads);
    Touch(pictures / "old.JPG", 300);
    Touch(pictures / "beach.png", 100);
    Touch(downloads / "cat.gif", 10);
    Touch(downloads / "scan.bmp", 200);
    Touch(downloads / "notes.txt", 1);        // not by its name an image
    Touch(pictures / "album" / "deep.png", 1);  // sub-folders are not searched
    // A directory with an image's name must not be listed.
    fs::create_directories(downloads / "folder.png");

    DesktopPhotoPicker picker({pictures.string(), downloads.string(), (dir.path() / "missing").string()});
    std::vector<std::string> labels;
    for (const PhotoCandidate& c : picker.Candidates()) labels.push_back(c.label);
    // Ages of 10, 100, 200 and 300 seconds: the folders are merged into one order, the upper-case
    // extension counts, and the missing folder is passed over.
    EXPECT_EQ(labels, (std::vector<std::string>{"cat.gif", "beach.png", "scan.bmp", "old.JPG"}));
    EXPECT_EQ(picker.Candidates(2).size(), 2u);
    EXPECT_FALSE(picker.HasSystemPicker());
}

TEST(PhotoPickerTest, DefaultFoldersFollowTheEnvironment) {
    const char* oldPictures = std::getenv("XDG_PICTURES_DIR");
    const char* oldDownloads = std::getenv("XDG_DOWNLOAD_DIR");
    // Copied, because setenv and unsetenv may invalidate what getenv returned.
    const std::string keepPictures = oldPictures ? oldPictures : "", keepDownloads = oldDownloads ? oldDownloads : "";
    setenv("XDG_PICTURES_DIR", "/somewhere/pics", 1);
    unsetenv("XDG_DOWNLOAD_DIR");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const auto folders = DesktopPhotoPicker::DefaultFolders();
    // Restored ahead of the assertions, since a failed ASSERT leaves the function.
    if (oldPictures) setenv("XDG_PICTURES_DIR", keepPictures.c_str(), 1);
    else unsetenv("XDG_PICTURES_DIR");
    if (oldDownloads) setenv("XDG_DOWNLOAD_DIR", keepDownloads.c_str(), 1);
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(folders, (std::vector<std::string>{"/somewhere/pics", home + "/Downloads"}));
}

}  // namespace
