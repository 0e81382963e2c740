// Phone photos that carry an orientation tag come out the way the phone was held, for the preview
// and for the picture alike; a missing or broken tag leaves the photo as stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lowpoly/RgbImage.h"
#include "photo/OwnPictures.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoImport.h"
#include "photo/PhotoOrientation.h"
#include "PhotoFixture.h"

namespace {

enum Corner { TL, TR, BL, BR };

// A grey photo with a red and a green square in two of its corners.
testsupport::TestPhoto Marked(int w, int h, Corner red, Corner green) {
    testsupport::TestPhoto p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 128)};
    auto paint = [&](Corner c, uint8_t r, uint8_t g, uint8_t b) {
        const int x0 = (c == TR || c == BR) ? w - 40 : 0, y0 = (c == BL || c == BR) ? h - 40 : 0;
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 40; ++x) {
                uint8_t* px = &p.rgb[(static_cast<size_t>(y) * w + x) * 3];
                px[0] = r, px[1] = g, px[2] = b;
            }
    };
    paint(red, 230, 30, 30);
    paint(green, 30, 220, 30);
    return p;
}

// The APP1 block of a camera: "Exif", the TIFF header in the given byte order, one directory
// with the orientation entry. `directory` is where the header says the directory starts.
std::vector<uint8_t> ExifBlock(uint16_t orientation, bool bigEndian = false, uint32_t directory = 8,
                               uint16_t type = 3) {
    std::vector<uint8_t> tiff;
    auto u16 = [&](uint16_t v) {
        if (bigEndian) tiff.insert(tiff.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        else tiff.insert(tiff.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
    };
    auto u32 = [&](uint32_t v) {
        if (bigEndian) u16(static_cast<uint16_t>(v >> 16)), u16(static_cast<uint16_t>(v));
        else u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v >> 16));
    };
    tiff.insert(tiff.end(), bigEndian ? std::initializer_list<uint8_t>{'M', 'M', 0, 42}
                                      : std::initializer_list<uint8_t>{'I', 'I', 42, 0});
    u32(directory);
    u16(2);                                // two entries
    u16(0x010F), u16(2), u32(4), u32(0);   // the camera's maker, a string elsewhere
    u16(0x0112), u16(type), u32(1), u16(orientation), u16(0);
    u32(0);                                // no next directory
    std::vector<uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), tiff.begin(), tiff.end());
    return block;
}

