// Where the platform decodes images itself (the browser), the photo goes to its decoder after the
// game's own checks of the file: what the file declares is still refused from its header, the
// platform's pixels are taken as they come (upright already), a decode that takes frames makes the
// work wait, and a file the platform cannot read is damaged in the player's words.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Jobs.h"
#include "engine/render/PlatformImageDecoder.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoError.h"
#include "support/TestPhotos.h"

namespace {

using testsupport::PhotoFormat;

class PlatformDecoderTest : public ::testing::Test {
protected:
    void TearDown() override { engine::PlatformImageDecoder::Set(nullptr); }

    // A platform that answers "not yet" `waits` times, then gives a w x h picture whose pixels
    // are all `rgb` (and `bytes` of them, when set).
    void Install(int waits, int w, int h, std::vector<uint8_t> rgb, long bytes = -1) {
        engine::PlatformImageDecoder::Set([=, this](const uint8_t*, size_t size) {
            ++calls;
            lastSize = size;
            if (waits < 0) throw std::runtime_error("the source image cannot be decoded");
            if (calls <= waits) throw engine::JobNotReady{};
            engine::DecodedImage d{w, h, {}};
            if (bytes >= 0) d.rgba.assign(size_t(bytes), 0);
            else
                for (int i = 0; i < w * h; ++i) d.rgba.insert(d.rgba.end(), {rgb[0], rgb[1], rgb[2], 255});
            return d;
        });
    }
    int calls = 0;
    size_t lastSize = 0;
};

TEST_F(PlatformDecoderTest, ThePlatformsPixelsAfterItsWait) {
    // Stored on its side (144 x 96); the platform hands it over upright and is not turned again.
    const auto jpeg = testsupport::EncodePhoto(testsupport::MakePhoto(144, 96), PhotoFormat::Jpeg);
    Install(2, 96, 144, {10, 200, 30});
    EXPECT_THROW(PhotoDecoder::Decode(jpeg), engine::JobNotReady);
    EXPECT_THROW(PhotoDecoder::Decode(jpeg), engine::JobNotReady);
    const lowpoly::RgbImage image = PhotoDecoder::Decode(jpeg);
    EXPECT_EQ(lastSize, jpeg.size());
    ASSERT_EQ(image.width(), 96);
    ASSERT_EQ(image.height(), 144);
    EXPECT_EQ(std::vector<uint8_t>(image.Pixel(95, 143), image.Pixel(95, 143) + 3), (std::vector<uint8_t>{10, 200, 30}));
}

struct RefusedCase {
    const char* what;
    PhotoError::Kind kind;
    const char* message;
    bool reachesPlatform;
};

class PlatformRefuses : public PlatformDecoderTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PlatformRefuses, InThePlayersWords) {
    const RefusedCase c = GetParam();
    const std::string what = c.what;
    const auto jpeg = testsupport::EncodePhoto(testsupport::MakePhoto(200, 150), PhotoFormat::Jpeg);
    std::vector<uint8_t> file = jpeg;
    Install(0, 200, 150, {1, 2, 3});
    if (what == "unreadable") Install(-1, 0, 0, {});
    if (what == "short pixels") Install(0, 200, 150, {1, 2, 3}, 200 * 150 * 4 - 4);
    if (what == "larger than declared") Install(0, 9000, 9000, {1, 2, 3}, 0);
    if (what == "png bomb") file = testsupport::PngDeclaring(100000, 100000);
    if (what == "jpeg bomb") file = testsupport::JpegDeclaring(jpeg, 9000, 9000);
    if (what == "cut jpeg") file.resize(file.size() / 2);
    try {
        PhotoDecoder::Decode(file);
        FAIL() << what << " was read";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), c.kind) << what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(calls > 0, c.reachesPlatform) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlatformRefuses,
    ::testing::Values(RefusedCase{"unreadable", PhotoError::Kind::Damaged, "damaged or incomplete", true},
                      RefusedCase{"short pixels", PhotoError::Kind::Damaged, "damaged or incomplete", true},
                      RefusedCase{"larger than declared", PhotoError::Kind::Damaged, "damaged or incomplete", true},
                      RefusedCase{"png bomb", PhotoError::Kind::TooLarge, "100000 x 100000 pixels", false},
                      RefusedCase{"jpeg bomb", PhotoError::Kind::TooLarge, "9000 x 9000 pixels", false},
                      RefusedCase{"cut jpeg", PhotoError::Kind::Damaged, "damaged or incomplete", false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace
