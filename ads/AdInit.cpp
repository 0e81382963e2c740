/*
 * Ties the ads to the app's life cycle and to the SDK's messages. Awake subscribes to the SDK and
 * then starts it; from there work arrives by message: a network announcement becomes an adapter
 * kept in adapters_, a configuration read may start the AdMob client again, and an ad event passes
 * the open counter on its way to analytics. Update and the app's resume hand the kept adapters the
 * current time, which drives their retries. OnDestroy takes back the subscriptions made in Awake.
 */
#include "ads/AdInit.h"

#include "adsdk/AdConfig.h"
#include "adsdk/AdLogicManager.h"
#include "adsdk/AdSdk.h"
#include "adsdk/PubSub.h"
#include "adsdk/UmengConst.h"
#include "ads/AdAdmob.h"
#include "ads/AdAdmob2.h"
#include "ads/AdAdmobBid.h"
#include "ads/AdFacebook.h"
#include "ads/AdFacebook2.h"
#include "ads/AdVideoNetwork.h"
#include "ads/InterstitalController.h"
#include "ads/SelfAdPlacement.h"
#include "catalog/NotificationSender.h"
#include "catalog/UmengEvent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"

using engine::Log;
using OndrelSDK::AdBase;
using OndrelSDK::AdSdk;
using OndrelSDK::PubSub;
using AdEvent = OndrelSDK::AdBase::AdEvent;

namespace {
// A canvas that is unset or already gone gives a null root instead of a call through a null
// pointer.
engine::Transform* RootOf(const engine::Ref<engine::Canvas>& canvas) {
    engine::Canvas* c = canvas.Get();
    return c ? c->transform() : nullptr;
}
}  // namespace

// The bidding flag picks one side of AdMob: with it on, "admobbid" gets an adapter while "admob"
// and "admob2" get none, and with it off the reverse holds. The other networks ignore the flag.
std::shared_ptr<AdClientAdapter> AdInit::MakeAdapter(const std::string& name, bool bidding) {
    if (name == "admobbid") return bidding ? std::make_shared<AdAdmobBid>() : nullptr;
    if (name == "admob") return bidding ? nullptr : std::make_shared<AdAdmob>();
    if (name == "fb") return std::make_shared<AdFacebook>();
    if (name == "admob2") return bidding ? nullptr : std::make_shared<AdAdmob2>();
    if (name == "fb2") return std::make_shared<AdFacebook2>();
    if (name == "u3d") return std::make_shared<AdVideoNetwork>();
    return nullptr;  // "own" is the SDK's; other names are no network of this game
}

// The order matters: test mode is settled before the first adapter is made, and the listeners are
// in place before InitAds, so nothing the SDK announces while starting is missed.
void AdInit::Awake() {
    if (engine::Prefs::GetInt("testAd", 0) == 1) {
        forTest = true;
        testDeviceHash = engine::Prefs::GetString("testDeviceHash", "");
    } else {
        forTest = false;
        testDeviceHash.clear();
    }
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_EVENT, OndrelSDK::Action<AdBase*, AdEvent>(this, &AdInit::OnAdSdkEvent));
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_INIT, OndrelSDK::Action<OndrelSDK::AdInitObject>(this, &AdInit::OnAdSdkInit));
    PubSub::AddListener(AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED, OndrelSDK::Action<int32_t>(this, &AdInit::OnOpenAdsLoaded));
    PubSub::AddListener(OndrelSDK::AdConfig::AD_CONFIG_INITED,
                        OndrelSDK::Action<OndrelSDK::AdConfig*>(this, &AdInit::OnConfigInited));
    listening_ = true;
    // The game opens on the library, which has no room for a banner: only the game screen asks
    // for one, so none goes up before it does.
    AdSdk::Instance()->HideBanner();
    // This start comes before a configuration is known and leaves configuredBidding_ empty, so the
    // first complete read starts the client once more, even when bidding is off.
    InitAdmobClient(false);
    UmengEvent::Instance()->Init();
    OndrelSDK::AdLogicManager::Instance()->InitAds(RootOf(uiRoot));
}

void AdInit::Start() {
    InterstitalController::Instance()->Init(RootOf(uiRoot));
    OndrelGame::NotificationSender::Instance()->Init();
    OndrelSDK::AdLogicManager::Instance()->ShowGDPRDialog(nullptr);
}

void AdInit::OnDestroy() {
    // An object that never subscribed, or has already unsubscribed, removes nothing. The Actions
    // below name the same object and methods as those in Awake, which is how they are matched.
    if (!listening_) return;
    listening_ = false;
    PubSub::RemoveListener(AdSdk::MESSAGE_ADSDK_EVENT, OndrelSDK::Action<AdBase*, AdEvent>(this, &AdInit::OnAdSdkEvent));
    PubSub::RemoveListener(AdSdk::MESSAGE_ADSDK_INIT,
                           OndrelSDK::Action<OndrelSDK::AdInitObject>(this, &AdInit::OnAdSdkInit));
    PubSub::RemoveListener(AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED,
                           OndrelSDK::Action<int32_t>(this, &AdInit::OnOpenAdsLoaded));
    PubSub::RemoveListener(OndrelSDK::AdConfig::AD_CONFIG_INITED,
                           OndrelSDK::Action<OndrelSDK::AdConfig*>(this, &AdInit::OnConfigInited));
}

