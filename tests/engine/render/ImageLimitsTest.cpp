// Pictures larger than the machine can take: the pixel cap refuses them from their header, and
// a texture above the GPU's size limit goes up smaller instead of failing the upload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "support/TestPhotos.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"

using engine::Image;

TEST(ImageLimitsTest, AHeaderAboveThePixelCapIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = Image(1, 1, glm::u8vec4(200)).EncodePng();
    // The header claims 26000 x 26000 (IHDR width and height, big-endian, at bytes 16-23).
    const uint8_t side[4] = {0x00, 0x00, 0x65, 0x90};
    for (int i = 0; i < 4; ++i) png[16 + i] = png[20 + i] = side[i];
    int w = 0, h = 0;
    ASSERT_TRUE(Image::ReadSize(png, w, h));
    EXPECT_EQ(w, 26000);
    try {
        Image::DecodePng(png);
        FAIL() << "a 26000 x 26000 picture was decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("26000 x 26000 is above the cap"), std::string::npos) << e.what();
    }
}

// A data chunk declaring 2 GB in a file of a few dozen bytes: stb would make room for it before
// reading it (found by the image fuzz target as an out-of-memory stop).
TEST(ImageLimitsTest, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = Image(1, 1, glm::u8vec4(200)).EncodePng();
    ASSERT_NO_THROW(Image::DecodePng(png));
    auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
    ASSERT_NE(idat, png.end());
    const uint8_t claimed[4] = {0x7f, 0xff, 0xff, 0x00};
    std::copy(std::begin(claimed), std::end(claimed), idat - 4);
    try {
        Image::DecodePng(png);
        FAIL() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("claims more bytes than the file holds"), std::string::npos) << e.what();
    }
}

// A JPEG whose Huffman table declares more codes than fit: stb would write past its code table.
// Any texture may come from outside (the content server's pictures), so the engine refuses it too.
TEST(ImageLimitsTest, AJpegWithAnOverfullCodeTableIsRefused) {
    const auto jpeg = testsupport::EncodePhoto(testsupport::MakePhoto(40, 30), testsupport::PhotoFormat::Jpeg);
    EXPECT_EQ(Image::DecodePng(jpeg).width(), 40);
    const auto overfull = testsupport::WithOverfullHuffmanTable(jpeg);
    int w = 0, h = 0;
    EXPECT_FALSE(Image::ReadSize(overfull, w, h));  // stb's header reader reads the tables too
    // The reader takes fill bytes before the start marker, so the check does too.
    std::vector<uint8_t> filled = {0xFF, 0xFF};
    filled.insert(filled.end(), overfull.begin() + 1, overfull.end());
    EXPECT_THROW(Image::DecodePng(filled), std::runtime_error);
    try {
        Image::DecodePng(overfull);
        FAIL() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("JPEG code table"), std::string::npos) << e.what();
    }
}

// JPEG files whose scans the photo fuzz target damaged: stb's reader read past a table and
// asserted on them. libjpeg-turbo refuses them, and no JPEG reaches stb on the desktop.
TEST(ImageLimitsTest, AJpegWithADamagedScanIsRefused) {
    const char* source = std::getenv("POLY_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "POLY_SOURCE_DIR names the source tree";
    for (int i = 1; i <= 4; ++i) {
        const std::string path = std::string(source) + "/fuzz/corpus/photo/jpeg-damaged-scan-" + std::to_string(i);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_THROW(Image::DecodePng(bytes), std::runtime_error) << path;
    }
    // A whole JPEG still decodes, the right way up: the test photo darkens toward its top, and an
    // image's row 0 is its bottom.
    const auto photo = testsupport::MakePhoto(40, 30);
    const Image image = Image::DecodePng(testsupport::EncodePhoto(photo, testsupport::PhotoFormat::Jpeg));
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 30);
    EXPECT_GT(image.GetPixel(5, 0).g, image.GetPixel(5, 29).g + 30);
    EXPECT_EQ(image.GetPixel(5, 0).a, 255);
}

