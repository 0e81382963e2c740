#pragma once
// Pixels in memory: 8-bit RGBA, rows stored bottom row first, so that (0, 0) is the bottom-left
// pixel like screen coordinates and GL textures. PNG files store the top row first; the
// encoder and decoder flip for us.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // The most pixels a decode makes (128 MiB of RGBA): a larger picture is refused from its
    // header, before any memory is taken for it.
    static constexpr int64_t kMaxPixels = int64_t(1) << 25;

    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, bottom row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }

    // (x, y) from the bottom-left corner; throws outside the image.
    glm::u8vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 c);
    // A copy of the rectangle at (x, y) of size w x h (clipped rectangles throw).
    Image Crop(int x, int y, int w, int h) const;

    // A copy at w x h (each at least 1), every target pixel the average of the source area it
    // covers, colours weighted by their alpha so transparent pixels leave no dark fringe.
    Image Downscaled(int w, int h) const;
    // The largest size within maxSide x maxSide that keeps this image's proportions (its own
    // size when it fits).
    glm::ivec2 FitWithin(int maxSide) const;

    // Width and height from an image file's header, without decoding; false when the bytes are
    // not an image.
    static bool ReadSize(std::span<const uint8_t> bytes, int& width, int& height);

    // PNG bytes; `withAlpha` false writes 24-bit RGB.
    std::vector<uint8_t> EncodePng(bool withAlpha = true) const;
    // Throws std::runtime_error on bytes that are not an image stb can read, on images of no
    // pixels and on images above kMaxPixels.
    static Image DecodePng(std::span<const uint8_t> bytes);
    static Image LoadFile(const std::string& path);
    // Throws when the file cannot be written; an older file under the name is then left as it was.
    void SavePng(const std::string& path, bool withAlpha = true) const;

    // Wraps bytes that are already bottom row first RGBA.
    static Image FromPixels(int width, int height, std::vector<uint8_t> rgba);

private:
    // Downscaled when both sides divide by the target's.
    Image DownscaledByWhole(int w, int h) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

// Free forms of the PNG coding, for callers that think in bytes.
inline std::vector<uint8_t> EncodePng(const Image& image, bool withAlpha = true) { return image.EncodePng(withAlpha); }
inline Image DecodePng(std::span<const uint8_t> bytes) { return Image::DecodePng(bytes); }

}  // namespace engine
