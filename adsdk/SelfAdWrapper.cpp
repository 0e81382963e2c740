/*
 * Fits the promotions held by SelfAd into the ad network interface. Init passes three addresses to
 * SelfAd and subscribes to the close message; ShowInterstitial draws a unit, puts it into a dialog
 * made on first use, and reports the opening. The end of a shown ad is reported later, when
 * SELFAD_CLOSED arrives.
 */
#include "adsdk/SelfAdWrapper.h"

#include "adsdk/AdConfig.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdInterstitial.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace OndrelSDK {

SelfAdWrapper::~SelfAdWrapper() {
    // The listener captures this object, so it must be gone from PubSub before the object is.
    if (listening_) PubSub::RemoveListener(SELFAD_CLOSED, onClosed_);
}

void SelfAdWrapper::Init(engine::GameObject* parent, AdConfig* config, bool consent, EventCallback callback) {
    selfAd = SelfAd::Instance();
    // Init can run again without adding a second listener, which would report each close twice.
    if (!listening_) {
        onClosed_ = Action<>([this] { OnSelfAdClosed(); });
        PubSub::AddListener(SELFAD_CLOSED, onClosed_);
        listening_ = true;
    }
    std::string conf, icon, pic;
    if (config) {
        AdBase::Init(parent, config, consent, std::move(callback));
        // Options with other keys are passed over, and a key that is absent leaves its address
        // empty, as does a null config.
        for (auto& [key, value] : config->GetOwnOpts()) {
            if (key == "conf") conf = value;
            else if (key == "icon_url") icon = value;
            else if (key == "pic_url") pic = value;
        }
    } else {
        gdprAgreeState = consent;
        eventCallback = std::move(callback);
    }
    canvasGo = parent;
    OndrelUtils::Log("AdSdk selfad wrapper Init confUrl: " + conf);
    OndrelUtils::Log("AdSdk selfad wrapper Init iconUrl: " + icon);
    OndrelUtils::Log("AdSdk selfad wrapper Init picUrl: " + pic);
    if (selfAd) selfAd->Init(conf, icon, pic);
}

void SelfAdWrapper::ChangeParent(engine::GameObject* parent) {
    AdBase::ChangeParent(parent);
    // ShowInterstitial reads canvasGo only when it makes the dialog, so a later change affects the
    // next dialog made.
    canvasGo = parent;
}

void SelfAdWrapper::OnSelfAdClosed() { SafeCallback(AdEvent::ad_closed); }

bool SelfAdWrapper::IsInterstitalLoaded() {
    // Loaded means it can show now: a promotion to draw and the game's template to show it in.
    SelfAd* ad = SelfAd::Instance();
    // A dialog that already exists needs no template lookup.
    bool canShow = uiInterstitial || engine::Templates::Has(std::string("Prefabs/") + SelfAdInterstitial::TEMPLATE_NAME);
    return canShow && ad && ad->IsShowAd() && ad->CanDrawUnit();
}

void SelfAdWrapper::ShowInterstitial() {
    engine::Log::Info("SelfAdWrapper ShowInterstitial");
    SelfAd* ad = SelfAd::Instance();
    ShowInterstitial(ad ? ad->GetAvaiableAd("interstitial") : std::nullopt);
}

void SelfAdWrapper::ShowInterstitial(const std::optional<SelfAdUnit>& unit) {
    if (!unit) {
        OndrelUtils::Log("SelfAdWrapper nothing to promote now, the interstitial ends at once");
        SafeCallback(AdEvent::ad_closed);
        return;
    }
    engine::GameObject* parent = canvasGo.Get();
    if (!uiInterstitial) uiInterstitial = SelfAdInterstitial::Create(parent ? parent->transform() : nullptr);
    // The unit is set before the dialog shows, and ad_will_open goes out before the show call, so
    // listeners hear of the opening before any close.
    uiInterstitial->SetAd(*unit);
    SafeCallback(AdEvent::ad_will_open);
    uiInterstitial->ShowAdInterstitial();
}

}  // namespace OndrelSDK