// A BMP stored top row first declares a negative height. Its size reads positive, and one whose
// sides pass the cap only by their sign is refused (found by the photo fuzz target).
TEST(ImageLimitsTest, ATopDownBmpReadsItsSizeAndKeepsUnderTheCap) {
    auto bmp = testsupport::EncodePhoto(testsupport::MakePhoto(40, 30), testsupport::PhotoFormat::Bmp);
    const int32_t upward = -30;
    std::memcpy(&bmp[22], &upward, 4);
    int w = 0, h = 0;
    ASSERT_TRUE(Image::ReadSize(bmp, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(Image::DecodePng(bmp).height(), 30);

    const char* source = std::getenv("POLY_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "POLY_SOURCE_DIR names the source tree";
    std::ifstream in(std::string(source) + "/fuzz/corpus/png/bmp-top-down-over-cap", std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<uint8_t> over((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        Image::DecodePng(over);
        FAIL() << "decoded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("above the cap"), std::string::npos) << e.what();
    }
}

// Kinds of file the game does not read. PNM headers: stb read the first as an image of no pixels,
// and overflowed an int reading the size of the last (found by the image fuzz target). A TGA file
// has no signature, so stray bytes read as one, with a size its header check did not give (found
// by the photo fuzz target); this one is a well-formed 2 x 2 picture.
// A GIF or BMP cut short would decode with its missing part black; it is refused, and the whole
// file still reads.
TEST(ImageLimitsTest, AGifOrBmpCutShortIsRefused) {
    const auto photo = testsupport::MakePhoto(64, 48);
    for (const auto format : {testsupport::PhotoFormat::Gif, testsupport::PhotoFormat::Bmp}) {
        const std::vector<uint8_t> whole = testsupport::EncodePhoto(photo, format);
        SCOPED_TRACE(whole[0] == 'G' ? "gif" : "bmp");
        EXPECT_EQ(Image::DecodePng(whole).width(), 64);
        // Half the file; and for the BMP, one byte of its last row.
        const bool gif = whole[0] == 'G';
        for (const size_t keep : {whole.size() / 2, gif ? whole.size() / 3 : whole.size() - 1}) {
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(keep));
            EXPECT_THROW(Image::DecodePng(cut), std::runtime_error) << keep << " of " << whole.size() << " bytes";
        }
    }
}

TEST(ImageLimitsTest, PnmAndTgaFilesAreRefused) {
    std::string tga("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x18\0", 18);
    tga += std::string(2 * 2 * 3, '\x7f');
    for (const std::string& text : {std::string("P5P$"), std::string("P6"), std::string("P5 0 0 255\n"),
                                   std::string("P6 1 1 255\n\x01\x02\x03"), std::string("P65999999999999999999999"), tga}) {
        SCOPED_TRACE(text.substr(0, 8));
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        try {
            const Image image = Image::DecodePng(bytes);
            FAIL() << "decoded as " << image.width() << " x " << image.height();
        } catch (const std::runtime_error&) {
        }
    }
}

TEST(ImageLimitsTest, DownscalingAveragesTheAreaAndIgnoresTransparentColour) {
    // 4 x 2: left half opaque red and a transparent black pixel, right half grey and white.
    Image src(4, 2, glm::u8vec4(0));
    src.SetPixel(0, 0, {255, 0, 0, 255});
    src.SetPixel(1, 0, {255, 0, 0, 255});
    src.SetPixel(0, 1, {255, 0, 0, 255});
    src.SetPixel(1, 1, {0, 0, 0, 0});
    src.SetPixel(2, 0, {100, 100, 100, 255});
    src.SetPixel(3, 0, {100, 100, 100, 255});
    src.SetPixel(2, 1, {255, 255, 255, 255});
    src.SetPixel(3, 1, {255, 255, 255, 255});
    const Image half = src.Downscaled(2, 1);
    EXPECT_EQ(half.GetPixel(0, 0), glm::u8vec4(255, 0, 0, 191));  // red stays red, a quarter see-through
    EXPECT_EQ(half.GetPixel(1, 0), glm::u8vec4(178, 178, 178, 255));
    EXPECT_EQ(Image(17000, 64).FitWithin(16384), glm::ivec2(16384, 62));
    EXPECT_EQ(Image(300, 200).FitWithin(16384), glm::ivec2(300, 200));
}

TEST(ImageLimitsTest, DownscalingByWholeBlocksAveragesEachBlockWeightedByAlpha) {
    // Sizes that divide (the fast path of whole blocks) and that do not, against block sums made
    // here for the ones that divide.
    Image src(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            src.SetPixel(x, y, {uint8_t(x * 21), uint8_t(y * 28), uint8_t((x * y * 7) % 256), uint8_t((x * 37 + y * 53) % 256)});
    const struct {
        int w, h;
    } sizes[] = {{6, 3}, {4, 9}, {12, 1}, {1, 1}, {3, 3}};
    for (const auto& size : sizes) {
        const Image out = src.Downscaled(size.w, size.h);
        const int kx = 12 / size.w, ky = 9 / size.h;
        for (int ty = 0; ty < size.h; ++ty)
            for (int tx = 0; tx < size.w; ++tx) {
                double sum[4] = {0, 0, 0, 0};
                for (int y = ty * ky; y < (ty + 1) * ky; ++y)
                    for (int x = tx * kx; x < (tx + 1) * kx; ++x) {
                        const glm::u8vec4 p = src.GetPixel(x, y);
                        for (int c = 0; c < 3; ++c) sum[c] += double(p.a) * p[c];
                        sum[3] += p.a;
                    }
                glm::u8vec4 want(0);
                for (int c = 0; c < 3; ++c) want[c] = sum[3] > 0 ? uint8_t(std::lround(sum[c] / sum[3])) : 0;
                want.a = uint8_t(std::lround(sum[3] / (kx * ky)));
                EXPECT_EQ(out.GetPixel(tx, ty), want) << size.w << " x " << size.h << " at " << tx << ", " << ty;
            }
    }
    // A size that does not divide goes through the general filter: a flat picture stays flat.
    const Image flat = Image(12, 9, {10, 20, 30, 255}).Downscaled(5, 4);
    EXPECT_EQ(flat.GetPixel(2, 1), glm::u8vec4(10, 20, 30, 255));
    EXPECT_EQ(flat.GetPixel(4, 3), glm::u8vec4(10, 20, 30, 255));
}

TEST_F(RenderTest, ATextureAboveTheGpuLimitIsUploadedSmallerWithAWarning) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    // A strip one pixel longer than the limit: red left half, blue right half.
    const int width = maxSide + 1, height = 8;
    Image strip(width, height, glm::u8vec4(255, 0, 0, 255));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2 + 1; x < width; ++x) strip.SetPixel(x, y, {0, 0, 255, 255});
    auto texture = engine::Texture::FromPngBytes(strip.EncodePng());
    texture->SetName("strip");
    EXPECT_NO_THROW(texture->id());
    EXPECT_LE(texture->width(), maxSide);
    EXPECT_GE(texture->height(), 7);
    EXPECT_TRUE(log.ContainsSubstring("Texture strip is " + std::to_string(width) + " x 8, above this GPU's limit"));
    const Image back = texture->ReadPixels();
    EXPECT_PIXEL(back, 10, 2, kRed);
    EXPECT_PIXEL(back, back.width() - 10, 2, glm::u8vec4(0, 0, 255, 255));
}
