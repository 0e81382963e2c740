#pragma once
// The desktop's stand-in for an ad network: a load answers after a delay, filled with a given
// chance; a shown interstitial or rewarded video is a full-screen test ad on a canvas above
// everything, closed by its button; a rewarded video counts down before it grants the reward; a
// banner is a strip at the top or bottom of the window.
//
// Settings, per network name, under "adNetworks" (e.g. {"admob": {"delay": 1.5, "fillRate": 0.8}}):
//   "delay" seconds before a load answers (default 1), "fillRate" 0..1 (default 1),
//   "rewardSeconds" of the rewarded countdown (default 5).
//
// Like the real libraries, a network's second name runs on the same client library as its first:
// "admob2" and "admobbid" on AdMob's, "fb2" on the Audience Network's. Starting the library once
// starts it for every client of it; the Audience Network's needs no start.
#include <array>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/services/AdNetworkClient.h"

namespace engine {

class GameObject;
class Text;
class Button;

class SimulatedAdNetworkClient : public AdNetworkClient {
public:
    struct Behaviour {
        float delay = 1.0f;
        float fillRate = 1.0f;
        float rewardSeconds = 5.0f;
    };

    SimulatedAdNetworkClient(std::string network, Behaviour behaviour);
    ~SimulatedAdNetworkClient() override;

    // The behaviour of a network as the settings give it.
    static Behaviour FromSettings(const std::string& network);
    // Makes every client of the app a simulated one.
    static void InstallFactory();
    // The client library a network name runs on ("admob2" -> "admob").
    static std::string LibraryOf(const std::string& network);
    // Back to a run where no library has been started (tests).
    static void ResetLibraries() { startedLibraries_.clear(); }

    // Canvas order of the ads: above the game's and the SDK's canvases.
    static constexpr int kSortingOrder = 1000;
    // Height of the banner strip in reference pixels (a 720-wide screen).
    static constexpr float kBannerHeight = 50;

    const std::string& network() const override { return network_; }
    void Initialize(std::function<void()> done) override;
    bool initialized() const override;
    void AddTestDevice(const std::string& deviceId) override { testDevice_ = deviceId; }
    void Load(Kind kind, const Request& request) override;
    bool IsLoaded(Kind kind) const override { return slot(kind).loaded; }
    void Show(Kind kind) override;
    void HideBanner() override;
    void DestroyBanner() override;

    // What the player sees, for the views' tests and pictures.
    bool bannerShown() const;
    bool fullScreenShown() const;
    // Closes the full-screen ad as its close button does.
    void CloseFullScreen();
    const Behaviour& behaviour() const { return behaviour_; }

private:
    struct Slot {
        bool loading = false;
        bool loaded = false;
        double due = 0;
        Request request;
    };
    Slot& slot(Kind k) { return slots_[static_cast<int>(k)]; }
    const Slot& slot(Kind k) const { return slots_[static_cast<int>(k)]; }

    void Tick();
    void EnsureDriver();
    void BuildBanner();
    void BuildFullScreen(Kind kind);

    std::string network_;
    std::string library_;
    Behaviour behaviour_;
    static inline std::set<std::string> startedLibraries_;
    std::string testDevice_;
    std::array<Slot, 3> slots_{};
    Ref<GameObject> driver_;
    Ref<GameObject> banner_;
    Ref<GameObject> fullScreen_;
    Kind fullScreenKind_ = Kind::Interstitial;
    float rewardLeft_ = 0;
    bool rewardGiven_ = false;
    Ref<Text> countdown_;
    class Ticker;
    friend class Ticker;
};

}  // namespace engine
