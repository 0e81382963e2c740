#pragma once
// Shared set-up of the SDK tests: a data folder, scripted platform services, a capture of the
// SDK bus, and scripted ad adapters the tests drive by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "adsdk/AdBase.h"
#include "adsdk/AdInitObject.h"
#include "adsdk/AdSdk.h"
#include "adsdk/AssetDownloader.h"
#include "adsdk/PubSub.h"
#include "adsdk/SdkClock.h"
#include "adsdk/SdkSettings.h"
#include "adsdk/WatchDog.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/platform/services/HttpRemoteSettings.h"
#include "engine/platform/services/RemoteSettings.h"
#include "support/RecordingUrlOpener.h"
#include "support/ScriptedAppTasks.h"
#include "support/ScriptedRemoteSettings.h"
#include "support/TestApp.h"

// An adapter whose load states the test sets and whose calls it counts.
class ScriptedAdapter : public OndrelSDK::AdBase {
public:
    explicit ScriptedAdapter(std::string networkName) : name(std::move(networkName)) {}
    std::string name;
    // Set by the test; the SDK sees them through the Is...Loaded calls. Showing an ad does not
    // reset them, so one setting lasts for many shows.
    bool bannerReady = false, interstitialReady = false, videoReady = false;
    int bannerShows = 0, bannerHides = 0, interstitialShows = 0, videoShows = 0, muted = 0;
    int bannerRequests = 0, interstitialRequests = 0, videoRequests = 0;

    std::string ToString() const override { return name; }
    void RequestBanner() override { ++bannerRequests; }
    void RequestInterstitial() override { ++interstitialRequests; }
    void RequestVideo() override { ++videoRequests; }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewardedVideo() override { ++videoShows; }
    bool IsBannerLoaded() override { return bannerReady; }
    bool IsInterstitalLoaded() override { return interstitialReady; }
    bool IsVideoLoaded() override { return videoReady; }
    void SetMute() override { ++muted; }

    // The network's reports at the end of a video the player watched through.
    void FinishVideo() {
        // The finish is reported before the two closes, so the reward is already on its way when
        // the close arrives.
        SafeCallback(AdEvent::rewardvideo_finished);
        SafeCallback(AdEvent::rewardvideo_closed);
        SafeCallback(AdEvent::ad_closed);
    }
};

