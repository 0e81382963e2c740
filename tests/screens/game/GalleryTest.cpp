// The desktop gallery the photo goes to: one folder per album under the pictures folder, and only
// plain names, so a file name can never point elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/services/Gallery.h"
#include "support/TestApp.h"

namespace {

// Saves through the desktop gallery into a temporary folder and checks what reaches the disk, what
// is refused and how the album's place is worded for the player. SaveImage reports success as a
// bool, so the refusal tests look mainly at that answer. The location test only builds strings and
// touches no folder.
TEST(GalleryTest, PhotosLandInTheirAlbumFolder) {
    testsupport::TempDir pictures;
    engine::DesktopGallery gallery(pictures.str());
    EXPECT_TRUE(gallery.HasStoragePermission());
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 1, 2, 3};
    ASSERT_TRUE(gallery.SaveImage(png, "album", "camera_image202415937.png"));
    const auto file = pictures.path() / "album" / "camera_image202415937.png";
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, png);
}

TEST(GalleryTest, NamesThatAreNotPlainAreRefused) {
    testsupport::TempDir pictures;
    engine::DesktopGallery gallery(pictures.str());
    // Each bad name is tried once as file and once as album with the other argument good, so a
    // refusal can only be due to the bad one.
    for (const char* bad : {"", ".", "..", "../escape.png", "a/b.png", "a\\b.png", "line\nbreak.png"}) {
        EXPECT_FALSE(gallery.SaveImage({1}, "album", bad)) << bad;
        EXPECT_FALSE(gallery.SaveImage({1}, bad, "ok.png")) << bad;
    }
    // As an album, "../escape.png" joined unchecked would create a folder here, beside the
    // temporary one.
    EXPECT_FALSE(std::filesystem::exists(pictures.path().parent_path() / "escape.png"));
}

TEST(GalleryTest, AnUnwritableFolderIsReportedNotSaved) {
    testsupport::TempDir pictures;
    // A plain file on the album's path keeps the folder from being created, whatever rights the
    // test runs with.
    std::ofstream(pictures.path() / "album") << "a file where the album folder should be";
    engine::DesktopGallery gallery(pictures.str());
    EXPECT_FALSE(gallery.SaveImage({1}, "album", "photo.png"));
}

TEST(GalleryTest, TheAlbumLocationNamesTheFolderWithTheHomeShortened) {
    const char* home = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer from getenv; home itself is later only
    // tested for null.
    const std::string saved = home ? home : "";
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(engine::DesktopGallery("/home/player/Pictures").AlbumLocation("album"), "~/Pictures/album");
    // Shares the text "/home/player" but is another folder; a bare prefix match would give
    // "~foo/P/album".
    EXPECT_EQ(engine::DesktopGallery("/home/playerfoo/P").AlbumLocation("album"), "/home/playerfoo/P/album");
    EXPECT_EQ(engine::DesktopGallery("/srv/photos").AlbumLocation("album"), "/srv/photos/album");
    if (home) setenv("HOME", saved.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
