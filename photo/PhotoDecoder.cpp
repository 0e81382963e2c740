#include "photo/PhotoDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Jobs.h"
#include "engine/render/ImageFileChecks.h"
#include "engine/render/JpegTurbo.h"
#include "engine/render/PlatformImageDecoder.h"
#include "photo/PhotoError.h"
#include "photo/PhotoOrientation.h"

// Only the header reader of the engine's copy of stb: the size an image declares.
#include <stb_image.h>

namespace {

using Kind = PhotoError::Kind;

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t n) {
    // The length test comes first, so a file shorter than the magic is no match and memcmp stays
    // within the bytes.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// A JPEG ends with its end-of-image marker. The decoder fills a file cut short with grey instead
// of failing, so a cut-off photo is found here: no marker after the first scan's start.
bool JpegComplete(const std::vector<uint8_t>& bytes) {
    size_t scan = std::string::npos;
    // The search starts at 2, past the start-of-image marker.
    for (size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
            scan = i;
            break;
        }
    if (scan == std::string::npos) return false;
    // Searching from the back finds the marker quickly in a complete file, and bytes trailing
    // after it are accepted. A scan was found, so the vector is not empty and size() - 1 cannot
    // wrap.
    for (size_t i = bytes.size() - 1; i > scan + 1; --i)
        if (bytes[i] == 0xD9 && bytes[i - 1] == 0xFF) return true;
    return false;
}

// The size a PNG declares, read from its header chunk: stb's own header reader refuses a size it
// thinks too large without telling it.
bool PngDeclaredSize(const std::vector<uint8_t>& bytes, int64_t& w, int64_t& h) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return false;
    auto be = [&](size_t at) {
        return static_cast<int64_t>(bytes[at]) << 24 | static_cast<int64_t>(bytes[at + 1]) << 16 |
               static_cast<int64_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    w = be(16);
    h = be(20);
    return true;
}

#if !defined(POLY_HAVE_TURBOJPEG)
// The size a JPEG declares in its frame header, the first start-of-frame segment before the
// first scan (the browser build has no JPEG library of its own to ask).
bool JpegDeclaredSize(const std::vector<uint8_t>& bytes, int64_t& w, int64_t& h) {
    size_t at = 2;
    while (at + 3 < bytes.size()) {
        if (bytes[at] != 0xFF) return false;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false;  // a scan or the end before any frame
        const size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > bytes.size()) return false;
            h = int64_t(bytes[at + 5]) << 8 | bytes[at + 6];
            w = int64_t(bytes[at + 7]) << 8 | bytes[at + 8];
            return w > 0 && h > 0;
        }
        at += 2 + length;
    }
    return false;
}
#endif

// The platform's decoder's pixels as the converter's RGB.
lowpoly::RgbImage FromRgba(const engine::DecodedImage& d) {
    lowpoly::RgbImage image(d.width, d.height);
    const uint8_t* in = d.rgba.data();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x, in += 4) {
            uint8_t* out = image.Pixel(x, y);
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    return image;
}

const char* kNotAnImage = "photo.error.notPicture";
const char* kDamaged = "photo.error.damaged";
const char* kCodedBmp = "photo.error.codedBmp";

}  // namespace

PhotoDecoder::Format PhotoDecoder::Sniff(const std::vector<uint8_t>& bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return Format::Png;
    if (StartsWith(bytes, "\xFF\xD8\xFF", 3)) return Format::Jpeg;
    if (StartsWith(bytes, "GIF87a", 6) || StartsWith(bytes, "GIF89a", 6)) return Format::Gif;
    // Two letters are a weak match on their own, so a minimum length is asked for too; a shorter
    // file is Unknown.
    if (StartsWith(bytes, "BM", 2) && bytes.size() >= 26) return Format::Bmp;
    return Format::Unknown;
}

lowpoly::RgbImage PhotoDecoder::Load(const std::string& path) {
    namespace fs = std::filesystem;
    const char* unreadable = "photo.error.unreadable";
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw PhotoError(Kind::Unreadable, unreadable);
    if (!fs::is_regular_file(status)) throw PhotoError(Kind::NotAnImage, kNotAnImage);
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) throw PhotoError(Kind::Unreadable, unreadable);
    if (size > kMaxFileBytes)
        throw PhotoError(Kind::TooLarge, "photo.error.fileTooLarge", {{"megabytes", kMaxFileBytes >> 20}});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PhotoError(Kind::Unreadable, unreadable);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw PhotoError(Kind::Unreadable, unreadable);
    return Decode(bytes);
}

