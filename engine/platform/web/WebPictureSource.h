#pragma once
// The page's reader of pictures for PictureSource: asset files are fetched asynchronously, and
// NotYet is the answer until they are in.
#include <string>

#include "engine/io/Assets.h"
#include "engine/render/PictureSource.h"

namespace engine {

PictureRead ReadFetchedPicture(const std::string& path);
// Assets::FetchState in the page: NotYet until the file's bytes are in (the first ask starts the
// fetch, or waits for the moment the page fetches it by itself).
Assets::Fetch FetchedAssetState(const std::string& file);

}  // namespace engine