void AdInit::Update() {
    const double now = engine::Time::time();
    for (auto& ad : adapters_) ad->Tick(now);
}

void AdInit::InitAdmobClient(bool bidding) {
    // The client is created once and kept, while Initialize runs on every call. Where the platform
    // offers no client, nothing starts and admobInits_ stays at 0.
    if (!admob_) admob_ = engine::AdNetworkClient::Create("admob");
    if (!admob_) return;
    ++admobInits_;
    engine::AdNetworkClient* client = admob_.get();
    admob_->Initialize([client, bidding] {
        if (!bidding) return;
        Log::Info(std::string("AdmobBid Adapter: ") + client->network() +
                  (client->initialized() ? " is initialized." : " not ready."));
    });
}

// The configuration is read again every 0.1 s until it is complete, and again when the remote
// settings change: the client starts again only for a complete read whose bidding mode is new.
void AdInit::OnConfigInited(OndrelSDK::AdConfig* config) {
    if (!config || !config->isInit()) return;
    // The placement cards start with the first complete configuration (once per run).
    SelfAdPlacement::Instance()->Init();
    const bool bidding = OndrelSDK::AdConfig::hasAdmobBidding;
    // An empty optional differs from both modes. Complete reads of false, false, true start the
    // client on the first and the third, which together with the start in Awake makes admobInits_
    // 3.
    if (configuredBidding_ && *configuredBidding_ == bidding) return;
    configuredBidding_ = bidding;
    InitAdmobClient(bidding);
}

void AdInit::OnAdSdkInit(OndrelSDK::AdInitObject init) {
    // The mode is the one in force when the network is announced; a later change does not swap the
    // adapters already made.
    auto adapter = MakeAdapter(init.adName, OndrelSDK::AdConfig::hasAdmobBidding);
    if (!adapter) return;
    // The adapter is set up before the SDK gets it for its list. adapters_ keeps a share of its
    // own, through which Update and the resume reach it.
    adapter->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
    adapters_.push_back(adapter);
    AdSdk::Instance()->SetAdList(adapter);
}

// 0 asks for the interstitial and 1 for the rewarded video; other values are ignored.
void AdInit::OnOpenAdsLoaded(int32_t kind) {
    if (kind == 0) AdSdk::Instance()->ShowInterstitial();
    else if (kind == 1) AdSdk::Instance()->ShowRewardedVideo();
}

void AdInit::OnApplicationPause(bool paused) {
    auto* notifications = OndrelGame::NotificationSender::Instance();
    if (paused) {
        AdSdk::Instance()->OnPause();
        notifications->Send(OndrelGame::NotificationSender::LONG_TIME_NO_SEE);
    } else {
        AdSdk::Instance()->OnResume();
        notifications->CancelAll();
        const double now = engine::Time::time();
        // Comes after the SDK's own resume; failed loads are tried again now instead of waiting
        // out a delay that can have grown to minutes.
        for (auto& ad : adapters_) ad->OnAppResume(now);
    }
}

// Tells whether an event should go on to analytics; false comes back just for a repeated open. Two
// interstitial_opened in a row: the first finds "", stores "f" and passes, the second finds "f"
// and is dropped. interstitial_closed removes the "f", so the next open counts again.
bool AdInit::CountOpenOnce(AdBase* ad, AdEvent event) {
    switch (event) {
        case AdEvent::interstitial_opened:
        case AdEvent::rewardvideo_opened: {
            const std::string kind = event == AdEvent::interstitial_opened ? "f" : "v";
            // The first open creates the adapter's entry here; the close cases use find, so a
            // close without an open adds none.
            std::string& counted = openCounted_[ad];
            if (counted.find(kind) != std::string::npos) return false;
            counted += kind;
            return true;
        }
        case AdEvent::interstitial_closed: {
            auto it = openCounted_.find(ad);
            if (it != openCounted_.end()) std::erase(it->second, 'f');
            return true;
        }
        case AdEvent::rewardvideo_closed: {
            auto it = openCounted_.find(ad);
            if (it != openCounted_.end()) std::erase(it->second, 'v');
            return true;
        }
        // Drops both marks at once, so a following open of either kind counts again.
        case AdEvent::ad_closed: openCounted_.erase(ad); return true;
        default: return true;
    }
}

void AdInit::OnAdSdkEvent(AdBase* ad, AdEvent event) {
    if (!ad || !CountOpenOnce(ad, event)) return;
    // An event without an analytics id is not reported, but the banner step below still runs for
    // it.
    if (const char* id = OndrelSDK::UmengConst::ForEvent(event))
        UmengEvent::Instance()->UmengOnEvent(id, ad->ToString());
    // A fresh banner goes up only where the game shows one (not over the finishing layout, the
    // library or wherever the game has hidden it).
    if (event == AdEvent::banner_loaded) {
        AdSdk* sdk = AdSdk::Instance();
        if (sdk->showBanner) sdk->ShowBanner();
    }
}
