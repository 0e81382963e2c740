#pragma once
// One small promotion icon: its file, where it comes from (its cached file once downloaded), its
// weight and the promoted app it stands for ("" for none).
#include <cstdint>
#include <string>

namespace OndrelSDK {

struct SelfAdIconData {
    static inline const std::string AD_ICON_DOWNLOAD_COMPLETED = "AD_ICON_DOWNLOAD_COMPLETED";

    std::string icon;
    std::string iconUrl;
    int32_t priority = 1;
    std::string id;
    bool isLoaded = false;
};

}  // namespace OndrelSDK
