/*
 * Decodes photo bytes into tightly packed RGB rows, resamples regions of them and encodes the
 * result as PNG. Load and Decode both end in DecodeChecked, which validates the bytes, holds the
 * declared size to the pixel cap and only then lets a decoder allocate pixels. Failures to read,
 * write or encode surface as std::runtime_error, while bad crop arguments throw
 * std::invalid_argument. CentreCrop yields a fractional region that fits the arguments of
 * CropResize, and SavePng writes what EncodePng returns.
 */
#include "lowpoly/RgbImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/ImageFileChecks.h"

// stb's functions stay private to this file: the engine links its own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Photos come as PNG, JPEG, BMP or GIF; stb's other readers stay out (its PNM reader overflows an
// int on a long size, and a TGA file has no signature, so stray bytes could read as one).
#define STBI_NO_PNM
#define STBI_NO_TGA
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#if defined(POLY_HAVE_TURBOJPEG) || defined(__EMSCRIPTEN__)
// JPEG photos are libjpeg-turbo's alone (engine/render/JpegTurbo.h says why).
// In the browser the browser decodes them (engine/platform/web/WebImages.cpp).
#define STBI_NO_JPEG
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/render/JpegTurbo.h"

namespace lowpoly {

// The width is widened to size_t before multiplying, because 30000 x 30000 x 3 is 2.7 billion and
// would overflow an int. The fill value goes to all three channels, so it gives a grey level.
RgbImage::RgbImage(int width, int height, uint8_t fill)
    : mWidth(width), mHeight(height), mData(static_cast<size_t>(width) * height * 3, fill) {
    if (width < 0 || height < 0) throw std::invalid_argument("RgbImage: negative size");
}

namespace {

// Refuses an image above the pixel cap from its header alone, before any pixel is decoded. An
// image whose header does not give its size is refused too: the decoder would then allocate
// whatever the file claims.
void CheckSize(int ok, int w, int h, const std::string& what) {
    if (!ok) {
        // stb may have no reason to give, and building a string from a null pointer is undefined,
        // hence the fallback text.
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot read the size of " + what + ": " + (why ? why : "unknown format"));
    }
    // A BMP stored top row first declares a negative height, and stb's header reader passes it on.
    const int64_t width = std::abs(static_cast<int64_t>(w)), height = std::abs(static_cast<int64_t>(h));
    // Each side is at most 2^31 after the 64-bit abs, so the product is at most 2^62 and cannot
    // overflow. Exactly 64,000,000 pixels still passes.
    if (width * height > RgbImage::kMaxPixels)
        throw std::runtime_error(what + " is " + std::to_string(width) + "x" + std::to_string(height) +
                                 " pixels, more than the " + std::to_string(RgbImage::kMaxPixels) + " a photo may have");
}

// Takes over a buffer allocated by stb: copies out w * h * 3 bytes, then returns it through stb's
// own free function. The caller must not use the pointer afterwards.
RgbImage Take(unsigned char* pixels, int w, int h) {
    RgbImage image(w, h);
    // Pixel(0, 0) indexes the first element, which an empty picture does not have.
    if (!image.empty()) std::copy(pixels, pixels + static_cast<size_t>(w) * h * 3, image.Pixel(0, 0));
    stbi_image_free(pixels);
    return image;
}

// Checks the file's chunks and its declared size, then decodes it; `what` names it in errors.
RgbImage DecodeChecked(const std::vector<uint8_t>& bytes, const std::string& what) {
    // Both checks run on every input, whatever its format, so each has to accept bytes that belong
    // to the other's format.
    if (!engine::PngChunksFit(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot read " + what + ": a chunk claims more bytes than the file holds");
    if (!engine::JpegTablesSound(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot read " + what + ": a JPEG code table is damaged");
#if defined(POLY_HAVE_TURBOJPEG)
    if (engine::IsJpeg(bytes.data(), bytes.size())) {
        int w = 0, h = 0;
        if (!engine::JpegSize(bytes.data(), bytes.size(), w, h))
            throw std::runtime_error("cannot read the size of " + what + ": the JPEG header is damaged");
        // A failed header read has already thrown, so 1 is passed and stb's failure reason, which
        // has no bearing here, is not consulted.
        CheckSize(1, w, h, what);
        std::vector<uint8_t> pixels;
        std::string why;
        if (!engine::DecodeJpeg(bytes.data(), bytes.size(), 3, false, RgbImage::kMaxPixels, w, h, pixels, why))
            throw std::runtime_error("cannot read " + what + ": " + why);
        RgbImage image(w, h);
        std::copy(pixels.begin(), pixels.end(), image.Pixel(0, 0));
        return image;
    }
#endif
    int w = 0, h = 0, n = 0;
    // stb takes the length as an int, so a longer buffer is presented as its first INT32_MAX bytes
    // instead of wrapping to a negative length.
    const int size = static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX));
    const int known = stbi_info_from_memory(bytes.data(), size, &w, &h, &n);
    CheckSize(known, w, h, what);
    // The final 3 makes stb convert to RGB whatever the file holds; n still reports the file's own
    // channel count, so the copy must not be sized by it.
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 3);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        throw std::runtime_error("cannot read " + what + ": " + (why ? why : "unknown"));
    }
    return Take(pixels, w, h);
}

}  // namespace

RgbImage RgbImage::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read image " + path + ": cannot open the file");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read image " + path + ": read error");
    return DecodeChecked(bytes, "image " + path);
}

