#pragma once
// Phone cameras store the sensor's pixels as they come and note in the JPEG's Exif block how the
// phone was held (the orientation tag, 1 to 8). Without it a portrait photo comes out on its side.
// The reader walks the segments before the first scan and the first directory of the Exif block
// only, checking every length and offset against the bytes it has: a broken or missing tag is
// read as 1, the photo as stored.
#include <cstddef>
#include <cstdint>

#include "lowpoly/RgbImage.h"

class PhotoOrientation {
public:
    // 1 upright, 2 mirrored, 3 upside down, 4 mirrored upside down, 5 mirrored and turned a
    // quarter left, 6 to be turned a quarter right, 7 mirrored and turned a quarter right, 8 to be
    // turned a quarter left.
    static int ReadJpeg(const uint8_t* bytes, size_t size);
    // The photo as the camera's holder saw it; `orientation` outside 2..8 leaves it as it is.
    static lowpoly::RgbImage Upright(const lowpoly::RgbImage& stored, int orientation);
};
