#include "adsdk/AdLogicManager.h"

#include "adsdk/AdSdk.h"
#include "adsdk/AdSdkHooks.h"
#include "adsdk/Config.h"
#include "adsdk/WatchDog.h"
#include "engine/core/Log.h"

namespace OndrelSDK {

void AdLogicManager::InitAds(engine::Transform* canvas) {
    engine::Log::Info("AdLogicManager InitAds");
    engine::GameObject* canvasObject = canvas ? canvas->gameObject() : nullptr;
    canvasGo_ = canvasObject;
    if (canvas) {
        // Ad views hang under the canvas for the whole run: keep its root across scene changes.
        engine::Transform* root = canvas;
        while (root->parent()) root = root->parent();
        engine::DontDestroyOnLoad(root->gameObject());
    }
    AdSdk::Instance()->InitWidgets(canvasObject);
    Config::Init();
    engine::Ref<AdLogicManager> self(this);
    WatchDog::Instance()->CheckDog("", [self] {
        AdLogicManager* manager = self.Get();
        WatchDog* dog = WatchDog::Instance();
        if (!manager || !dog || dog->isDog()) return;  // bad state: no network starts this run
        if (AdSdk* sdk = AdSdk::Instance()) sdk->InitAds(manager->canvasGo_.Get());
    });
}

void AdLogicManager::ShowGDPRDialog(engine::Transform* canvas) {
    // The consent dialog decides itself whether the kill-switch reply asked for it.
    auto& hooks = AdSdkHooks::Get();
    if (hooks.showGdprDialog) hooks.showGdprDialog(canvas);
}

}  // namespace OndrelSDK
