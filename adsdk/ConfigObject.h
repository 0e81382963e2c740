#pragma once
// The SDK's local settings resource "OndrelSDKConfig/config".
#include <cstdint>

namespace OndrelSDK {

struct ConfigObject {
    int32_t BannerPosition = 0;  // 1 = banners at the top
    int32_t AdOrientation = 0;   // 1 = landscape promotion pictures
};

}  // namespace OndrelSDK
