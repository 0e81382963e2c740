#pragma once
// Test stand-in for an ad network's client: records every call in order and answers only when
// the test says so (Answer, Open, Reward, Close). The registry keeps every client made through
// the factory by network name, newest last.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/services/AdNetworkClient.h"

namespace engine {

class ScriptedAdNetworkClient : public AdNetworkClient {
public:
    explicit ScriptedAdNetworkClient(std::string name) : name_(std::move(name)) {}

    bool isSupported = true;
    bool isInitialized = false;
    int initializeCalls = 0;
    std::vector<std::string> calls;  // "init", "load banner", "show rewarded", "hide banner", "destroy banner"
    std::vector<Request> requests;   // every load's request, in order
    std::vector<std::string> testDevices;
    std::map<Kind, bool> loaded;

    const std::string& network() const override { return name_; }
    bool supported() const override { return isSupported; }
    void Initialize(std::function<void()> done) override {
        ++initializeCalls;
        calls.push_back("init");
        isInitialized = true;
        if (done) done();
    }
    bool initialized() const override { return isInitialized; }
    void AddTestDevice(const std::string& id) override { testDevices.push_back(id); }
    void Load(Kind kind, const Request& request) override {
        calls.push_back(std::string("load ") + KindName(kind));
        requests.push_back(request);
        loaded[kind] = false;
    }
    bool IsLoaded(Kind kind) const override {
        auto it = loaded.find(kind);
        return it != loaded.end() && it->second;
    }
    void Show(Kind kind) override {
        calls.push_back(std::string("show ") + KindName(kind));
        if (kind != Kind::Banner) loaded[kind] = false;
    }
    void HideBanner() override { calls.push_back("hide banner"); }
    void DestroyBanner() override {
        calls.push_back("destroy banner");
        loaded[Kind::Banner] = false;
    }

    // The network answers the last load of `kind`: filled, or failed with `message`.
    void Answer(Kind kind, bool filled, const std::string& message = "No fill") {
        loaded[kind] = filled;
        if (filled) ReportLoaded(kind);
        else ReportFailed(kind, message);
    }
    void Open(Kind kind) { ReportOpened(kind); }
    void Reward() { ReportRewarded(Kind::Rewarded); }
    void Close(Kind kind) { ReportClosed(kind); }
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

    // Installs a factory that makes scripted clients and keeps them here.
    static std::map<std::string, std::vector<ScriptedAdNetworkClient*>>& Made() {
        static std::map<std::string, std::vector<ScriptedAdNetworkClient*>> made;
        return made;
    }
    static void Install() {
        Made().clear();
        SetFactory([](const std::string& network) -> std::unique_ptr<AdNetworkClient> {
            auto c = std::make_unique<ScriptedAdNetworkClient>(network);
            Made()[network].push_back(c.get());
            return c;
        });
    }
    static void Uninstall() {
        SetFactory(nullptr);
        Made().clear();
    }

private:
    std::string name_;
};

}  // namespace engine
