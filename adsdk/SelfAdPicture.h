#pragma once
// Loads a promotion picture from its cached file into a picture view, for both promotion
// dialogs: the path as a "file:///" URL (unless it already is one), the error logged, the
// picture set only when it decodes.
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class RawImage;
}

namespace OndrelSDK {

struct SelfAdPicture {
    static std::string FileUrl(const std::string& path);
    // `logLine` writes "OnSetTexture www.error = " + error in the caller's log form.
    static engine::Routine Load(std::string path, engine::RawImage* view, std::function<void(const std::string&)> logLine,
                                std::function<void()> done);
};

}  // namespace OndrelSDK
