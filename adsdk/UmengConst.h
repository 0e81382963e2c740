/*
 * Holds the event ids as compile-time strings, once by name and once as a list to loop over.
 */
#pragma once
// The advertising event ids, the SDK's own copy: same names and ids as the game's list, so both sides
// report the same events under the same ids.
#include <array>

namespace OndrelSDK {

// Compare these ids by their text: they are plain char pointers, and == would compare addresses.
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
};

}  // namespace OndrelSDK
