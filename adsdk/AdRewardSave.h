#pragma once
// One promoted app on the reward board, as stored under "AdRewardSave": its install state, texts,
// store link, icon and the reward for installing it.
#include <cstdint>
#include <string>

#include "engine/io/JsonRecords.h"

namespace OndrelSDK {

struct AdRewardSave {
    static constexpr int32_t APP_STATE_NOT_INTALL = 1;
    static constexpr int32_t APP_STATE_INSTALLED = 2;
    static constexpr int32_t APP_STATE_REWARED = 3;

    std::string appId;
    int32_t state = APP_STATE_NOT_INTALL;
    std::string version = "1.0";
    std::string title;
    std::string desc;
    std::string url;
    std::string icon;
    int32_t reward = 0;
    ENGINE_JSON_RECORD(AdRewardSave, appId, state, version, title, desc, url, icon, reward)
};

}  // namespace OndrelSDK
