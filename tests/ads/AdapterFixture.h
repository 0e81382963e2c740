/*
 * Runs a single ad adapter against a scripted network client, without the SDK around it. Make
 * creates and wires the adapter, Request and Loaded address it by ad kind, and Client returns the
 * scripted end through which a test answers. Reports from the adapter's callback collect in
 * `events`.
 */
#pragma once
// Adapters on scripted network clients: every report an adapter makes is kept by name, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdClientAdapter.h"
#include "ads/AdInit.h"
#include "adsdk/AdConfig.h"
#include "engine/core/Time.h"
#include "support/ScriptedAdNetworkClient.h"
#include "support/TestApp.h"

class AdapterFixture : public testsupport::EngineTest {
protected:
    using Kind = engine::AdNetworkClient::Kind;
    using AdEvent = OndrelSDK::AdBase::AdEvent;

    void SetUp() override {
        EngineTest::SetUp();
        engine::ScriptedAdNetworkClient::Install();
        // These are static and outlast a test, so they are reset on both ends of it.
        AdInit::forTest = false;
        AdInit::testDeviceHash.clear();
        OndrelSDK::AdConfig::hasAdmobBidding = false;
    }
    void TearDown() override {
        // The adapter is released while the scripted clients are still installed.
        adapter.reset();
        engine::ScriptedAdNetworkClient::Uninstall();
        AdInit::forTest = false;
        AdInit::testDeviceHash.clear();
        OndrelSDK::AdConfig::hasAdmobBidding = false;
        EngineTest::TearDown();
    }

    // Makes the adapter for `name` with units for every kind, reporting into `events`.
    AdClientAdapter& Make(const std::string& name, bool consent = true) {
        // Bidding is off after SetUp, so "admobbid" yields no adapter unless a test turns it on
        // first. A second Make replaces the adapter but leaves `events` as it was; tests that
        // compare the whole list clear it themselves.
        adapter = AdInit::MakeAdapter(name, OndrelSDK::AdConfig::hasAdmobBidding);
        EXPECT_TRUE(adapter) << name;
        adapter->Init(nullptr, nullptr, consent,
                      [this](OndrelSDK::AdBase*, AdEvent e) { events.push_back(OndrelSDK::AdBase::EventName(e)); });
        // Units are set before any request, since an adapter may skip a kind whose unit is empty.
        adapter->idBanner = "b-unit";
        adapter->idInterstitail = "f-unit";
        adapter->idVideo = "v-unit";
        adapter->client();
        return *adapter;
    }
    engine::ScriptedAdNetworkClient& Client() {
        // Looks up by the current adapter's name, so after another Make this returns the newest
        // client of the new network.
        auto& made = engine::ScriptedAdNetworkClient::Made()[adapter->ToString()];
        EXPECT_FALSE(made.empty());
        return *made.back();
    }
    void Request(Kind kind) {
        if (kind == Kind::Banner) adapter->RequestBanner();
        else if (kind == Kind::Interstitial) adapter->RequestInterstitial();
        else adapter->RequestVideo();
    }
    bool Loaded(Kind kind) {
        if (kind == Kind::Banner) return adapter->IsBannerLoaded();
        if (kind == Kind::Interstitial) return adapter->IsInterstitalLoaded();
        return adapter->IsVideoLoaded();
    }

    std::shared_ptr<AdClientAdapter> adapter;
    std::vector<std::string> events;
};
