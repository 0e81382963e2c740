#pragma once
// A platform's own decoder of image files, used instead of the game's where one is installed: the
// browser decodes PNG, JPEG, GIF and BMP files itself (its decoders are the ones it trusts with
// every page's pictures), between frames. The desktop installs none.
//
// A decode may take frames: the first ask for some bytes starts it and throws JobNotReady, so a
// job's work that asks runs again later, and an ask with the same bytes then finds the pixels.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first, 4 bytes a pixel, alpha not premultiplied
};

class PlatformImageDecoder {
public:
    // Returns the pixels, upright (a JPEG's orientation tag applied); throws JobNotReady while the
    // decode is under way and std::runtime_error when the file cannot be read.
    using Decoder = std::function<DecodedImage(const uint8_t* bytes, size_t size)>;

    static bool Installed();
    static DecodedImage Decode(const uint8_t* bytes, size_t size);
    // Null takes it away again.
    static void Set(Decoder decoder);
};

}  // namespace engine
