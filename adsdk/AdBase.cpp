/*
 * Common start-up of an ad network adapter: it takes its weights and ids from the remote
 * configuration and then requests the ad kinds it may serve. Init stores the callback and
 * configuration, calls GetPriority, reads the ids and ends in OnInit, which an adapter may
 * override. The name from ToString is the key to everything read here, with _b for banner, _f for
 * interstitial and _v for video. Results travel back through SafeCallback to the function given to
 * Init.
 */
#include "adsdk/AdBase.h"

#include "adsdk/AdConfig.h"
#include "adsdk/OndrelUtils.h"
#include "engine/core/Log.h"

namespace OndrelSDK {
namespace {
// The last pair with this name decides; an unparsable value reads as 0.
void ReadWeight(const OptionList& opts, const std::string& name, int32_t& out) {
    // Without a matching pair the old weight stays, which is 0 on a fresh adapter.
    for (auto& [key, value] : opts)
        if (key == name) out = OndrelUtils::ParserInt(value, 0);
}
}  // namespace

void AdBase::Init(engine::GameObject* parent, AdConfig* config, bool consent, EventCallback callback) {
    gdprAgreeState = consent;
    eventCallback = std::move(callback);
    goParent = parent;
    adConf = config;
    bannerFailedTimes = interstitialFailedTimes = rewardVideoFailedTimes = 0;
    bannerLoaded = interstitialLoaded = false;
    // Without a configuration the adapter keeps its callback and parent but reads no ids, and
    // OnInit is not called.
    if (!config) return;
    // Has to come before OnInit, which compares these weights with 0.
    GetPriority(config);
    const std::string name = ToString();
    // For the name "u3d" this reads the group "u3d_ids" with the keys "u3d_b", "u3d_f", "u3d_v"
    // and "app_key". An empty value is skipped, so it does not wipe an id already set.
    for (auto& [key, value] : config->GetAdConfiguration(name + "_ids")) {
        if (value.empty()) continue;
        if (key == name + "_b") idBanner = value;
        else if (key == name + "_f") idInterstitail = value;
        else if (key == name + "_v") idVideo = value;
        else if (key == "app_key") appKey = value;
    }
    OndrelUtils::Log("AdSdk Init " + name + ", conf.showBanner: " + engine::BoolText(config->showBanner()) +
                     ", conf.showInterstitial: " + engine::BoolText(config->showInterstitial()) +
                     ", conf.showRewardedVideo: " + engine::BoolText(config->showRewardedVideo()));
    OnInit();
}

void AdBase::OnInit() {
    OndrelUtils::Log("AdSdk Init " + ToString() + ", appKey: " + appKey + ", idInterstitail: " + idInterstitail +
                     ", priorityInterstitial = " + std::to_string(priorityInterstitial) + ", idVideo: " + idVideo +
                     ", idBanner: " + idBanner + ", priorityVideo = " + std::to_string(priorityVideo));
    if (!adConf) return;
    // A network with weight 0 for a kind never loads that kind.
    if (adConf->showBanner() && priorityBanner > 0) {
        // Each request event is reported before the request itself, so the listener gets them in
        // order even if an adapter answers inside the call.
        SafeCallback(AdEvent::banner_request);
        RequestBanner();
    }
    if (adConf->showInterstitial() && priorityInterstitial > 0) {
        SafeCallback(AdEvent::interstitial_request);
        RequestInterstitial();
    }
    if (adConf->showRewardedVideo() && priorityVideo > 0) {
        SafeCallback(AdEvent::rewardvideo_request);
        RequestVideo();
    }
}

void AdBase::SafeCallback(AdEvent event) {
    // An empty callback is skipped, because calling an empty std::function throws.
    if (eventCallback) eventCallback(this, event);
}

void AdBase::GetPriority(AdConfig* config) {
    const std::string name = ToString();
    // Each kind has its own option list, so "u3d_v" counts only among the video options. If it is
    // missing there, a fresh adapter keeps weight 0 and OnInit requests no video.
    ReadWeight(config->GetBannerOpts(), name + "_b", priorityBanner);
    ReadWeight(config->GetInterstitialOpts(), name + "_f", priorityInterstitial);
    ReadWeight(config->GetVideoOpts(), name + "_v", priorityVideo);
    OndrelUtils::Log("AdSdk GetPriority " + name + " priorityBanner = " + std::to_string(priorityBanner) +
                     ", priorityInterstitial = " + std::to_string(priorityInterstitial) +
                     ", priorityVideo = " + std::to_string(priorityVideo));
}

const char* AdBase::EventName(AdEvent event) {
    // There is no default case, so a compiler can warn when a new event lacks a name; a value
    // outside the enum falls through to "unknown".
    switch (event) {
        case AdEvent::banner_loaded: return "banner_loaded";
        case AdEvent::banner_failed: return "banner_failed";
        case AdEvent::interstitial_loaded: return "interstitial_loaded";
        case AdEvent::interstitial_failed: return "interstitial_failed";
        case AdEvent::interstitial_opened: return "interstitial_opened";
        case AdEvent::interstitial_closed: return "interstitial_closed";
        case AdEvent::rewardvideo_loaded: return "rewardvideo_loaded";
        case AdEvent::rewardvideo_failed: return "rewardvideo_failed";
        case AdEvent::rewardvideo_opened: return "rewardvideo_opened";
        case AdEvent::rewardvideo_finished: return "rewardvideo_finished";
        case AdEvent::rewardvideo_closed: return "rewardvideo_closed";
        case AdEvent::interstitial_request: return "interstitial_request";
        case AdEvent::rewardvideo_request: return "rewardvideo_request";
        case AdEvent::banner_request: return "banner_request";
        case AdEvent::ad_will_open: return "ad_will_open";
        case AdEvent::ad_closed: return "ad_closed";
    }
    return "unknown";
}

}  // namespace OndrelSDK
