#pragma once
// An 8-bit RGB picture in memory, rows top to bottom. The converter reads
// photos into it, and the thumbnail renderer writes PNG files from it.
#include <cstdint>
#include <string>
#include <vector>

namespace lowpoly {

class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height, uint8_t fill = 0);

    // The largest photo decoded, in pixels (an 8000 x 8000 photo, about 190 MB as RGB). Load and
    // Decode refuse a larger one from its header, before decoding. A player's own photo goes
    // through the same cap.
    static constexpr int64_t kMaxPixels = 64 * 1000 * 1000;

    // PNG or JPEG (anything stb_image reads), converted to RGB. Throws std::runtime_error for a
    // file that does not read or is above kMaxPixels.
    static RgbImage Load(const std::string& path);
    // From encoded bytes in memory.
    static RgbImage Decode(const std::vector<uint8_t>& bytes);

    // A picture whose three channels are equal everywhere is written as a
    // one-channel grey PNG, a third of the size.
    void SavePng(const std::string& path) const;
    std::vector<uint8_t> EncodePng() const;
    bool IsGray() const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }

    uint8_t* Pixel(int x, int y) { return &mData[(static_cast<size_t>(y) * mWidth + x) * 3]; }
    const uint8_t* Pixel(int x, int y) const { return &mData[(static_cast<size_t>(y) * mWidth + x) * 3]; }
    const std::vector<uint8_t>& data() const { return mData; }

    // The region (x, y, w, h) in source pixels, scaled to outWidth x outHeight
    // with an area filter (every source pixel counts by the share it covers),
    // so a large photo shrinks without aliasing.
    RgbImage CropResize(double x, double y, double w, double h, int outWidth, int outHeight) const;

    // The largest centred region of the given aspect (width / height).
    void CentreCrop(double aspect, double& x, double& y, double& w, double& h) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint8_t> mData;
};

}  // namespace lowpoly
