#include "app/demos/PromoDemo.h"

#include "adsdk/AdSdk.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace polypuzzle::demos {
namespace {

class PromoDemo : public engine::Component {
public:
    bool quit = false;

protected:
    // The game's ad start-up has started the SDK on its canvas already.
    void Update() override {
        if (asked_) return;
        OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
        bool ownReady = false;
        for (auto& ad : sdk->adList) ownReady = ownReady || (ad->ToString() == "own" && ad->IsInterstitalLoaded());
        if (!ownReady) return;
        asked_ = true;
        engine::Log::Info(std::string("mosalo: promotion demo asks for ") + (quit ? "the quit dialog" : "an interstitial"));
        if (quit) sdk->ShowQuit();
        else sdk->ShowInterstitial();
    }

private:
    bool asked_ = false;
};

}  // namespace

void StartPromoDemo(bool quit) { engine::GameObject::Create("PromoDemo")->AddComponent<PromoDemo>()->quit = quit; }

}  // namespace polypuzzle::demos
