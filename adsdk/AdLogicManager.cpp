#include "adsdk/AdLogicManager.h"

#include <exception>
#include <string>

#include "adsdk/AdSdk.h"
#include "adsdk/DataGDPRConfirm.h"
#include "adsdk/Config.h"
#include "adsdk/UIGDPRConfirmDialog.h"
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
        if (!manager) return;
        engine::GameObject* canvasObject = manager->canvasGo_.Get();
        // A consent dialog that cannot be made must not keep the networks from starting.
        try {
            manager->ShowGDPRDialog(canvasObject ? canvasObject->transform() : nullptr);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("AdLogicManager consent dialog not shown: ") + e.what());
        }
        WatchDog* dog = WatchDog::Instance();
        if (!dog || dog->isDog()) return;  // bad state: no network starts this run
        if (AdSdk* sdk = AdSdk::Instance()) sdk->InitAds(manager->canvasGo_.Get());
    });
}

void AdLogicManager::ShowGDPRDialog(engine::Transform* canvas) {
    if (!DataGDPRConfirm::IsConsentRequired() || !DataGDPRConfirm::Instance()->GetGDPRFirstShow()) return;
    if (gdprDialog_) return;  // already open
    AdSdk* sdk = AdSdk::Instance();
    engine::GameObject* sdkCanvas = sdk ? sdk->canvasGo.Get() : nullptr;
    engine::Transform* parent = sdkCanvas ? sdkCanvas->transform() : canvas;
    auto* dialog = UIDialog::Create<UIGDPRConfirmDialog>(parent, GDPR_TEMPLATE_NAME);
    gdprDialog_ = dialog;
    dialog->Show();
}

}  // namespace OndrelSDK
