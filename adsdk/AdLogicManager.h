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
    // Offers the consent dialog when the kill-switch check has completed and asked for it and the
    // player has not answered yet. It opens under the SDK's canvas (above the game) when the SDK
    // has one, else under `canvas`. Also asked by the SDK itself once the check completes, since
    // a call at start-up comes before the check has answered.
    void ShowGDPRDialog(engine::Transform* canvas);
    static constexpr const char* GDPR_TEMPLATE_NAME = "UIGDPRConfirmDialog";

private:
    engine::Ref<engine::GameObject> canvasGo_;
    engine::Ref<engine::Component> gdprDialog_;  // the consent dialog while it is open
};

}  // namespace OndrelSDK
