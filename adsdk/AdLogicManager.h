#pragma once
// The game's way into the SDK at start-up: local settings, the kill-switch check, then the ads.
#include "adsdk/Singleton.h"
#include "engine/core/Transform.h"

namespace OndrelSDK {

class AdLogicManager : public Singleton<AdLogicManager> {
public:
    // Starts the SDK under this canvas. Throws when the local SDK settings resource is missing
    // or unreadable.
    void InitAds(engine::Transform* canvas);
    // Offers the consent dialog when the kill-switch reply asked for it.
    void ShowGDPRDialog(engine::Transform* canvas);

private:
    engine::Ref<engine::GameObject> canvasGo_;
};

}  // namespace OndrelSDK