RgbImage RgbImage::Decode(const std::vector<uint8_t>& bytes) { return DecodeChecked(bytes, "image"); }

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // stb hands over encoded bytes through this callback; appending keeps them in order however
    // many calls it makes.
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Stops at the first coloured pixel; a picture without pixels counts as grey.
bool RgbImage::IsGray() const {
    for (size_t i = 0; i < mData.size(); i += 3)
        if (mData[i] != mData[i + 1] || mData[i] != mData[i + 2]) return false;
    return true;
}

std::vector<uint8_t> RgbImage::EncodePng() const {
    std::vector<uint8_t> out;
    bool ok;
    if (IsGray()) {
        std::vector<uint8_t> grey(mData.size() / 3);
        for (size_t i = 0; i < grey.size(); ++i) grey[i] = mData[i * 3];
        // The last argument is the row stride in bytes: one byte per pixel here, three in the
        // colour branch, with no padding between rows.
        ok = stbi_write_png_to_func(AppendBytes, &out, mWidth, mHeight, 1, grey.data(), mWidth);
    } else {
        ok = stbi_write_png_to_func(AppendBytes, &out, mWidth, mHeight, 3, mData.data(), mWidth * 3);
    }
    if (!ok) throw std::runtime_error("PNG encoding failed");
    return out;
}

