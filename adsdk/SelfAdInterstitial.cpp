/*
 * Carries one full-screen promotion from loading its picture to destroying its object. SetAd has
 * to come before ShowAdInterstitial, which without a unit only hides the views. The dialog opens
 * in the callback of the picture load, and the close button and back key share one path that ends
 * in AfterClose.
 */
#include "adsdk/SelfAdInterstitial.h"

#include "adsdk/OndrelUtils.h"
#include "adsdk/PubSub.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdPicture.h"
#include "adsdk/SelfAdWrapper.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace OndrelSDK {

namespace {
void SetShown(engine::Component* c, bool on) {
    if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

void SelfAdInterstitial::Wire() {
    // Both SetAd and ShowAdInterstitial come through here; registering the listeners twice would
    // handle each tap twice.
    if (wired_) return;
    wired_ = true;
    if (uiCloseBtn) uiCloseBtn->onClick.AddListener([this] { OnCloseClick(); });
    if (uiAdImage)
        if (auto* button = uiAdImage->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnAdClick(); });
}

void SelfAdInterstitial::SetAd(const SelfAdUnit& unit) {
    Wire();
    adUnit = unit;
    engine::Log::Info("SetAd adUnit = " + unit.assetName);
}

void SelfAdInterstitial::ShowAdInterstitial() {
    Wire();
    SetShown(uiAdImage.Get(), false);
    SetShown(uiAdTag.Get(), false);
    SetShown(uiCloseBtn.Get(), false);
    if (!adUnit) return;
    // The dialog's object stays inactive until it opens, so the picture loads on the SDK's object.
    engine::Ref<SelfAdInterstitial> self(this);
    SelfAd* host = SelfAd::Instance();
    if (!host) return;  // shutting down
    host->StartRoutine(SelfAdPicture::Load(
        adUnit->texture, uiAdImage.Get(), [](const std::string& line) { engine::Log::Info(line); },
        [self] {
            // The dialog may be gone by the time the picture is loaded, and the reference then
            // yields null.
            SelfAdInterstitial* d = self.Get();
            if (!d) return;
            SetShown(d->uiAdImage.Get(), true);
            SetShown(d->uiAdTag.Get(), true);
            SetShown(d->uiCloseBtn.Get(), true);
            d->Show();
        }));
}

void SelfAdInterstitial::OnAdClick() {
    if (!adUnit) return;
    OndrelUtils::Log("Adsdk adUnitUrl" + adUnit->url);
    // Sent before the link is checked, so listeners hear of the tap even when the store link is
    // refused.
    PubSub::Broadcast(selfAdIconClick, *adUnit);
    OndrelUtils::Log("adUnit not is null");
    SelfAd::OpenStoreLink(adUnit->url);
}

void SelfAdInterstitial::OnCloseClick() {
    // A second tap before the object is gone must not report a second close.
    if (closing_ || state == ReadyState::WILL_CLOSE) return;
    closing_ = true;
    Close();
}

void SelfAdInterstitial::AfterClose() {
    // Sent while the dialog's object has not yet been handed to Destroy.
    PubSub::Broadcast(SelfAdWrapper::SELFAD_CLOSED);
    engine::Destroy(gameObject());
}

}  // namespace OndrelSDK
