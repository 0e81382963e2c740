// Writing a picture file: a disk that fills while it is written leaves the older file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Image.h"
#include "support/FullDisk.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using engine::Image;

TEST(ImageSaveTest, AWriteThatFailsKeepsTheOlderFileAndLeavesNoPart) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "Upicture.png").string();
    Image(4, 4, glm::u8vec4(10, 20, 30, 255)).SavePng(path);
    const auto before = fs::file_size(path);
    {
        testsupport::FullDisk full;
        EXPECT_THROW(Image(512, 512, glm::u8vec4(200)).SavePng(path), std::runtime_error);
    }
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), before);
    EXPECT_EQ(Image::LoadFile(path).GetPixel(1, 1), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1)
        << "a temporary file was left behind";

    // With room again the new picture replaces the old one.
    Image(8, 8, glm::u8vec4(200)).SavePng(path);
    EXPECT_EQ(Image::LoadFile(path).width(), 8);
}
