#pragma once
// The advertising event ids: the one list of them. The game's own event list (catalog/UmengConst.h)
// takes its advertising ids from here, so both sides report the same events under the same ids, and
// ForEvent names the id an adapter's event is counted under.
#include <array>

#include "adsdk/AdBase.h"

namespace OndrelSDK {

class UmengConst {
public:
    static constexpr const char* AD_INTERSTITIAL_OPEN = "ad_interstitial_open";
    static constexpr const char* AD_INTERSTITIAL_FAIL = "ad_interstitial_fail";
    static constexpr const char* AD_INTERSTITIAL_LOADED = "ad_interstitial_loaded";
    static constexpr const char* AD_REWARDVIDEO_OPEN = "ad_rewardvideo_open";
    static constexpr const char* AD_REWARDVIDEO_FAIL = "ad_rewardvideo_fail";
    static constexpr const char* AD_REWARDVIDEO_FINISH = "ad_rewardvideo_finish";
    static constexpr const char* AD_REWARDVIDEO_LOADED = "ad_rewardvideo_loaded";
    static constexpr const char* AD_INTERSTITIAL_REQUEST = "ad_interstitial_request";
    static constexpr const char* AD_REWARDVIDEO_REQUEST = "ad_rewardvideo_request";
    // Banners have request, loaded and fail ids but no open id; interstitials add open, reward
    // videos add open and finish.
    static constexpr const char* AD_BANNER_REQUEST = "ad_banner_request";
    static constexpr const char* AD_BANNER_LOADED = "ad_banner_loaded";
    static constexpr const char* AD_BANNER_FAIL = "ad_banner_fail";
    static constexpr const char* AD_NATIVE_SHOW = "ad_native_show";

    // A new id needs its own entry here and a larger size. With 13 slots, a fourteenth entry does
    // not compile, while a size above the number of entries leaves null pointers at the end.
    static constexpr std::array<const char*, 13> ALL = {
        AD_INTERSTITIAL_OPEN,
        AD_INTERSTITIAL_FAIL,
        AD_INTERSTITIAL_LOADED,
        AD_REWARDVIDEO_OPEN,
        AD_REWARDVIDEO_FAIL,
        AD_REWARDVIDEO_FINISH,
        AD_REWARDVIDEO_LOADED,
        AD_INTERSTITIAL_REQUEST,
        AD_REWARDVIDEO_REQUEST,
        AD_BANNER_REQUEST,
        AD_BANNER_LOADED,
        AD_BANNER_FAIL,
        AD_NATIVE_SHOW,
    };

    // The id an adapter's event is counted under; none (nullptr) for the events that are not
    // counted (closes and the SDK's own open and close notices).
    static constexpr const char* ForEvent(AdBase::AdEvent event) {
        using E = AdBase::AdEvent;
        switch (event) {
            case E::banner_loaded: return AD_BANNER_LOADED;
            case E::banner_failed: return AD_BANNER_FAIL;
            case E::banner_request: return AD_BANNER_REQUEST;
            case E::interstitial_loaded: return AD_INTERSTITIAL_LOADED;
            case E::interstitial_failed: return AD_INTERSTITIAL_FAIL;
            case E::interstitial_opened: return AD_INTERSTITIAL_OPEN;
            case E::interstitial_request: return AD_INTERSTITIAL_REQUEST;
            case E::rewardvideo_loaded: return AD_REWARDVIDEO_LOADED;
            case E::rewardvideo_failed: return AD_REWARDVIDEO_FAIL;
            case E::rewardvideo_opened: return AD_REWARDVIDEO_OPEN;
            case E::rewardvideo_finished: return AD_REWARDVIDEO_FINISH;
            case E::rewardvideo_request: return AD_REWARDVIDEO_REQUEST;
            default: return nullptr;
        }
    }
};

}  // namespace OndrelSDK
