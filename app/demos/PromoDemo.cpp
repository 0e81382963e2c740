/*
 * Polls the ad SDK frame by frame until the kind of ad named by the mode is loaded, then asks for
 * it a single time.
 */
#include "app/demos/PromoDemo.h"

#include "adsdk/AdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace polypuzzle::demos {
namespace {

class PromoDemo : public engine::Component {
public:
    std::string mode;

protected:
    // The game's ad start-up has started the SDK on its canvas already.
    void Update() override {
        if (asked_) return;
        OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
        // ToString() tells the interstitials apart: "own" is the promotion, which promo and
        // promo-quit both wait for, and other names count as a network.
        bool ownReady = false, networkReady = false;
        for (auto& ad : sdk->adList) {
            if (!ad->IsInterstitalLoaded()) continue;
            (ad->ToString() == "own" ? ownReady : networkReady) = true;
        }
        const bool ready = mode == "ad-video" ? sdk->IsVideoReady() : mode == "ad-interstitial" ? networkReady : ownReady;
        if (!ready) return;
        // Set before the request, so later frames return early and the ad is not asked for twice.
        asked_ = true;
        engine::Log::Info("mosalo: ad demo " + mode + " asks the SDK");
        if (mode == "promo-quit") sdk->ShowQuit();
        else if (mode == "ad-video") sdk->ShowRewardedVideo(nullptr);
        else sdk->ShowInterstitial();
    }

private:
    bool asked_ = false;
};

}  // namespace

bool IsAdDemo(const std::string& name) {
    return name == "promo" || name == "promo-quit" || name == "ad-interstitial" || name == "ad-video";
}

void StartPromoDemo(const std::string& name) {
    engine::GameObject::Create("PromoDemo")->AddComponent<PromoDemo>()->mode = name;
}

}  // namespace polypuzzle::demos
