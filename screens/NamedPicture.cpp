/*
 * Looks a picture up by name in two places and reports the outcome through a callback. Load first
 * passes the name through IsPlainName, because the name becomes part of a path, then reads the
 * data folder's file across frames or loads the shipped texture in one step. A refused name, an
 * absent file and a failed decode all run on to the same last line, so the callback gets an empty
 * pointer then.
 */
#include "screens/NamedPicture.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"
#include "engine/render/Texture.h"

namespace NamedPicture {

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Reading bytes as unsigned keeps UTF-8 names valid: a signed byte above 0x7f would be
    // negative and fail the 0x20 test.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return true;
}

engine::Routine Load(std::string name, std::function<void(std::shared_ptr<engine::Texture>)> done) {
    std::shared_ptr<engine::Texture> result;
    if (!IsPlainName(name)) {
        engine::Log::Warning("mosalo: picture name refused: " + name);
    } else {
        const std::string local = engine::Paths::persistentDataPath() + "/" + name + ".png";
        // An existing local file settles the choice: when it cannot be read or decoded, the
        // shipped texture is not tried.
        if (engine::Files::Exists(local)) {
            auto request = engine::WebRequest::Get("file:///" + local);
            while (!request->isDone()) co_await engine::NextFrame{};
            if (request->error().empty()) {
                try {
                    result = engine::Texture::FromPngBytes(request->bytes());
                } catch (const std::exception& e) {
                    engine::Log::Warning("mosalo: picture " + local + " does not decode: " + e.what());
                }
            }
        } else {
            const std::string shipped =
                engine::Assets::ResolvePath("Textures/" + name, engine::Assets::ImageExtensions());
            if (!shipped.empty()) {
                try {
                    result = engine::Texture::LoadFile(shipped);
                } catch (const std::exception& e) {
                    engine::Log::Warning("mosalo: picture " + shipped + " does not decode: " + e.what());
                }
            }
        }
    }
    if (done) done(std::move(result));
}

}  // namespace NamedPicture
