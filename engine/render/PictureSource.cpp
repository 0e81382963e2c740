/*
 * Hands picture requests to a replaceable reader, or to the asset folders when none is set. The
 * outcome is reported through the status in the result, with error text when a file was found but
 * could not be read.
 */
#include "engine/render/PictureSource.h"

#include <fstream>
#include <iterator>

#include "engine/core/StaticResets.h"
#include "engine/io/Assets.h"

namespace engine {

namespace {

// Holds the one reader shared by Read and Set. The first call registers a reset that empties it,
// and the flag keeps that registration from being repeated.
PictureSource::Reader& Current() {
    static PictureSource::Reader reader;
    static bool resetAdded = false;
    if (!resetAdded) {
        resetAdded = true;
        StaticResets::Add([] { reader = nullptr; });
    }
    return reader;
}

}  // namespace

PictureRead PictureSource::Read(const std::string& path) {
    const Reader& reader = Current();
    return reader ? reader(path) : ReadAssets(path);
}

void PictureSource::Set(Reader reader) { Current() = std::move(reader); }

PictureRead PictureSource::ReadAssets(const std::string& path) {
    PictureRead out;
    const std::string file = Assets::ResolvePath(path, Assets::ImageExtensions());
    // The status is still Missing here, its initial value.
    if (file.empty()) return out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.status = PictureRead::Status::Failed;
        out.error = "cannot open " + file;
        return out;
    }
    out.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        // Bytes read before the error are dropped, so a failed result never carries part of a
        // picture.
        out.bytes.clear();
        out.status = PictureRead::Status::Failed;
        out.error = "cannot read " + file;
        return out;
    }
    out.status = PictureRead::Status::Ready;
    return out;
}

}  // namespace engine
