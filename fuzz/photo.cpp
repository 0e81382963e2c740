// A player's own photo read as the game reads it: its header checks, the pixel cap, the decoder,
// and the orientation tag of a phone's JPEG, read from the same bytes and applied.
#include <stdexcept>
#include <vector>

#include "FuzzInput.h"
#include "lowpoly/RgbImage.h"
#include "photo/PhotoDecoder.h"
#include "photo/PhotoOrientation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const int orientation = PhotoOrientation::ReadJpeg(data, size);
    fuzz::Expect(orientation >= 1 && orientation <= 8, "an orientation is one of the eight");
    try {
        const lowpoly::RgbImage image = PhotoDecoder::Decode(std::vector<uint8_t>(data, data + size));
        fuzz::Expect(static_cast<int64_t>(image.width()) * image.height() <= lowpoly::RgbImage::kMaxPixels,
                     "decoded images stay under the cap");
        const lowpoly::RgbImage turned = PhotoOrientation::Upright(image, orientation);
        const bool quarter = orientation >= 5;
        fuzz::Expect(turned.width() == (quarter ? image.height() : image.width()) &&
                         turned.height() == (quarter ? image.width() : image.height()),
                     "turning a photo keeps its pixels");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
