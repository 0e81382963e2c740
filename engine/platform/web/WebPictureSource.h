#pragma once
// The page's reader of pictures for PictureSource: asset files are fetched asynchronously, and
// NotYet is the answer until they are in.
#include <string>

#include "engine/render/PictureSource.h"

namespace engine {

PictureRead ReadFetchedPicture(const std::string& path);

}  // namespace engine
