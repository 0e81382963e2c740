// Pictures of the page's asset folder come over the network (or from the service worker's cache)
// without holding up a frame: the first ask starts the fetch and answers NotYet, and once the
// bytes are in the file reads at once like any other. Files that are not in the asset list (the
// player's own pictures in the data folder) are read straight away.
#include "engine/platform/web/WebPictureSource.h"

#include <emscripten.h>

#include "engine/io/Assets.h"

namespace engine {
namespace {

// 1: the file's bytes are in (or it is not a fetched asset), 0: being fetched, -1: it cannot be
// fetched (pre.js has tried a few times).
EM_JS(int, poly_web_fetch_asset, (const char* file), {
    return Module.polyFetchAsset ? Module.polyFetchAsset(UTF8ToString(file)) : 1;
});

}  // namespace

Assets::Fetch FetchedAssetState(const std::string& file) {
    const int state = poly_web_fetch_asset(file.c_str());
    return state > 0 ? Assets::Fetch::Ready : state == 0 ? Assets::Fetch::NotYet : Assets::Fetch::Failed;
}

PictureRead ReadFetchedPicture(const std::string& path) {
    const std::string file = Assets::ResolvePath(path, Assets::ImageExtensions());
    if (file.empty()) return {};
    const int state = poly_web_fetch_asset(file.c_str());
    if (state == 0) {
        PictureRead out;
        out.status = PictureRead::Status::NotYet;
        return out;
    }
    if (state < 0) {
        PictureRead out;
        out.status = PictureRead::Status::Failed;
        out.error = "cannot fetch " + file;
        return out;
    }
    return PictureSource::ReadAssets(path);
}

}  // namespace engine
