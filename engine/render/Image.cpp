/*
 * Keeps a picture as 8-bit RGBA rows, bottom row first, and converts it to and from image files.
 * Decoding runs cheap checks on the raw bytes and the claimed size before a decoder may allocate,
 * then asks for flipped rows; encoding flips them back. Scaling averages source pixels weighted by
 * their alpha, with an integer path for whole ratios. Failures are reported by exceptions, except
 * in ReadSize, which returns false.
 */
#include "engine/render/Image.h"

#include "engine/io/Files.h"
#include "engine/render/ImageFileChecks.h"
#include "engine/render/JpegTurbo.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

Image::Image(int width, int height, glm::u8vec4 fill) : width_(width), height_(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Image: negative size");
    // The cast makes the whole product size_t; in int, a large width times height could overflow.
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill, 4);
}

// Takes over the buffer without copying it. The length must match exactly: a 2 x 3 image needs 24
// bytes, with the bottom row first.
Image Image::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("Image: pixel buffer does not match its size");
    Image img;
    img.width_ = width;
    img.height_ = height;
    img.pixels_ = std::move(rgba);
    return img;
}

glm::u8vec4 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Image::GetPixel outside the image");
    // Rows follow each other without padding, so in an image 5 wide the pixel (2, 1) starts at
    // byte (1 * 5 + 2) * 4 = 28.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("Image::SetPixel outside the image");
    std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], &c, 4);
}

// y counts from the bottom, as the rows are stored. The rectangle must lie wholly inside, as it is
// not clipped. Rows are copied one at a time because the source's are usually longer than the
// result's.
Image Image::Crop(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("Image::Crop rectangle outside the image");
    Image out(w, h);
    for (int row = 0; row < h; ++row)
        std::memcpy(&out.pixels_[static_cast<size_t>(row) * w * 4],
                    &pixels_[(static_cast<size_t>(y + row) * width_ + x) * 4], static_cast<size_t>(w) * 4);
    return out;
}

namespace {
// Callback for stb_image_write; context is the vector EncodePng passes along. Appending keeps the
// result right however many pieces the encoder hands over.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// Without alpha the fourth byte is dropped, not blended, so a fully transparent pixel comes out in
// its stored colour.
std::vector<uint8_t> Image::EncodePng(bool withAlpha) const {
    if (empty()) throw std::runtime_error("EncodePng: empty image");
    const int comp = withAlpha ? 4 : 3;
    // PNG rows go top first; build the flipped (and, for RGB, packed) rows.
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * comp);
    for (int y = 0; y < height_; ++y) {
        // Output row 0 takes source row height_ - 1, the top of the picture.
        const uint8_t* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ * 4];
        uint8_t* dst = &rows[static_cast<size_t>(y) * width_ * comp];
        if (withAlpha) {
            std::memcpy(dst, src, static_cast<size_t>(width_) * 4);
        } else {
            for (int x = 0; x < width_; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
        }
    }
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(AppendBytes, &out, width_, height_, comp, rows.data(), width_ * comp))
        throw std::runtime_error("EncodePng: encoder failed");
    return out;
}

// Reads the size from the header without decoding pixels. Go by the return value: a rejection near
// the end can leave non-zero numbers in width and height.
bool Image::ReadSize(std::span<const uint8_t> bytes, int& width, int& height) {
    width = height = 0;
    // PNG: the signature, then the IHDR chunk with width and height (big-endian) at bytes 16-23.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first, so neither the comparisons nor the reads up to byte 23 run past
    // the end of a short file.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kSignature, 8) == 0 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto be = [&](size_t at) {
            // Widening each byte before the shift keeps a high byte of 0x80 or more out of an
            // int's sign bit. The bytes 00 00 02 80 give 640.
            return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        };
        const uint32_t w = be(16), h = be(20);
        // Anything above 0x7fffffff would not fit the int results.
        if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    // stb's header reader also reads the JPEG code tables.
    if (!JpegTablesSound(bytes.data(), bytes.size())) return false;
#if defined(POLY_HAVE_TURBOJPEG)
    // With this build option, a file that IsJpeg accepts does not reach stb, here or in DecodePng.
    if (IsJpeg(bytes.data(), bytes.size())) return JpegSize(bytes.data(), bytes.size(), width, height);
#endif
    int comp = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &comp)) return false;
    // A BMP stored top row first declares a negative height, and stb's header reader passes it on.
    if (width == INT_MIN || height == INT_MIN) return false;
    // A height of -480 becomes 480. INT_MIN had to be refused first, since its absolute value does
    // not fit an int.
    width = std::abs(width);
    height = std::abs(height);
    return width > 0 && height > 0;
}

