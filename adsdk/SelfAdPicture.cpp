#include "adsdk/SelfAdPicture.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "adsdk/AssetDownloader.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/WebRequest.h"
#include "engine/render/Image.h"
#include "engine/render/PlatformImageDecoder.h"
#include "engine/render/Screen.h"
#include "engine/render/SharedTextureBudget.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"

namespace OndrelSDK {

std::string SelfAdPicture::FileUrl(const std::string& path) {
    return engine::WebRequest::FileUrl(path);
}

int SelfAdPicture::ShownSide() { return std::max({engine::Screen::width(), engine::Screen::height(), 256}); }

void SelfAdPicture::DecodeFitted(const std::string& path, int maxSide, Decoded done) {
    std::string file = path;
    if (file.rfind("file://", 0) == 0) file = file.substr(7);
    engine::Jobs::Run<engine::Image>(
        [file, maxSide](engine::JobProgress&) {
            const std::vector<uint8_t> bytes = engine::Files::ReadBytes(file);
            // Where the platform decodes images itself (the browser), it reads what the server sent.
            engine::Image image;
            if (engine::PlatformImageDecoder::Installed()) {
                const engine::DecodedImage decoded = engine::PlatformImageDecoder::Decode(bytes.data(), bytes.size());
                const int64_t pixels = int64_t(decoded.width) * decoded.height;
                if (pixels <= 0 || pixels > engine::Image::kMaxPixels || decoded.rgba.size() != size_t(pixels) * 4)
                    throw std::runtime_error("the picture is empty or too large");
                // Its rows come top first; the image keeps the bottom row first.
                std::vector<uint8_t> rows(decoded.rgba.size());
                const size_t row = size_t(decoded.width) * 4;
                for (int y = 0; y < decoded.height; ++y)
                    std::copy_n(decoded.rgba.data() + size_t(y) * row, row, rows.data() + size_t(decoded.height - 1 - y) * row);
                image = engine::Image::FromPixels(decoded.width, decoded.height, std::move(rows));
            } else {
                image = engine::Image::DecodePng(bytes);
            }
            const glm::ivec2 fit = image.FitWithin(maxSide);
            if (fit.x != image.width() || fit.y != image.height()) image = image.Downscaled(fit.x, fit.y);
            return image;
        },
        [done](engine::Image& image) {
            std::shared_ptr<engine::Texture> texture;
            std::string error;
            try {
                texture = engine::Texture::FromImage(std::move(image));
                // It shares the game's texture cap while it lives.
                engine::SharedTextureBudget::Count(texture);
            } catch (const std::exception& e) {
                error = e.what();
            }
            done(texture, error);
        },
        [done, file](const std::string& why) {
            engine::Log::Warning("SelfAd picture does not decode: " + why);
            AssetDownloader::DropCached(file);
            done(nullptr, why);
        },
        [done] { done(nullptr, "cancelled"); });
}

engine::Routine SelfAdPicture::Load(std::string path, engine::RawImage* view,
                                    std::function<void(const std::string&)> logLine, std::function<void()> done) {
    engine::Ref<engine::RawImage> target(view);
    struct Result {
        bool ready = false;
        std::shared_ptr<engine::Texture> texture;
        std::string error;
    };
    auto result = std::make_shared<Result>();
    DecodeFitted(path, ShownSide(), [result](std::shared_ptr<engine::Texture> texture, const std::string& error) {
        *result = {true, std::move(texture), error};
    });
    while (!result->ready) co_await engine::NextFrame{};
    logLine("OnSetTexture www.error = " + result->error);
    // A picture that does not decode leaves the view as it was; the dialog still opens.
    if (result->texture && target) target->SetTexture(result->texture);
    done();
}

}  // namespace OndrelSDK
