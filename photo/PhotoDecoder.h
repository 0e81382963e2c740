#pragma once
// Reads a player's photo (PNG, JPEG, BMP, or the first frame of a GIF) into memory. What the file
// declares is checked before any pixel is decoded: a file too big to be a photo, or an image above
// the converter's pixel cap (a few bytes can declare billions of pixels), is refused from its
// header. A JPEG is turned the way its orientation tag says the phone was held. Every failure is a
// PhotoError whose message a player can act on.
#include <cstdint>
#include <string>
#include <vector>

#include "lowpoly/RgbImage.h"

class PhotoDecoder {
public:
    // Above this a file is not read at all (a 64-megapixel photo is far smaller as PNG or JPEG).
    static constexpr uintmax_t kMaxFileBytes = 256ull * 1024 * 1024;
    // Smaller photos would be mostly blur at the picture's 512 units.
    static constexpr int kMinSide = 32;

    enum class Format { Unknown, Png, Jpeg, Bmp, Gif };
    // The format by the file's first bytes (never by its name).
    static Format Sniff(const std::vector<uint8_t>& bytes);

    // Throws PhotoError.
    static lowpoly::RgbImage Load(const std::string& path);
    static lowpoly::RgbImage Decode(const std::vector<uint8_t>& bytes);

    // The photo scaled to fit inside maxSide x maxSide (never enlarged), for a preview.
    static lowpoly::RgbImage Fit(const lowpoly::RgbImage& photo, int maxSide);
};
