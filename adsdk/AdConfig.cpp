/*
 * Turns raw remote option strings into typed ad settings. Init clears the plain fields, creates
 * and reads the remote source, settles the bidding flag, then parses the network list and the ad
 * options, and finally broadcasts itself. Callers poll isInit, which turns true once a network
 * list has been read. All option strings go through ParserParams.
 */
#include "adsdk/AdConfig.h"

#include "adsdk/OndrelUtils.h"
#include "adsdk/PlatformRemoteConfig.h"
#include "adsdk/PubSub.h"
#include "engine/core/StaticResets.h"

namespace OndrelSDK {

// Tests start each case from a run that has read nothing yet.
static const bool kResetsRegistered = [] {
    // Both values are static, so they outlive any AdConfig object and need an explicit reset.
    engine::StaticResets::Add([] {
        AdConfig::hasAdmobBidding = false;
        PlatformRemoteConfig::ResetForTests();
    });
    return true;
}();

namespace {
// Empty pieces are kept: "a;" gives "a" and "", and an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

OptionList AdConfig::ParserParams(const std::string& text) {
    OptionList result;
    if (text.empty()) return result;
    for (const std::string& item : Split(text, ';')) {
        std::vector<std::string> parts = Split(item, '=');
        // "a=1;;b=;c=1=2" gives (a, 1) and (b, ""): the empty item has one part and "c=1=2" has
        // three, so both are dropped. A value can therefore contain neither "=" nor ";".
        if (parts.size() != 2) continue;
        OndrelUtils::Log("ParserParams key " + parts[0] + ", val = " + parts[1]);
        result.emplace_back(parts[0], parts[1]);
    }
    return result;
}

void AdConfig::SetDefaultValue() {
    showBanner_ = showInterstitial_ = showRewardedVideo_ = false;
    showInterval_ = showVideoTimes_ = menuVideoInterval_ = resumeVideo_ = delay_ = 0;
    isInit_ = false;
}

void AdConfig::Init() {
    SetDefaultValue();
    remoteConfig = std::make_unique<PlatformRemoteConfig>();
    remoteConfig->Init();
    // Must come before ParseProvider, which picks its key by this flag. Without an "admob" entry
    // the static flag keeps its earlier value.
    for (auto& [name, value] : GetBiddingOpts())
        if (name == "admob") hasAdmobBidding = value == "1";
    ParseProvider();
    ParseAdOpts();
    PubSub::Broadcast(AD_CONFIG_INITED, this);
}

void AdConfig::ParseProvider() {
    std::string text = GetValue(hasAdmobBidding ? "ad_provider_abid" : "ad_provider");
    if (text.empty()) return;
    for (auto& [name, value] : ParserParams(text))
        if (value == "1") providers.push_back(name);
    // Reached for any non-empty text, so "x=0" counts as initialised with no network enabled.
    isInit_ = true;
}

void AdConfig::ParseAdOpts() {
    std::string adOpts = GetValue("ad_opts");
    if (!adOpts.empty()) {
        for (auto& [name, value] : ParserParams(adOpts)) {
            if (name == "banner_on") showBanner_ = value == "1";
            else if (name == "full_on") showInterstitial_ = value == "1";
            else if (name == "rewardedvideo_on") showRewardedVideo_ = value == "1";
        }
    }
    std::string extra = GetValue("full_opts_extra");
    if (!extra.empty()) {
        for (auto& [name, value] : ParserParams(extra)) {
            // A name missing from the string keeps the 0 from SetDefaultValue; without "times" the
            // interval stays 0, which AdSdk::CanShowInterstitial turns down.
            if (name == "times") showInterval_ = OndrelUtils::ParserInt(value, 3);
            else if (name == "video_cap") showVideoTimes_ = OndrelUtils::ParserInt(value, 100);
            else if (name == "video_menu") menuVideoInterval_ = OndrelUtils::ParserInt(value, 10);
            else if (name == "delay") delay_ = OndrelUtils::ParserInt(value, 0);
            else if (name == "rewardedvideo") resumeVideo_ = OndrelUtils::ParserInt(value, 0);
        }
    }
}

std::string AdConfig::GetValue(const std::string& key) const {
    // Before Init there is no source, so every key reads as empty.
    return remoteConfig ? remoteConfig->GetValue(key) : std::string();
}

}  // namespace OndrelSDK
