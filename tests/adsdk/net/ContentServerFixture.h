#pragma once
// The example content server (content-server/www) on 127.0.0.1 and the SDK started the way the
// desktop game starts it.
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "../SdkFixture.h"
#include "ContentServer.h"
#include "adsdk/AdLogicManager.h"
#include "engine/core/Application.h"
#include "engine/io/Assets.h"
#include "engine/core/Settings.h"
#include "engine/platform/services/DesktopServices.h"

class ContentServerFixture : public SdkFixture {
protected:
    static inline const std::string kWww = CONTENT_SERVER_WWW;

    void TearDown() override {
        SdkFixture::TearDown();  // lets requests in flight end while the server still answers
        StopServer();
        engine::Settings::Clear();
        if (!savedIdentifier_.empty()) engine::Application::SetIdentifier(savedIdentifier_);
    }

    void StopServer() {
        if (!server) return;
        server->Stop();
        thread.join();
        server.reset();
    }

    void StartServer(const std::string& watchDogReply) {
        StopServer();
        server = std::make_unique<ContentServer>(kWww, kWww + "/watch/" + watchDogReply);
        port = server->Bind(0);
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->Listen(); });
        while (!server->IsRunning()) std::this_thread::yield();
        base = "http://127.0.0.1:" + std::to_string(port);
    }

    // The desktop start-up: settings, the platform stand-ins, the SDK's addresses, then the SDK.
    void StartGame(const std::string& remoteSettingsUrl = "") {
        // The example files are the shipped game's: its bundle identifier names the fallback table.
        savedIdentifier_ = engine::Application::identifier();
        std::ifstream shipped(engine::Assets::ResolvePath("settings"));
        const auto settings = nlohmann::json::parse(shipped, nullptr, false);
        if (settings.is_object())
            engine::Application::SetIdentifier(settings.value("bundleIdentifier", savedIdentifier_));
        engine::Settings::Set("contentServer", base);
        if (!remoteSettingsUrl.empty()) engine::Settings::Set("remoteSettingsUrl", remoteSettingsUrl);
        engine::DesktopServices::Install();
        OndrelSDK::SdkSettings::LoadFromAppSettings();
        canvas = engine::GameObject::Create("Canvas");
        OndrelSDK::AdLogicManager::Instance()->InitAds(canvas->transform());
    }

    std::unique_ptr<ContentServer> server;
    std::thread thread;
    int port = 0;
    std::string base;

private:
    std::string savedIdentifier_;
};
