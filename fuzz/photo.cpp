// Photo decoding with the pixel cap, as the converter and the player's own photos read them.
#include <stdexcept>
#include <vector>

#include "FuzzInput.h"
#include "lowpoly/RgbImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    try {
        const lowpoly::RgbImage image = lowpoly::RgbImage::Decode(std::vector<uint8_t>(data, data + size));
        fuzz::Expect(static_cast<int64_t>(image.width()) * image.height() <= lowpoly::RgbImage::kMaxPixels,
                     "decoded images stay under the cap");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
