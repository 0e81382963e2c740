#pragma once
// The SDK's small local configuration: where banners sit and which way promotion pictures face.
#include <cstdint>
#include <string>

#include "adsdk/ConfigObject.h"

namespace OndrelSDK {

class Config {
public:
    static inline const std::string VERSION = "1.2.0";
    static inline int32_t BANNER_POSITION = 0;
    static inline int32_t AD_ORIENTATION = 0;

    // Reads the resource "OndrelSDKConfig/config". A missing resource or bad JSON throws.
    static void Init();
    static void UpdateConfig(const ConfigObject& config);
    // The resource's JSON as a ConfigObject (missing members stay 0); throws on bad JSON.
    static ConfigObject Parse(const std::string& json);
};

}  // namespace OndrelSDK
