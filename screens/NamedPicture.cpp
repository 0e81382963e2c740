/*
 * Finds a picture by its bare name and delivers it as a texture, spreading the wait over frames.
 * The name is checked before it becomes part of a path, then a written PNG is preferred to the
 * shipped one, and both ways end in the same callback.
 */
#include "screens/NamedPicture.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/WebRequest.h"
#include "engine/render/PictureSource.h"
#include "engine/render/Texture.h"

namespace NamedPicture {

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Bytes are compared unsigned: as a signed char the UTF-8 byte 0xC3 would be -61, fall below
    // 0x20 and get an accented name refused.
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
        // Existence alone decides the source: a local file that cannot be fetched or decoded
        // yields an empty result, not the shipped picture.
        if (engine::Files::Exists(local)) {
            auto request = engine::WebRequest::Get(engine::WebRequest::FileUrl(local));
            while (!request->isDone()) co_await engine::NextFrame{};
            if (request->error().empty()) {
                try {
                    result = engine::Texture::FromPngBytes(request->bytes());
                } catch (const std::exception& e) {
                    engine::Log::Warning("mosalo: picture " + local + " does not decode: " + e.what());
                }
            }
        } else {
            // Through the picture reader, like the lists' pictures: the browser's fetches the file
            // while the frames go on, and the banner or group shows its picture once it has come.
            const std::string shipped = "Textures/" + name;
            engine::PictureRead read = engine::PictureSource::Read(shipped);
            // Each further Read asks for the same path again, one frame later, until the status
            // settles.
            while (read.status == engine::PictureRead::Status::NotYet) {
                co_await engine::NextFrame{};
                read = engine::PictureSource::Read(shipped);
            }
            if (read.status == engine::PictureRead::Status::Ready) {
                try {
                    result = engine::Texture::FromPngBytes(read.bytes);
                } catch (const std::exception& e) {
                    engine::Log::Warning("mosalo: picture " + shipped + " does not decode: " + e.what());
                }
            } else if (read.status == engine::PictureRead::Status::Failed) {
                engine::Log::Warning("mosalo: picture " + shipped + " cannot be read: " + read.error);
            }
        }
    }
    // Refused, unreadable and undecodable pictures arrive here too, with an empty pointer, so the
    // caller is not left waiting.
    if (done) done(std::move(result));
}

}  // namespace NamedPicture