lowpoly::RgbImage PhotoDecoder::Decode(const std::vector<uint8_t>& bytes) {
    const Format format = Sniff(bytes);
    if (format == Format::Unknown) throw PhotoError(Kind::NotAnImage, kNotAnImage);
    if (format == Format::Jpeg && (!JpegComplete(bytes) || !engine::JpegTablesSound(bytes.data(), bytes.size())))
        throw PhotoError(Kind::Damaged, kDamaged);
    if (format == Format::Gif && !engine::GifFirstFrameComplete(bytes.data(), bytes.size()))
        throw PhotoError(Kind::Damaged, kDamaged);
    if (format == Format::Bmp) {
        const int compression = engine::BmpCompression(bytes.data(), bytes.size());
        if (compression == 1 || compression == 2) throw PhotoError(Kind::NotAnImage, kCodedBmp);
        if (!engine::BmpRowsPresent(bytes.data(), bytes.size())) throw PhotoError(Kind::Damaged, kDamaged);
    }
    int64_t w = 0, h = 0;
    bool sized = format == Format::Png && PngDeclaredSize(bytes, w, h);
    if (format == Format::Jpeg) {
#if defined(POLY_HAVE_TURBOJPEG)
        int iw = 0, ih = 0;
        if (!engine::JpegSize(bytes.data(), bytes.size(), iw, ih)) throw PhotoError(Kind::Damaged, kDamaged);
        w = iw;
        h = ih;
#else
        if (!JpegDeclaredSize(bytes, w, h)) throw PhotoError(Kind::Damaged, kDamaged);
#endif
        sized = true;
    }
    if (!sized) {
        int iw = 0, ih = 0, channels = 0;
        const int length = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
        if (!stbi_info_from_memory(bytes.data(), length, &iw, &ih, &channels)) {
            const char* why = stbi_failure_reason();
            if (why && std::strstr(why, "large"))
                throw PhotoError(Kind::TooLarge, "photo.error.tooLarge");
            throw PhotoError(Kind::Damaged, kDamaged);
        }
        // A BMP stored top row first declares a negative height, and stb's header reader passes it on.
        w = std::abs(static_cast<int64_t>(iw));
        h = std::abs(static_cast<int64_t>(ih));
    }
    // Each side first: two sides of four billion would overflow their product.
    if (w > lowpoly::RgbImage::kMaxPixels || h > lowpoly::RgbImage::kMaxPixels || w * h > lowpoly::RgbImage::kMaxPixels) {
        const int64_t megapixels = lowpoly::RgbImage::kMaxPixels / 1000000;
        throw PhotoError(Kind::TooLarge, "photo.error.tooManyPixels",
                         {{"width", w}, {"height", h}, {"megapixels", megapixels}});
    }
    lowpoly::RgbImage image;
    const bool platform = engine::PlatformImageDecoder::Installed();
    try {
        if (platform) {
            // The platform turns a JPEG as its tag says, and may take frames (JobNotReady).
            const engine::DecodedImage decoded = engine::PlatformImageDecoder::Decode(bytes.data(), bytes.size());
            if (decoded.width <= 0 || decoded.height <= 0 ||
                int64_t(decoded.width) * decoded.height > lowpoly::RgbImage::kMaxPixels ||
                decoded.rgba.size() != size_t(decoded.width) * size_t(decoded.height) * 4)
                throw std::runtime_error("the platform's decoder gave no picture of the declared size");
            image = FromRgba(decoded);
        } else {
            image = lowpoly::RgbImage::Decode(bytes);
        }
    } catch (const engine::JobNotReady&) {
        throw;
    } catch (const std::exception&) {
        throw PhotoError(Kind::Damaged, kDamaged);
    }
    // Turned as the phone was held, before anyone sees or crops it.
    if (format == Format::Jpeg && !platform) image = PhotoOrientation::Upright(image, PhotoOrientation::ReadJpeg(bytes.data(), bytes.size()));
    if (image.width() < kMinSide || image.height() < kMinSide)
        throw PhotoError(Kind::TooSmall, "photo.error.tooSmall", {{"side", kMinSide}});
    return image;
}

lowpoly::RgbImage PhotoDecoder::Fit(const lowpoly::RgbImage& photo, int maxSide) {
    const int longest = std::max(photo.width(), photo.height());
    if (longest <= maxSide) return photo;
    // For 4000 x 3000 and a maxSide of 1000 the scale is 0.25, giving 1000 x 750. Adding 0.5
    // rounds to the nearest pixel, and the floor of 1 keeps a very thin photo from losing a side:
    // 5000 x 2 becomes 1000 x 1.
    const double scale = static_cast<double>(maxSide) / longest;
    const int w = std::max(1, static_cast<int>(photo.width() * scale + 0.5));
    const int h = std::max(1, static_cast<int>(photo.height() * scale + 0.5));
    return photo.CropResize(0, 0, photo.width(), photo.height(), w, h);
}
