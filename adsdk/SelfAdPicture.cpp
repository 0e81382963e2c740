#include "adsdk/SelfAdPicture.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace OndrelSDK {

std::string SelfAdPicture::FileUrl(const std::string& path) {
    return engine::WebRequest::FileUrl(path);
}

engine::Routine SelfAdPicture::Load(std::string path, engine::RawImage* view,
                                    std::function<void(const std::string&)> logLine, std::function<void()> done) {
    engine::Ref<engine::RawImage> target(view);
    auto request = engine::WebRequest::Get(FileUrl(path));
    while (!request->isDone()) co_await engine::NextFrame{};
    logLine("OnSetTexture www.error = " + request->error());
    if (request->error().empty() && target) {
        // A picture that does not decode leaves the view as it was; the dialog still opens.
        try {
            auto bytes = request->bytes();
            target->SetTexture(engine::Texture::FromPngBytes(bytes));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("SelfAd picture does not decode: ") + e.what());
        }
    }
    done();
}

}  // namespace OndrelSDK
