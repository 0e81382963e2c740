#pragma once
// The full-screen promotion shown when the "own" network is drawn for an interstitial: one
// picture of a promoted app, a small tag, a close button. Tapping the picture opens the app's
// store page. It ends by telling the "own" network and is destroyed; the next show makes a new
// one from the template "UIAdsWindow".
#include <optional>
#include <string>

#include "adsdk/SelfAdUnit.h"
#include "adsdk/UIDialog.h"

namespace engine {
class Button;
class Graphic;
class RawImage;
}  // namespace engine

namespace OndrelSDK {

class SelfAdInterstitial : public UIDialog {
public:
    static inline const std::string selfAdIconClick = "selfAdIconClick";
    static constexpr const char* TEMPLATE_NAME = "UIAdsWindow";

    engine::Ref<engine::RawImage> uiAdImage;  // tapping it opens the store page
    engine::Ref<engine::Graphic> uiAdTag;
    engine::Ref<engine::Button> uiCloseBtn;
    std::optional<SelfAdUnit> adUnit;

    static SelfAdInterstitial* Create(engine::Transform* parent) {
        return UIDialog::Create<SelfAdInterstitial>(parent, TEMPLATE_NAME);
    }

    void SetAd(const SelfAdUnit& unit);
    // Hides the picture, tag and close button, loads the picture, then opens.
    void ShowAdInterstitial();
    void OnAdClick();
    // The close button and the back key.
    void OnCloseClick();

protected:
    void AfterClose() override;
    void OnBackKey() override { OnCloseClick(); }

private:
    void Wire();
    bool wired_ = false;
    bool closing_ = false;
};

}  // namespace OndrelSDK