// A JPEG of `photo` with the given APP1 blocks right after its start marker.
std::vector<uint8_t> JpegWith(const testsupport::TestPhoto& photo, const std::vector<std::vector<uint8_t>>& app1) {
    std::vector<uint8_t> jpeg = testsupport::EncodePhoto(photo, testsupport::PhotoFormat::Jpeg);
    std::vector<uint8_t> head;
    for (const auto& block : app1) {
        const size_t length = block.size() + 2;
        head.insert(head.end(), {0xFF, 0xE1, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
        head.insert(head.end(), block.begin(), block.end());
    }
    jpeg.insert(jpeg.begin() + 2, head.begin(), head.end());
    return jpeg;
}

bool Is(const uint8_t* p, int r, int g, int b) { return std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40; }

struct OrientationCase {
    const char* name;
    int width, height;  // as stored
    Corner red, green;  // as stored
    std::vector<std::vector<uint8_t>> app1;
};

void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class Orientations : public ::testing::TestWithParam<OrientationCase> {};

// Every case is the same upright photo (96 x 144, red top left, green top right) stored another way.
TEST_P(Orientations, PhotoComesOutUpright) {
    const OrientationCase& c = GetParam();
    const lowpoly::RgbImage image = PhotoDecoder::Decode(JpegWith(Marked(c.width, c.height, c.red, c.green), c.app1));
    ASSERT_EQ(image.width(), 96);
    ASSERT_EQ(image.height(), 144);
    EXPECT_TRUE(Is(image.Pixel(20, 20), 230, 30, 30)) << "red top left";
    EXPECT_TRUE(Is(image.Pixel(75, 20), 30, 220, 30)) << "green top right";
    EXPECT_TRUE(Is(image.Pixel(20, 123), 128, 128, 128)) << "grey bottom left";
}

const std::vector<uint8_t> kXmp = {'h', 't', 't', 'p', ':', '/', '/', 'n', 's', '.', 0};

INSTANTIATE_TEST_SUITE_P(
    Tags, Orientations,
    ::testing::Values(OrientationCase{"Upright", 96, 144, TL, TR, {ExifBlock(1)}},
                      OrientationCase{"UpsideDown", 96, 144, BR, BL, {ExifBlock(3)}},
                      OrientationCase{"QuarterRight", 144, 96, BL, TL, {ExifBlock(6)}},
                      OrientationCase{"QuarterLeftBigEndian", 144, 96, TR, BR, {ExifBlock(8, true)}},
                      OrientationCase{"AfterAnXmpBlock", 144, 96, BL, TL, {kXmp, ExifBlock(6)}},
                      OrientationCase{"NoTag", 96, 144, TL, TR, {}},
                      OrientationCase{"ValueOutOfRange", 96, 144, TL, TR, {ExifBlock(9)}},
                      OrientationCase{"WrongType", 96, 144, TL, TR, {ExifBlock(6, false, 8, 4)}},
                      OrientationCase{"DirectoryPastTheBlock", 96, 144, TL, TR, {ExifBlock(6, false, 0xFFFFFFF0u)}},
                      OrientationCase{"DirectoryCutShort", 96, 144, TL, TR, {ExifBlock(6, false, 30)}}),
    [](const ::testing::TestParamInfo<OrientationCase>& i) { return std::string(i.param.name); });

// A file cut anywhere in its head is read without a byte past its end (each prefix is a buffer of
// its own size) and gives the tag only once the whole block is there.
TEST(PhotoOrientationRead, CutHeadsReadNoFurtherThanTheirEnd) {
    const std::vector<uint8_t> block = ExifBlock(6);
    const std::vector<uint8_t> jpeg = JpegWith(Marked(48, 48, TL, TR), {block});
    const size_t blockEnd = 2 + 4 + block.size();
    for (size_t n = 0; n <= blockEnd + 8; ++n) {
        const std::vector<uint8_t> head(jpeg.begin(), jpeg.begin() + static_cast<long>(n));
        EXPECT_EQ(PhotoOrientation::ReadJpeg(head.data(), head.size()), n >= blockEnd ? 6 : 1)
            << n << " bytes";
    }
}

// The crop square the player drags lies on the upright photo: the top square of a portrait photo
// (red above, blue below) stored on its side is the red one.
TEST_F(PhotoTest, CropAndPictureUseTheUprightPhoto) {
    testsupport::TestPhoto stored{320, 240, std::vector<uint8_t>(320 * 240 * 3)};
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t* px = &stored.rgb[(static_cast<size_t>(y) * 320 + x) * 3];
            const bool top = x < 160;  // the upright photo's top is the stored left, for a quarter right turn
            px[0] = top ? 220 : 30, px[1] = 60, px[2] = top ? 30 : 220;
            if ((x / 40 + y / 40) % 2) px[1] = 120;  // edges for the converter
        }
    const std::string path = photos() + "/portrait.jpg";
    testsupport::WriteFile(path, JpegWith(stored, {ExifBlock(6)}));
    auto redOverBlue = [](const std::string& png) {
        const lowpoly::RgbImage image = lowpoly::RgbImage::Load(png);
        double d = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) d += image.Pixel(x, y)[0] - image.Pixel(x, y)[2];
        return d / (image.width() * image.height());
    };
    const OwnPicture top = PhotoImport::ImportNow({path, 100, std::array<double, 4>{0, 0, 1, 0.75}});
    const OwnPicture bottom = PhotoImport::ImportNow({path, 100, std::array<double, 4>{0, 0.25, 1, 0.75}});
    EXPECT_GT(redOverBlue(OwnPictures::ColourPath(top.name)), 60);
    EXPECT_LT(redOverBlue(OwnPictures::ColourPath(bottom.name)), -60);
}

}  // namespace
