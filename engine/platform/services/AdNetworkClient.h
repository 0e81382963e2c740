#pragma once
// One ad network's client library as the game sees it: initialise, load and show a banner at the
// top or bottom, an interstitial and a rewarded video, with test devices and a non-personalised
// flag per request. The client reports back through its listener on the main thread: loaded,
// failed with a message, opened, rewarded (videos only) and closed. Every network the game can
// start is one configuration of this interface, made by name ("admob", "fb", "u3d").
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdNetworkClient {
public:
    enum class Kind { Banner, Interstitial, Rewarded };
    enum class Position { Top, Bottom };

    struct Request {
        std::string unit;             // the ad unit or placement id
        bool nonPersonalized = false;  // "npa": ads that use no data of this device
        Position position = Position::Bottom;  // banners only
        std::string testDevice;       // the device this request names as a test device
    };

    struct Listener {
        std::function<void(Kind)> loaded;
        std::function<void(Kind, const std::string&)> failed;
        std::function<void(Kind)> opened;
        std::function<void(Kind)> rewarded;
        std::function<void(Kind)> closed;
    };

    virtual ~AdNetworkClient() = default;

    // The network's name this client was made for.
    virtual const std::string& network() const = 0;
    // Whether the network serves this platform at all.
    virtual bool supported() const { return true; }
    // Starts the client; `done` runs once it is ready (at once when it already is).
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool initialized() const = 0;
    virtual void AddTestDevice(const std::string& deviceId) = 0;

    // Starts a load; a load of a kind that is in flight or loaded replaces it.
    virtual void Load(Kind kind, const Request& request) = 0;
    virtual bool IsLoaded(Kind kind) const = 0;
    // Shows a loaded ad; does nothing otherwise. A banner stays until hidden.
    virtual void Show(Kind kind) = 0;
    virtual void HideBanner() = 0;
    // Drops the banner (hidden and no longer loaded).
    virtual void DestroyBanner() = 0;

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    const Listener& listener() const { return listener_; }

    using Factory = std::function<std::unique_ptr<AdNetworkClient>(const std::string& network)>;
    // A client for the named network from the installed factory (none until one is installed:
    // the desktop installs its simulated networks, tests a scripted one).
    static std::unique_ptr<AdNetworkClient> Create(const std::string& network);
    static void SetFactory(Factory factory);
    static bool hasFactory();

    static const char* KindName(Kind kind);

protected:
    void ReportLoaded(Kind k) const { if (listener_.loaded) listener_.loaded(k); }
    void ReportFailed(Kind k, const std::string& m) const { if (listener_.failed) listener_.failed(k, m); }
    void ReportOpened(Kind k) const { if (listener_.opened) listener_.opened(k); }
    void ReportRewarded(Kind k) const { if (listener_.rewarded) listener_.rewarded(k); }
    void ReportClosed(Kind k) const { if (listener_.closed) listener_.closed(k); }

private:
    Listener listener_;
};

}  // namespace engine
