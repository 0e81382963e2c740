// Image files as the engine decodes them for textures: thumbnails from the data folder, pictures
// from the content server, the shipped sprites. A decode stays under the pixel cap, and a picture
// above the GPU's texture size goes up downscaled (here against a small limit, so that the path
// is taken often).
#include <span>
#include <stdexcept>

#include "FuzzInput.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::span<const uint8_t> bytes(data, size);
    int headerWidth = 0, headerHeight = 0;
    const bool sized = engine::Image::ReadSize(bytes, headerWidth, headerHeight);
    const int64_t declared = sized ? static_cast<int64_t>(headerWidth) * headerHeight : 0;
    // Sizes between a few million pixels and the cap decode as any other, only slower (a few
    // hundred bytes can declare 30 million pixels): the run spends its time on the rest.
    constexpr int64_t kLargeButAllowed = int64_t(1) << 22;
    if (declared > kLargeButAllowed && declared <= engine::Image::kMaxPixels) return 0;
    engine::Image image;
    try {
        image = engine::Image::DecodePng(bytes);
    } catch (const std::runtime_error&) {
        return 0;
    }
    fuzz::Expect(declared <= engine::Image::kMaxPixels, "a size above the cap is refused from the header");
    fuzz::Expect(image.width() > 0 && image.height() > 0, "a decoded image has pixels");
    fuzz::Expect(static_cast<int64_t>(image.width()) * image.height() <= engine::Image::kMaxPixels,
                 "decoded images stay under the cap");
    fuzz::Expect(image.pixels().size() == static_cast<size_t>(image.width()) * image.height() * 4,
                 "four bytes per pixel");
    fuzz::Expect(!sized || (headerWidth == image.width() && headerHeight == image.height()),
                 "the header's size is the decoded size");
    constexpr int kSmallGpuLimit = 64;
    const glm::ivec2 fit = image.FitWithin(kSmallGpuLimit);
    fuzz::Expect(fit.x >= 1 && fit.y >= 1 && fit.x <= kSmallGpuLimit && fit.y <= kSmallGpuLimit,
                 "the fitted size is within the limit");
    const engine::Image small = image.Downscaled(fit.x, fit.y);
    fuzz::Expect(small.width() == fit.x && small.height() == fit.y, "downscaling gives the fitted size");
    return 0;
}
