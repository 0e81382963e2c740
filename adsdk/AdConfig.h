#pragma once
// The parsed remote ad configuration: enabled networks in order, the three ad-kind switches,
// pacing numbers, and accessors that turn any remote option string into name/value pairs.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "adsdk/RemoteConfigProvider.h"

namespace OndrelSDK {

// Pairs of an option string "a=1;b=2", in input order, duplicates kept.
using OptionList = std::vector<std::pair<std::string, std::string>>;

class AdConfig {
public:
    static inline const std::string AD_CONFIG_INITED = "ad_config_inited";
    static inline bool hasAdmobBidding = false;

    std::vector<std::string> providers;
    std::unique_ptr<RemoteConfigProvider> remoteConfig;

    bool showBanner() const { return showBanner_; }
    bool showInterstitial() const { return showInterstitial_; }
    bool showRewardedVideo() const { return showRewardedVideo_; }
    int32_t showInterval() const { return showInterval_; }
    int32_t showVideoTimes() const { return showVideoTimes_; }
    int32_t menuVideoInterval() const { return menuVideoInterval_; }
    int32_t resumeVideo() const { return resumeVideo_; }
    int32_t delay() const { return delay_; }
    bool isInit() const { return isInit_; }

    // The option-string parser: items split at ";", each at "="; only two-part items count.
    static OptionList ParserParams(const std::string& text);

    // One read of the remote configuration; broadcasts "ad_config_inited" every time.
    void Init();
    void SetDefaultValue();
    void ParseProvider();
    void ParseAdOpts();

    std::string GetValue(const std::string& key) const;
    OptionList GetOpts(const std::string& key) const { return ParserParams(GetValue(key)); }
    OptionList GetAdConfiguration(const std::string& key) const { return GetOpts(key); }
    OptionList GetBannerOpts() const { return GetOpts(hasAdmobBidding ? "banner_opts_abid" : "banner_opts"); }
    OptionList GetInterstitialOpts() const { return GetOpts(hasAdmobBidding ? "full_opts_abid" : "full_opts"); }
    OptionList GetVideoOpts() const { return GetOpts(hasAdmobBidding ? "video_opts_abid" : "video_opts"); }
    OptionList GetBiddingOpts() const { return GetOpts("bidding_opts"); }
    OptionList GetAdBuildOpts() const { return GetOpts("ad_build"); }
    OptionList GetOwnOpts() const { return GetOpts("own_opts"); }
    OptionList GetFBShareOpts() const { return GetOpts("fb_share"); }
    OptionList GetNotification() const { return GetOpts("notification"); }
    OptionList GetAppOpts() const { return GetOpts("app_opts"); }
    OptionList GetGameOpts() const { return GetOpts("in_game_opts"); }
    OptionList GetIpFilterOpts() const { return GetOpts("ip_filter"); }
    OptionList GetPlacementOpts() const { return GetOpts("own_n_opts"); }

private:
    bool showBanner_ = false;
    bool showInterstitial_ = false;
    bool showRewardedVideo_ = false;
    int32_t showInterval_ = 0;
    int32_t showVideoTimes_ = 0;
    int32_t menuVideoInterval_ = 0;
    int32_t resumeVideo_ = 0;
    int32_t delay_ = 0;
    bool isInit_ = false;
};

}  // namespace OndrelSDK
