#pragma once
// Loads a promotion picture from its cached file into a picture view, for both promotion
// dialogs and the game's placement cards: read and decoded on a worker thread, no larger than the
// screen (a small file may declare a huge picture), the error logged, the picture set only when it
// decodes; a cached file that does not decode is dropped from the cache.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class RawImage;
class Texture;
}

namespace OndrelSDK {

struct SelfAdPicture {
    static std::string FileUrl(const std::string& path);
    // Decodes the picture file at `path` off the frame loop, fitted within `maxSide` pixels a side,
    // then hands it over as a texture on the main thread; null with the reason when it cannot.
    using Decoded = std::function<void(std::shared_ptr<engine::Texture> texture, const std::string& error)>;
    static void DecodeFitted(const std::string& path, int maxSide, Decoded done);
    // The longest side a promotion picture is decoded to: the screen's longer side.
    static int ShownSide();
    // `logLine` writes "OnSetTexture www.error = " + error in the caller's log form.
    static engine::Routine Load(std::string path, engine::RawImage* view, std::function<void(const std::string&)> logLine,
                                std::function<void()> done);
};

}  // namespace OndrelSDK