class SdkFixture : public testsupport::EngineTest {
protected:
    using AdEvent = OndrelSDK::AdBase::AdEvent;
    using Clock = std::chrono::system_clock;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::ResetForTests();
        // The SDK starts its networks only on phone platforms, so the tests pose as Android.
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        auto s = std::make_unique<engine::ScriptedRemoteSettings>();
        remote = s.get();
        engine::RemoteSettings::SetCurrent(std::move(s));
        InstallRecordingServices();
        // An arbitrary fixed start, 50 years of 365 days after the clock's epoch, so that no
        // result depends on the real date.
        now = Clock::time_point(std::chrono::hours(24 * 365 * 50));
        // The source reads the member on every call, so changing now takes effect at once. It
        // captures this fixture, which is why TearDown resets it.
        OndrelSDK::SdkClock::SetSource([this] { return now; });
        // The settings are shared by the whole process; without this, a server address set by one
        // test would still be there in the next.
        OndrelSDK::SdkSettings::Get() = OndrelSDK::SdkSettings{};
        // Cleared by hand because a test may call TearDown and SetUp again on the same fixture
        // object, where the member initialisers do not run a second time.
        cancels = videoCompletes = 0;
        events.clear();
        resumeOffers.clear();
        announced.clear();
        announcedAtFrame.clear();
        adapters.clear();
        ListenToBus();
    }

    // Links are recorded and move-to-back counted instead of reaching the desktop.
    void InstallRecordingServices() {
        auto o = std::make_unique<engine::RecordingUrlOpener>();
        opener = o.get();
        engine::UrlOpener::SetCurrent(std::move(o));
        auto t = std::make_unique<engine::ScriptedAppTasks>();
        tasks = t.get();
        engine::AppTasks::SetCurrent(std::move(t));
    }

    void TearDown() override {
        // Let requests in flight end while the hooks that poll them still exist.
        for (int i = 0; i < 600 && engine::WebRequest::activeCount() > 0; ++i) Frames(1);
        // The bus handlers capture this fixture and must not outlive it.
        OndrelSDK::PubSub::Cleanup();
        OndrelSDK::SdkClock::ResetSource();
        // From here on the raw pointers remote, opener and tasks must not be used, as the objects
        // behind them are replaced.
        engine::RemoteSettings::SetCurrent(nullptr);
        engine::UrlOpener::SetCurrent(nullptr);
        engine::AppTasks::SetCurrent(nullptr);
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        engine::Prefs::ResetForTests();
        EngineTest::TearDown();
        engine::Templates::Clear();
    }

    void ListenToBus() {
        OndrelSDK::PubSub::AddListener(OndrelSDK::AdSdk::MESSAGE_ADSDK_CANCEL_EVENT,
                                       OndrelSDK::Action<>([this] { ++cancels; }));
        OndrelSDK::PubSub::AddListener(OndrelSDK::AdSdk::MESSAGE_REWARDED_VIDEO_COMPLETE,
                                       OndrelSDK::Action<>([this] { ++videoCompletes; }));
        OndrelSDK::PubSub::AddListener(
            OndrelSDK::AdSdk::MESSAGE_ADSDK_EVENT,
            OndrelSDK::Action<OndrelSDK::AdBase*, AdEvent>([this](OndrelSDK::AdBase* ad, AdEvent e) {
                // Recorded as network and event, for example "admob:rewardvideo_opened", so that
                // tests can compare whole sequences.
                events.push_back(ad->ToString() + ":" + OndrelSDK::AdBase::EventName(e));
            }));
        OndrelSDK::PubSub::AddListener(OndrelSDK::AdSdk::MESSAGE_ADSDK_OPEN_ADS_LOADED,
                                       OndrelSDK::Action<int32_t>([this](int32_t kind) { resumeOffers.push_back(kind); }));
        // The game's initialiser: one scripted adapter per announced network, started at once.
        OndrelSDK::PubSub::AddListener(
            OndrelSDK::AdSdk::MESSAGE_ADSDK_INIT,
            OndrelSDK::Action<OndrelSDK::AdInitObject>([this](OndrelSDK::AdInitObject init) {
                announced.push_back(init.adName);
                announcedAtFrame.push_back(engine::Time::frameCount());
                // Self-promotion is noted as announced but gets no scripted adapter, so Ad("own")
                // would throw.
                if (init.adName == "own") return;
                auto ad = std::make_shared<ScriptedAdapter>(init.adName);
                // Init comes first so that the adapter has its weights and ids, and has made its
                // first requests, before the SDK can pick it.
                ad->Init(init.canvasGo, init.adConfig, init.gdprConsent, init.OnAdEvent);
                adapters[init.adName] = ad;
                // The map and the SDK share ownership, so a test can still reach an adapter after
                // the SDK object is destroyed.
                OndrelSDK::AdSdk::Instance()->SetAdList(ad);
            }));
    }

    // Starts the SDK past the kill switch and runs frames until every network is announced.
    OndrelSDK::AdSdk* StartSdk(const std::map<std::string, std::string>& values) {
        for (auto& [k, v] : values) remote->Set(k, v);
        // Must come before InitAds, which would otherwise have to get past the kill switch.
        OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
        OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
        canvas = engine::GameObject::Create("Canvas");
        sdk->InitAds(canvas);
        // Gives the configuration at most 120 frames, two seconds of game time. Running out is no
        // error here: tests that expect no configuration carry on and check for it.
        for (int i = 0; i < 120 && !sdk->IsAdConfInited(); ++i) Frames(1);
        // Networks are announced one per frame, so three providers take four frames with the spare
        // one; without a configuration a single frame runs.
        Frames(static_cast<int>(sdk->adConfig ? sdk->adConfig->providers.size() : 0) + 1);
        events.clear();  // the adapters' start-up requests
        return sdk;
    }

    // Runs frames until `done` holds. A server answers in real time while frames run on the
    // virtual clock, so the budget is real seconds; frames are paced a little to leave it room.
    template <class F>
    bool FramesUntil(F done, double seconds = 10) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return done();
    }
    // Both parts are needed: the list can be empty while a task is still running.
    bool QueueIdle() {
        auto* d = OndrelSDK::AssetDownloader::Instance();
        return d->taskList.empty() && !d->isRunning;
    }

    // Throws std::out_of_range for a network that was never announced, rather than creating an
    // empty entry.
    ScriptedAdapter& Ad(const std::string& name) { return *adapters.at(name); }
    // Fractions work: 9.5 is 570 seconds, and 1.0 / 60 is about one second. No frames run, so
    // timers that count frames do not move.
    void AdvanceMinutes(double minutes) {
        now += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
    }

    testsupport::TempDir data;
    engine::ScriptedRemoteSettings* remote = nullptr;
    engine::RecordingUrlOpener* opener = nullptr;
    engine::ScriptedAppTasks* tasks = nullptr;
    engine::GameObject* canvas = nullptr;
    Clock::time_point now;
    int cancels = 0;
    int videoCompletes = 0;
    std::vector<std::string> events;
    std::vector<int32_t> resumeOffers;
    std::vector<std::string> announced;
    std::vector<int64_t> announcedAtFrame;
    std::map<std::string, std::shared_ptr<ScriptedAdapter>> adapters;
};
