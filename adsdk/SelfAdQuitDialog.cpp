/*
 * Shows a promoted app in a dialog whose exit button closes it and then calls SentToBack on the
 * SDK, while the close and more buttons only close it. SetAd has to come first, since
 * ShowQuitDialog opens nothing without a unit.
 */
#include "adsdk/SelfAdQuitDialog.h"

#include "adsdk/AdSdk.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdPicture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

namespace OndrelSDK {

void SelfAdQuitDialog::Wire() {
    // Keeps a second call from adding the listeners again, which would run SentToBack twice for
    // one tap.
    if (wired_) return;
    wired_ = true;
    if (uiCloseBtn) uiCloseBtn->onClick.AddListener([this] { onCancelBtn(); });
    if (uiMoreBtn) uiMoreBtn->onClick.AddListener([this] { onCancelBtn(); });
    if (uiExitBtn) uiExitBtn->onClick.AddListener([this] { OnExitBtn(); });
    if (uiAdImage)
        if (auto* button = uiAdImage->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener([this] { OnAdClick(); });
}

void SelfAdQuitDialog::SetAd(const SelfAdUnit& unit) {
    Wire();
    adUnit = unit;
    engine::Log::Info("SetAd adUnit = " + unit.assetName);
}

void SelfAdQuitDialog::ShowQuitDialog() {
    Wire();
    // The content stays hidden until the load has finished, so no empty picture shows.
    if (uiChild) uiChild->SetActive(false);
    if (!adUnit) return;
    engine::Ref<SelfAdQuitDialog> self(this);
    SelfAd* host = SelfAd::Instance();
    if (!host) return;  // shutting down
    // Runs on the SelfAd object, so the load does not depend on this dialog being active.
    host->StartRoutine(SelfAdPicture::Load(
        adUnit->texture, uiAdImage.Get(), [](const std::string& line) { OndrelUtils::Log(line); },
        [self] {
            SelfAdQuitDialog* d = self.Get();
            if (!d) return;
            if (d->uiChild) d->uiChild->SetActive(true);
            d->Show();
        }));
}

void SelfAdQuitDialog::onCancelBtn() { Close(); }

void SelfAdQuitDialog::OnExitBtn() {
    Close();
    if (AdSdk* sdk = AdSdk::Instance()) sdk->SentToBack();
}

void SelfAdQuitDialog::OnAdClick() {
    if (adUnit) SelfAd::OpenStoreLink(adUnit->url);
}

}  // namespace OndrelSDK