// Keeps the proportions and never enlarges; a maxSide of 0 or less means no limit. For 4000 x 3000
// and 1024 the factor is 0.256, giving 1024 x 768. The clamp keeps a very thin picture at least
// one pixel wide: 5000 x 2 within 100 would otherwise round to a height of 0.
glm::ivec2 Image::FitWithin(int maxSide) const {
    if (maxSide <= 0 || (width_ <= maxSide && height_ <= maxSide)) return {width_, height_};
    const double s = static_cast<double>(maxSide) / std::max(width_, height_);
    return {std::clamp(static_cast<int>(std::lround(width_ * s)), 1, maxSide),
            std::clamp(static_cast<int>(std::lround(height_ * s)), 1, maxSide)};
}

// Box filter for any ratio. Whole ratios in both directions go to DownscaledByWhole; an empty
// source gives an image in the constructor's default fill.
Image Image::Downscaled(int w, int h) const {
    if (w <= 0 || h <= 0) throw std::invalid_argument("Image::Downscaled: size must be positive");
    if (empty()) return Image(w, h);
    if (width_ % w == 0 && height_ % h == 0) return DownscaledByWhole(w, h);
    Image out(w, h);
    // Each target pixel covers [x0, x1) x [y0, y1) of the source; edge pixels count by the part
    // of them inside.
    const double sx = static_cast<double>(width_) / w, sy = static_cast<double>(height_) / h;
    std::vector<double> acc(4);
    for (int ty = 0; ty < h; ++ty) {
        const double y0 = ty * sy, y1 = (ty + 1) * sy;
        const int ya = static_cast<int>(y0), yb = std::min(height_, static_cast<int>(std::ceil(y1)));
        for (int tx = 0; tx < w; ++tx) {
            const double x0 = tx * sx, x1 = (tx + 1) * sx;
            // Going from 10 to 4 pixels, sx is 2.5, and target 1 covers 2.5 to 5: source pixels 2,
            // 3 and 4 with weights 0.5, 1 and 1. The min guards against rounding that would carry
            // the last x1 past the edge.
            const int xa = static_cast<int>(x0), xb = std::min(width_, static_cast<int>(std::ceil(x1)));
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int y = ya; y < yb; ++y) {
                const double wy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                const uint8_t* row = &pixels_[static_cast<size_t>(y) * width_ * 4];
                for (int x = xa; x < xb; ++x) {
                    const double wgt = wy * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
                    const uint8_t* p = row + static_cast<size_t>(x) * 4;
                    // Colour counts by alpha as well as area, so the hidden colour of transparent
                    // pixels does not tint the edges. An opaque red beside a transparent black
                    // gives full red with alpha 128, not a dark red.
                    const double wa = wgt * p[3];
                    r += wa * p[0];
                    g += wa * p[1];
                    b += wa * p[2];
                    a += wa;
                    area += wgt;
                }
            }
            uint8_t* o = &out.pixels_[(static_cast<size_t>(ty) * w + tx) * 4];
            // Where everything covered is transparent there is no colour to average, and dividing
            // by a would fail; the colour bytes keep the fill of `out`.
            if (a > 0) {
                o[0] = static_cast<uint8_t>(std::lround(std::clamp(r / a, 0.0, 255.0)));
                o[1] = static_cast<uint8_t>(std::lround(std::clamp(g / a, 0.0, 255.0)));
                o[2] = static_cast<uint8_t>(std::lround(std::clamp(b / a, 0.0, 255.0)));
            }
            o[3] = area > 0 ? static_cast<uint8_t>(std::lround(std::clamp(a / area, 0.0, 255.0))) : 0;
        }
    }
    return out;
}

