/*
 * Builds the environment for tests that run AdInit and the ad SDK together. SetUp puts scripted
 * remote settings, analytics and notifications in place of the real services, and StartAdInit then
 * feeds the settings, creates the ad object and drives frames until the configuration is read.
 * Tests steer a network through ClientOf and read the outcome from the recorders. Since the
 * services are global, TearDown takes them out again before the engine goes down.
 */
#pragma once
// AdInit on a canvas with the SDK started past its kill switch on scripted networks, with
// recording analytics and notifications.
#include <map>
#include <string>

#include "AdapterFixture.h"
#include "adsdk/AdSdk.h"
#include "adsdk/PubSub.h"
#include "adsdk/SdkSettings.h"
#include "adsdk/UIDialog.h"
#include "adsdk/WatchDog.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/io/Paths.h"
#include "engine/io/Prefs.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/Notifications.h"
#include "engine/platform/services/RemoteSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingNotifications.h"
#include "support/ScriptedRemoteSettings.h"

class AdInitFixture : public AdapterFixture {
protected:
    void SetUp() override {
        AdapterFixture::SetUp();
        engine::Paths::SetPersistentDataPath(data.str());
        engine::Prefs::ResetForTests();
        // Tests run as on a phone unless they choose another platform before calling StartAdInit.
        engine::Application::SetPlatform(engine::PlatformKind::Android);
        // The settings object is shared by the whole process, so a fresh value keeps one test's
        // configuration out of the next.
        OndrelSDK::SdkSettings::Get() = OndrelSDK::SdkSettings{};
        auto s = std::make_unique<engine::ScriptedRemoteSettings>();
        // The raw pointer has to be taken before the move, which leaves `s` empty. It does not own
        // the object and must not be used once TearDown has replaced the service; the same goes
        // for analytics and notifications.
        remote = s.get();
        engine::RemoteSettings::SetCurrent(std::move(s));
        auto a = std::make_unique<engine::RecordingAnalytics>();
        analytics = a.get();
        engine::Analytics::SetCurrent(std::move(a));
        auto n = std::make_unique<engine::RecordingNotifications>();
        notifications = n.get();
        engine::Notifications::SetCurrent(std::move(n));
        // The overlay of the pacing controller, plain.
        engine::Templates::Register("Prefabs/UILoadingAds", [](engine::Transform* parent) {
            auto* go = engine::GameObject::Create<engine::RectTransform>("UILoadingAds", parent);
            go->AddComponent<OndrelSDK::UIDialog>();
            go->SetActive(false);
            return go;
        });
    }
    void TearDown() override {
        // Gives running web requests up to 600 frames to finish while the services they may report
        // to are still installed.
        for (int i = 0; i < 600 && engine::WebRequest::activeCount() > 0; ++i) Frames(1);
        OndrelSDK::PubSub::Cleanup();
        engine::RemoteSettings::SetCurrent(nullptr);
        engine::Analytics::SetCurrent(nullptr);
        engine::Notifications::SetCurrent(nullptr);
        engine::Application::SetPlatform(engine::PlatformKind::Other);
        engine::Prefs::ResetForTests();
        AdapterFixture::TearDown();
        engine::Templates::Clear();
    }

    // AdInit as the loading scene makes it; with `values` the SDK then starts its networks.
    AdInit* StartAdInit(const std::map<std::string, std::string>& values = {}) {
        // The settings must be in place before the ad object becomes active and the SDK reads
        // them.
        for (auto& [k, v] : values) remote->Set(k, v);
        auto* go = engine::GameObject::Create<engine::RectTransform>("AdsObject");
        // The object stays inactive until uiRoot is assigned, so AdInit is not activated without
        // its canvas.
        go->SetActive(false);
        auto* canvas = go->AddComponent<engine::Canvas>();
        init = go->AddComponent<AdInit>();
        init->uiRoot = canvas;
        go->SetActive(true);
        Frames(1);
        // Without values the SDK is not started from here and `sdk` stays null.
        if (values.empty()) return init;
        // The kill switch answers "no": what the check's callback does next.
        OndrelSDK::WatchDog::Instance()->ForceSetNoDog();
        sdk = OndrelSDK::AdSdk::Instance();
        sdk->InitAds(go);
        for (int i = 0; i < 120 && !sdk->IsAdConfInited(); ++i) Frames(1);
        // Allows one frame per provider and two more: two providers give four frames, a missing
        // configuration gives two.
        Frames(static_cast<int>(sdk->adConfig ? sdk->adConfig->providers.size() : 0) + 2);
        return init;
    }
    // Returns the newest client made under that network name; `at` throws when no client was ever
    // made for it.
    engine::ScriptedAdNetworkClient& ClientOf(const std::string& name) {
        return *engine::ScriptedAdNetworkClient::Made().at(name).back();
    }
    // Flattens the events for comparison: an event with a value becomes "id:value", one without
    // stays the bare id.
    std::vector<std::string> AnalyticsIds() const {
        std::vector<std::string> ids;
        for (auto& e : analytics->events) ids.push_back(e.id + (e.value ? ":" + *e.value : ""));
        return ids;
    }

    // A full set of remote settings in which only the provider list and the interstitial delay
    // vary. Networks("admob=1", 6) announces AdMob alone and ends full_opts_extra with "delay=6".
    // The map is returned by value, so a test can replace single entries before it passes them to
    // StartAdInit.
    static std::map<std::string, std::string> Networks(const std::string& providers, int delay = 0) {
        return {{"ad_provider", providers},
                {"ad_opts", "banner_on=1;full_on=1;rewardedvideo_on=1"},
                {"full_opts_extra", "times=1;video_cap=100;video_menu=1000;delay=" + std::to_string(delay)},
                {"banner_opts", "admob_b=10;fb_b=5"},
                {"full_opts", "admob_f=60;fb_f=30;u3d_f=10"},
                {"video_opts", "admob_v=50;fb_v=30;u3d_v=20"},
                {"admob_ids", "admob_b=b1;admob_f=f1;admob_v=v1"},
                {"fb_ids", "fb_b=b2;fb_f=f2;fb_v=v2"},
                {"u3d_ids", "u3d_f=f3;u3d_v=v3;app_key=k3"},
                {"app_opts", "ad_loading=0"}};
    }

    testsupport::TempDir data;
    engine::ScriptedRemoteSettings* remote = nullptr;
    engine::RecordingAnalytics* analytics = nullptr;
    engine::RecordingNotifications* notifications = nullptr;
    AdInit* init = nullptr;
    OndrelSDK::AdSdk* sdk = nullptr;
};
