#pragma once
// One picture of a promoted app: its file, where it comes from (its cached file once
// downloaded), its weight and whether it is ready to show.
#include <cstdint>
#include <string>

namespace OndrelSDK {

struct SelfAdUnitAsset {
    std::string assetName;
    std::string assetUrl;
    int32_t priority = 1;
    bool isLoaded = false;
};

}  // namespace OndrelSDK