// Needs w to divide width_ and h to divide height_ exactly, which Downscaled checks before
// calling.
Image Image::DownscaledByWhole(int w, int h) const {
    // Every target pixel averages a whole block of kx x ky source pixels: the same sums as the
    // general filter makes with weights of one, in integers.
    const int kx = width_ / w, ky = height_ / h;
    Image out(w, h);
    std::vector<uint64_t> sums(static_cast<size_t>(w) * 4);
    for (int ty = 0; ty < h; ++ty) {
        // The sums hold one target row at a time, so they must be cleared before the next block of
        // ky source rows.
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = ty * ky; y < (ty + 1) * ky; ++y) {
            const uint8_t* p = &pixels_[static_cast<size_t>(y) * width_ * 4];
            for (int tx = 0; tx < w; ++tx) {
                uint64_t* s = &sums[static_cast<size_t>(tx) * 4];
                // p is not reset between target pixels: w blocks of kx pixels use up exactly one
                // source row.
                for (int i = 0; i < kx; ++i, p += 4) {
                    const uint32_t a = p[3];
                    // A product is at most 255 * 255 = 65025, which fits 32 bits; the 64-bit sums
                    // leave room for very large blocks.
                    s[0] += a * p[0];
                    s[1] += a * p[1];
                    s[2] += a * p[2];
                    s[3] += a;
                }
            }
        }
        const double area = static_cast<double>(kx) * ky;
        for (int tx = 0; tx < w; ++tx) {
            const uint64_t* s = &sums[static_cast<size_t>(tx) * 4];
            uint8_t* o = &out.pixels_[(static_cast<size_t>(ty) * w + tx) * 4];
            if (s[3] > 0) {
                const double a = static_cast<double>(s[3]);
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<uint8_t>(std::lround(std::clamp(static_cast<double>(s[c]) / a, 0.0, 255.0)));
            }
            // Alpha is divided by the pixel count, while colour was divided by the alpha sum. A 2
            // x 2 block with alphas 255, 255, 0, 0 gives 510 / 4 = 127.5, stored as 128.
            o[3] = static_cast<uint8_t>(std::lround(std::clamp(static_cast<double>(s[3]) / area, 0.0, 255.0)));
        }
    }
    return out;
}

// Accepts other formats besides PNG, among them JPEG, GIF and BMP. The checks must stay ahead of
// the decoders, which rely on the file's own claims about its size and contents.
Image Image::DecodePng(std::span<const uint8_t> bytes) {
    int w = 0, h = 0, comp = 0;
    if (!PngChunksFit(bytes.data(), bytes.size()))
        throw std::runtime_error("DecodePng: a chunk of the file claims more bytes than the file holds");
    if (!JpegTablesSound(bytes.data(), bytes.size()))
        throw std::runtime_error("DecodePng: a JPEG code table of the file is damaged");
    // A GIF or BMP cut short would come out with its missing part black.
    if (!GifFirstFrameComplete(bytes.data(), bytes.size()) || !BmpRowsPresent(bytes.data(), bytes.size()))
        throw std::runtime_error("DecodePng: the file is cut short");
    // A file whose header gives no size is not read: the decoder would allocate what it claims.
    if (!ReadSize(bytes, w, h)) throw std::runtime_error("DecodePng: not an image of a known kind, or its header is broken");
    // Multiplied in 64 bits: 60000 x 60000 is 3.6 billion, which would overflow an int and could
    // slip under the cap.
    if (static_cast<int64_t>(w) * h > kMaxPixels)
        throw std::runtime_error("DecodePng: " + std::to_string(w) + " x " + std::to_string(h) + " is above the cap of " +
                                 std::to_string(kMaxPixels) + " pixels");
#if defined(POLY_HAVE_TURBOJPEG)
    if (IsJpeg(bytes.data(), bytes.size())) {
        std::vector<uint8_t> px;
        std::string why;
        if (!DecodeJpeg(bytes.data(), bytes.size(), 4, true, kMaxPixels, w, h, px, why))
            throw std::runtime_error("DecodePng: " + why);
        return FromPixels(w, h, std::move(px));
    }
#endif
    // The flip gives the bottom-first rows this class stores. The setting belongs to the thread
    // and outlasts the call, so it is switched off straight after the load, before the failure
    // check can throw; otherwise later stb loads on this thread would be flipped too.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds; comp only receives the file's own channel
    // count.
    uint8_t* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
    stbi_set_flip_vertically_on_load_thread(0);
    if (!data) throw std::runtime_error(std::string("DecodePng: ") + stbi_failure_reason());
    // A decoder that gives no pixels has not read a picture.
    if (w <= 0 || h <= 0) {
        // data is a raw pointer, so it has to be freed before the throw.
        stbi_image_free(data);
        throw std::runtime_error("DecodePng: the image has no pixels");
    }
    // Copied because stb's buffer must be released by stb's own function and cannot be handed to a
    // vector.
    std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return FromPixels(w, h, std::move(px));
}

// Reads the whole file into memory, then decodes. Decoding errors are thrown again as
// runtime_error with the path added, since DecodePng knows only bytes.
Image Image::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Image: cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return DecodePng(bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + " (" + path + ")");
    }
}

// Written under a temporary name and renamed over the old file: a disk that fills halfway leaves
// the old picture, never an empty or half file under the name.
void Image::SavePng(const std::string& path, bool withAlpha) const {
    try {
        // The encoding finishes before WriteBytes is entered, so an empty image or a failed
        // encoder throws without touching the file.
        Files::WriteBytes(path, EncodePng(withAlpha));
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Image: ") + e.what());
    }
}

}  // namespace engine
