#pragma once
// What the SDK hands out when it announces a network ("MESSAGE_ADSDK_INIT"): the game's
// initialiser builds that network's adapter from it and gives the adapter back to AdSdk.
#include <string>

#include "adsdk/AdBase.h"

namespace OndrelSDK {

struct AdInitObject {
    std::string adName;
    engine::GameObject* canvasGo = nullptr;
    AdConfig* adConfig = nullptr;
    bool gdprConsent = true;
    AdBase::EventCallback OnAdEvent;  // bound to AdSdk::OnAdEvent
};

}  // namespace OndrelSDK