void RgbImage::SavePng(const std::string& path) const {
    // Encoding comes before opening, since "wb" truncates: a failed encode leaves an existing file
    // as it was.
    const std::vector<uint8_t> bytes = EncodePng();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is evaluated first so the file is closed even after a short write. Its result matters
    // too, as buffered bytes may only reach the disk then.
    if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

// Tries the full width first and falls back to the full height. For 4000 x 3000 and aspect 1, h
// starts at 4000, is cut to 3000, w becomes 3000 and x is 500. The aspect must be above zero.
void RgbImage::CentreCrop(double aspect, double& x, double& y, double& w, double& h) const {
    w = mWidth;
    h = w / aspect;
    if (h > mHeight) {
        h = mHeight;
        w = h * aspect;
    }
    x = (mWidth - w) / 2.0;
    y = (mHeight - h) / 2.0;
}

RgbImage RgbImage::CropResize(double x, double y, double w, double h, int outWidth,
                              int outHeight) const {
    if (empty()) throw std::invalid_argument("CropResize of an empty image");
    if (w <= 0 || h <= 0 || outWidth <= 0 || outHeight <= 0)
        throw std::invalid_argument("CropResize: empty region");
    x = std::clamp(x, 0.0, static_cast<double>(mWidth));
    y = std::clamp(y, 0.0, static_cast<double>(mHeight));
    // Uses the clamped x: in a picture 4000 wide, x = 3900 with w = 200 leaves w = 100, which is
    // still stretched over the full outWidth.
    w = std::min(w, mWidth - x);
    h = std::min(h, mHeight - y);
    if (w <= 0 || h <= 0) throw std::invalid_argument("CropResize: region outside the image");

    RgbImage out(outWidth, outHeight);
    const double sx = w / outWidth, sy = h / outHeight;
    // Weights of the source columns for each output column, computed once.
    struct Span {
        int first;
        std::vector<double> weights;
    };
    // Serves both axes. Shrinking 10 pixels to 4 gives step 2.5, so output 1 covers 2.5 to 5:
    // pixels 2, 3 and 4 with cover 0.5, 1 and 1, normalised to 0.2, 0.4 and 0.4.
    auto spans = [](double origin, double step, int count, int limit) {
        std::vector<Span> result(count);
        for (int i = 0; i < count; ++i) {
            const double a = origin + i * step, b = a + step;
            int first = static_cast<int>(std::floor(a));
            // ceil(b) - 1 leaves out a pixel that starts exactly at b; the cap keeps a rounded-up
            // end inside the picture.
            int last = std::min(limit - 1, static_cast<int>(std::ceil(b)) - 1);
            first = std::clamp(first, 0, limit - 1);
            Span s{first, {}};
            double total = 0;
            for (int p = first; p <= std::max(first, last); ++p) {
                double cover = std::min(b, p + 1.0) - std::max(a, static_cast<double>(p));
                // An interval straddling two source pixels weighs them equally: at step 0.75,
                // output 1 spans 0.75 to 1.5 and takes half of pixel 0 and half of pixel 1.
                if (step < 1.0) cover = 1.0;  // enlarging: nearest-ish, single source pixel
                cover = std::max(cover, 0.0);
                s.weights.push_back(cover);
                total += cover;
            }
            if (total <= 0) {
                s.weights.assign(1, 1.0);
                total = 1;
            }
            // Weights summing to 1 keep a flat colour unchanged, also where the span was cut at
            // the border.
            for (double& wgt : s.weights) wgt /= total;
            result[i] = std::move(s);
        }
        return result;
    };
    const std::vector<Span> cols = spans(x, sx, outWidth, mWidth);
    const std::vector<Span> rows = spans(y, sy, outHeight, mHeight);
    std::vector<double> line(static_cast<size_t>(outWidth) * 3);
    for (int oy = 0; oy < outHeight; ++oy) {
        std::fill(line.begin(), line.end(), 0.0);
        const Span& r = rows[oy];
        for (size_t ry = 0; ry < r.weights.size(); ++ry) {
            const int py = r.first + static_cast<int>(ry);
            for (int ox = 0; ox < outWidth; ++ox) {
                const Span& c = cols[ox];
                double acc[3] = {0, 0, 0};
                for (size_t cx = 0; cx < c.weights.size(); ++cx) {
                    const uint8_t* p = Pixel(c.first + static_cast<int>(cx), py);
                    acc[0] += p[0] * c.weights[cx];
                    acc[1] += p[1] * c.weights[cx];
                    acc[2] += p[2] * c.weights[cx];
                }
                // A source pixel ends up weighted by its column share times its row share, which
                // is its covered area.
                for (int k = 0; k < 3; ++k) line[ox * 3 + k] += acc[k] * r.weights[ry];
            }
        }
        // Rounding happens once, after both axes, so errors do not build up.
        for (int ox = 0; ox < outWidth; ++ox)
            for (int k = 0; k < 3; ++k)
                out.Pixel(ox, oy)[k] = static_cast<uint8_t>(std::clamp(std::lround(line[ox * 3 + k]), 0L, 255L));
    }
    return out;
}

}  // namespace lowpoly
