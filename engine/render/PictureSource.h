#pragma once
// Where pictures that are read as they are wanted (the texture pool's) get their bytes. The
// desktop reads the asset folders at once. A source that fetches files as they are asked for (the
// browser build) answers NotYet until the file has come; the caller asks again on a later frame,
// and the source keeps whatever it fetched until then.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct PictureRead {
    enum class Status {
        Ready,   // `bytes` hold the file
        NotYet,  // being fetched: ask again later
        Missing, // there is no such file
        Failed,  // there is one, but it cannot be read (`error` says why)
    };
    Status status = Status::Missing;
    std::vector<uint8_t> bytes;
    std::string error;
};

class PictureSource {
public:
    // `path` is an asset path without extension ("Textures/gray/pic1"), found with the image
    // extensions in the asset folders.
    using Reader = std::function<PictureRead(const std::string& path)>;

    static PictureRead Read(const std::string& path);
    // Replaces the reader; null brings back the asset folders.
    static void Set(Reader reader);
    // The asset folders' reader.
    static PictureRead ReadAssets(const std::string& path);
};

}  // namespace engine
