#pragma once
// A promotion ready to show: the picture's file name, the store link with its referrer and the
// picture's local file.
#include <string>

namespace OndrelSDK {

struct SelfAdUnit {
    std::string assetName;
    std::string url;
    std::string texture;
};

}  // namespace OndrelSDK
