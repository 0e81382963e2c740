#include "photo/PhotoOrientation.h"

#include <cstring>

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// The Exif block's TIFF structure, in the byte order its header names.
struct Tiff {
    const uint8_t* base;
    size_t size;
    bool bigEndian;

    bool U16(size_t at, uint16_t& out) const {
        if (at > size || size - at < 2) return false;
        out = bigEndian ? static_cast<uint16_t>(base[at] << 8 | base[at + 1])
                        : static_cast<uint16_t>(base[at + 1] << 8 | base[at]);
        return true;
    }
    bool U32(size_t at, uint32_t& out) const {
        uint16_t a = 0, b = 0;
        if (!U16(at, a) || !U16(at + 2, b)) return false;
        out = bigEndian ? (static_cast<uint32_t>(a) << 16 | b) : (static_cast<uint32_t>(b) << 16 | a);
        return true;
    }
};

// The orientation in an APP1 payload ("Exif\0\0" then the TIFF structure); 1 when there is none.
int FromExif(const uint8_t* p, size_t n) {
    if (n < 6 || std::memcmp(p, "Exif\0\0", 6) != 0) return 1;
    Tiff tiff{p + 6, n - 6, false};
    if (tiff.size < 8) return 1;
    if (std::memcmp(tiff.base, "MM\0*", 4) == 0)
        tiff.bigEndian = true;
    else if (std::memcmp(tiff.base, "II*\0", 4) != 0)
        return 1;
    uint32_t ifd = 0;
    uint16_t count = 0;
    if (!tiff.U32(4, ifd) || !tiff.U16(ifd, count)) return 1;
    // At most as many entries as the block can hold; U16 refuses the rest anyway.
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = static_cast<size_t>(ifd) + 2 + static_cast<size_t>(i) * 12;
        uint16_t tag = 0, type = 0, value = 0;
        uint32_t values = 0;
        if (!tiff.U16(entry, tag) || !tiff.U16(entry + 2, type) || !tiff.U32(entry + 4, values) ||
            !tiff.U16(entry + 8, value))
            return 1;
        if (tag != kOrientationTag) continue;
        if (type != kShortType || values != 1 || value < 1 || value > 8) return 1;
        return value;
    }
    return 1;
}

}  // namespace

int PhotoOrientation::ReadJpeg(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return 1;
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return 1;  // not a marker where one must be: a damaged file
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // The scan (and the image data) starts here, or the image ends: no Exif block came first.
        if (marker == 0xDA || marker == 0xD9) return 1;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        const size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2 || length > size - at - 2) return 1;
        if (marker == 0xE1) {
            const int found = FromExif(bytes + at + 4, length - 2);
            // Other APP1 blocks (XMP) carry no tag; the Exif one comes first on a phone's photo.
            if (found != 1 || (length >= 8 && std::memcmp(bytes + at + 4, "Exif\0\0", 6) == 0)) return found;
        }
        at += 2 + length;
    }
    return 1;
}

lowpoly::RgbImage PhotoOrientation::Upright(const lowpoly::RgbImage& stored, int orientation) {
    if (orientation < 2 || orientation > 8 || stored.empty()) return stored;
    const int w = stored.width(), h = stored.height();
    // The stored pixel of upright pixel (x, y): sx = x0 + xx * x + xy * y, sy = y0 + yx * x + yy * y.
    struct Map {
        int x0, xx, xy, y0, yx, yy;
    };
    const Map maps[9] = {{},
                         {0, 1, 0, 0, 0, 1},
                         {w - 1, -1, 0, 0, 0, 1},
                         {w - 1, -1, 0, h - 1, 0, -1},
                         {0, 1, 0, h - 1, 0, -1},
                         {0, 0, 1, 0, 1, 0},
                         {0, 0, 1, h - 1, -1, 0},
                         {w - 1, 0, -1, h - 1, -1, 0},
                         {w - 1, 0, -1, 0, 1, 0}};
    const Map& m = maps[orientation];
    const bool turned = orientation >= 5;  // a quarter turn swaps the sides
    lowpoly::RgbImage out(turned ? h : w, turned ? w : h);
    for (int y = 0; y < out.height(); ++y) {
        uint8_t* to = out.Pixel(0, y);
        int sx = m.x0 + m.xy * y, sy = m.y0 + m.yy * y;
        for (int x = 0; x < out.width(); ++x, to += 3, sx += m.xx, sy += m.yx) std::memcpy(to, stored.Pixel(sx, sy), 3);
    }
    return out;
}
