#pragma once
// The "own" ad network: interstitials that promote the maker's other apps. The SDK starts it
// itself when the remote configuration enables "own"; it has no banners and no videos.
#include <optional>
#include <string>

#include "adsdk/AdBase.h"
#include "adsdk/PubSub.h"
#include "adsdk/SelfAdUnit.h"

namespace OndrelSDK {

class SelfAd;
class SelfAdInterstitial;

class SelfAdWrapper : public AdBase {
public:
    static inline const std::string SELFAD_CLOSED = "SELFAD_CLOSED";

    SelfAd* selfAd = nullptr;
    engine::Ref<engine::GameObject> canvasGo;
    engine::Ref<SelfAdInterstitial> uiInterstitial;

    ~SelfAdWrapper() override;

    std::string ToString() const override { return "own"; }
    void ChangeParent(engine::GameObject* parent) override;
    void Init(engine::GameObject* parent, AdConfig* config, bool consent, EventCallback callback) override;
    void ShowInterstitial() override;
    // Shows the given promotion; without one the close is reported at once, so whoever waits
    // for the interstitial to end does not wait for ever.
    void ShowInterstitial(const std::optional<SelfAdUnit>& unit);
    // Loaded only when a promotion can be drawn for the interstitial slot.
    bool IsInterstitalLoaded() override;
    bool IsBannerLoaded() override { return false; }

private:
    void OnSelfAdClosed();
    Action<> onClosed_;
    bool listening_ = false;
};

}  // namespace OndrelSDK
