/*
 * Plays the part of an ad network with timers and test canvases. Load notes a due time in the slot
 * of its kind; the Ticker component calls Tick, which answers due loads through the Report calls
 * and runs the rewarded countdown. Show turns a loaded slot into a banner or a full-screen canvas,
 * and CloseFullScreen takes the latter down and reports it. Unless the library is "fb", it must be
 * started through Initialize before a load falls due, or the load fails. Started libraries are
 * shared by the clients, while slots and canvases belong to one client.
 */
#include "engine/platform/ads/SimulatedAdNetworkClient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Text.h"

namespace engine {

// Runs the client's timers once a frame; the client clears `owner` before it goes.
class SimulatedAdNetworkClient::Ticker : public Component {
public:
    // Not owned. Null once the client is gone, so an Update that still comes before the object is
    // really destroyed does nothing.
    SimulatedAdNetworkClient* owner = nullptr;

protected:
    void Update() override {
        if (owner) owner->Tick();
    }
};

namespace {

// The look of the test ads: the paper and ink of the game's cards, a teal call to action.
constexpr glm::vec4 kShade{0.09f, 0.1f, 0.12f, 0.94f};
constexpr glm::vec4 kPaper{0.98f, 0.96f, 0.92f, 1};
constexpr glm::vec4 kInk{0.2f, 0.2f, 0.22f, 1};
constexpr glm::vec4 kInkSoft{0.45f, 0.44f, 0.42f, 1};
constexpr glm::vec4 kTeal{0.22f, 0.6f, 0.58f, 1};
constexpr glm::vec4 kCoral{0.9f, 0.45f, 0.38f, 1};

// Equal anchors pin the box to a point of its parent and `size` is its full size. Where the
// anchors span the parent, `size` is the difference from that span: {0, 0} fills it, -200 leaves
// it 200 narrower.
RectTransform* Box(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pos,
                   glm::vec2 size) {
    auto* r = static_cast<RectTransform*>(GameObject::Create<RectTransform>(name, parent)->transform());
    r->SetAnchors(anchorMin, anchorMax);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

SpriteImage* Fill(RectTransform* r, glm::vec4 color, bool takesTaps) {
    auto* image = r->gameObject()->AddComponent<SpriteImage>();
    image->SetColor(color);
    image->SetRaycastTarget(takesTaps);
    return image;
}

// Labels let taps through, so the "X" does not take the tap meant for the close button under it.
Text* Label(RectTransform* r, const std::string& text, int size, glm::vec4 color) {
    auto* label = r->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetWrap(true);
    label->SetRaycastTarget(false);
    return label;
}

// The canvas survives scene changes, so it stays until this client destroys it.
GameObject* AdCanvas(const std::string& name) {
    auto* go = GameObject::Create<RectTransform>(name);
    go->AddComponent<Canvas>()->SetSortingOrder(SimulatedAdNetworkClient::kSortingOrder);
    DontDestroyOnLoad(go);
    return go;
}

const bool kResetsRegistered = (StaticResets::Add([] { SimulatedAdNetworkClient::ResetLibraries(); }), true);

// Rounds up, so 4.2 seconds left reads "Reward in 5 s" and the last second reads 1 rather than 0.
std::string Countdown(float left) { return "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"; }

}  // namespace

// Members are initialised in the order they are declared, network_ before library_. LibraryOf must
// read the member, as the parameter has been moved from by then.
SimulatedAdNetworkClient::SimulatedAdNetworkClient(std::string network, Behaviour behaviour)
    : network_(std::move(network)), library_(LibraryOf(network_)), behaviour_(behaviour) {}

std::string SimulatedAdNetworkClient::LibraryOf(const std::string& network) {
    if (network == "admob2" || network == "admobbid") return "admob";
    if (network == "fb2") return "fb";
    return network;
}

// "fb" counts as started from the outset; another library needs an Initialize from one of its
// clients, so starting "admob2" also starts "admob".
bool SimulatedAdNetworkClient::initialized() const {
    return library_ == "fb" || startedLibraries_.count(library_) > 0;
}

// The ticker is cut off first, since its object may outlive the Destroy call for a while and would
// otherwise tick a dead client.
SimulatedAdNetworkClient::~SimulatedAdNetworkClient() {
    if (GameObject* d = driver_.Get()) {
        if (auto* t = d->GetComponent<Ticker>()) t->owner = nullptr;
        Destroy(d);
    }
    if (GameObject* b = banner_.Get()) Destroy(b);
    if (GameObject* f = fullScreen_.Get()) Destroy(f);
}

// Settings that are not an object, and entries that are not numbers, leave the defaults. Numbers
// out of range are pulled in: a delay of -2 becomes 0, a fillRate of 1.5 becomes 1.
SimulatedAdNetworkClient::Behaviour SimulatedAdNetworkClient::FromSettings(const std::string& network) {
    Behaviour b;
    const nlohmann::json n = Settings::Get<nlohmann::json>("adNetworks." + network, nlohmann::json());
    if (!n.is_object()) return b;
    auto number = [&](const char* key, float def) {
        auto it = n.find(key);
        return it != n.end() && it->is_number() ? it->get<float>() : def;
    };
    b.delay = std::max(0.0f, number("delay", b.delay));
    b.fillRate = std::clamp(number("fillRate", b.fillRate), 0.0f, 1.0f);
    b.rewardSeconds = std::max(0.0f, number("rewardSeconds", b.rewardSeconds));
    return b;
}

// The settings are read each time a client is made, so a change reaches new clients and not
// existing ones.
void SimulatedAdNetworkClient::InstallFactory() {
    SetFactory([](const std::string& network) -> std::unique_ptr<AdNetworkClient> {
        return std::make_unique<SimulatedAdNetworkClient>(network, FromSettings(network));
    });
}

// Called from both Initialize and Load, so a load made before Initialize still gets its answer, a
// failure if the library is not started by then.
void SimulatedAdNetworkClient::EnsureDriver() {
    if (driver_) return;
    auto* go = GameObject::Create("SimulatedAds " + network_);
    DontDestroyOnLoad(go);
    go->AddComponent<Ticker>()->owner = this;
    driver_ = go;
}

// `done` runs before this returns, and again on each repeated call.
void SimulatedAdNetworkClient::Initialize(std::function<void()> done) {
    EnsureDriver();
    if (!initialized()) Log::Info("SimulatedAds " + library_ + " initialised (by " + network_ + ")");
    startedLibraries_.insert(library_);
    if (done) done();
}

// Loading again drops the ad held and restarts the wait: at time 10 with a delay of 1, the answer
// comes in the first Tick at 11 or later. Even with no delay it comes from Tick, not from here. A
// banner on screen is taken down.
void SimulatedAdNetworkClient::Load(Kind kind, const Request& request) {
    EnsureDriver();
    Slot& s = slot(kind);
    s.loading = true;
    s.loaded = false;
    s.request = request;
    s.due = Time::time() + behaviour_.delay;
    if (kind == Kind::Banner && banner_) DestroyBanner();
}

void SimulatedAdNetworkClient::Tick() {
    const double now = Time::time();
    for (int i = 0; i < 3; ++i) {
        Slot& s = slots_[i];
        if (!s.loading || now < s.due) continue;
        // Cleared before the report, and the slot is not written after it, so a new Load made in
        // response to the report is kept.
        s.loading = false;
        const Kind kind = static_cast<Kind>(i);
        if (!initialized()) {
            ReportFailed(kind, "Client not initialised");
        } else if (s.request.unit.empty()) {
            // A random value below the fill rate fills the load: at 0.8 about four in five
            // succeed, at 0 none. The second test makes a rate of 1 certain even if the draw is
            // exactly 1.
            ReportFailed(kind, "Invalid ad unit");
        } else if (Random::value() < behaviour_.fillRate || behaviour_.fillRate >= 1.0f) {
            s.loaded = true;
            ReportLoaded(kind);
        } else {
            ReportFailed(kind, "No fill");
        }
    }
    // Counts only while the ad is up, so closing it early forfeits the reward. rewardGiven_ is set
    // before the report, which keeps the reward to one per showing.
    if (fullScreen_ && fullScreenKind_ == Kind::Rewarded && !rewardGiven_) {
        rewardLeft_ -= Time::deltaTime();
        if (Text* t = countdown_.Get()) t->SetText(rewardLeft_ > 0 ? Countdown(rewardLeft_) : "Reward earned");
        if (rewardLeft_ <= 0) {
            rewardGiven_ = true;
            ReportRewarded(Kind::Rewarded);
        }
    }
}

// Does nothing without a loaded ad. A banner keeps its load and can be hidden and shown again; a
// full-screen ad uses its load up, except when another is already up, where the load is kept for
// later.
void SimulatedAdNetworkClient::Show(Kind kind) {
    Slot& s = slot(kind);
    if (!s.loaded) return;
    if (kind == Kind::Banner) {
        if (!banner_) BuildBanner();
        banner_->SetActive(true);
        return;
    }
    if (fullScreen_) return;  // one full-screen ad at a time
    s.loaded = false;
    fullScreenKind_ = kind;
    rewardLeft_ = behaviour_.rewardSeconds;
    rewardGiven_ = false;
    BuildFullScreen(kind);
    ReportOpened(kind);
}

void SimulatedAdNetworkClient::HideBanner() {
    if (GameObject* b = banner_.Get()) b->SetActive(false);
}

// Showing a banner again needs a new Load. A load still waiting is not cancelled, which Load
// relies on when it calls this after setting its own state.
void SimulatedAdNetworkClient::DestroyBanner() {
    if (GameObject* b = banner_.Get()) Destroy(b);
    banner_ = nullptr;
    slot(Kind::Banner).loaded = false;
}

// An object marked for destruction can still be reached through the reference, so it is counted as
// gone here.
bool SimulatedAdNetworkClient::bannerShown() const {
    GameObject* b = banner_.Get();
    return b && b->activeSelf() && !b->IsDestroyRequested();
}

bool SimulatedAdNetworkClient::fullScreenShown() const {
    GameObject* f = fullScreen_.Get();
    return f && !f->IsDestroyRequested();
}

// A second call finds no ad and reports nothing. The references are cleared before the report, so
// the next ad can be shown in response to it.
void SimulatedAdNetworkClient::CloseFullScreen() {
    GameObject* f = fullScreen_.Get();
    if (!f || f->IsDestroyRequested()) return;
    Destroy(f);
    fullScreen_ = nullptr;
    countdown_ = nullptr;
    ReportClosed(fullScreenKind_);
}

void SimulatedAdNetworkClient::BuildBanner() {
    GameObject* canvas = AdCanvas("SimulatedBanner " + network_);
    auto* root = static_cast<RectTransform*>(canvas->transform());
    const bool top = slot(Kind::Banner).request.position == Position::Top;
    const glm::vec2 edge = top ? glm::vec2(0, 1) : glm::vec2(0, 0);
    // As tall as the room the game screen keeps for a banner.
    auto* strip = Box("Strip", root, edge, {1, edge.y}, {0, 0}, {0, kBannerHeight});
    // The pivot sits on the same edge as the anchors, so the strip grows into the screen: down
    // from the top at y = 1, up from the bottom at y = 0.
    strip->SetPivot({0.5f, edge.y});
    Fill(strip, kPaper, true);
    auto* tag = Box("Tag", strip, {0, 0.5f}, {0, 0.5f}, {46, 0}, {60, 32});
    Fill(tag, kTeal, false);
    Label(tag, "AD", 20, kPaper);
    Label(Box("Caption", strip, {0, 0}, {1, 1}, {40, 0}, {-200, 0}), "Test banner \u00b7 " + network_, 24, kInk);
    banner_ = canvas;
}

void SimulatedAdNetworkClient::BuildFullScreen(Kind kind) {
    GameObject* canvas = AdCanvas("SimulatedAd " + network_);
    auto* root = static_cast<RectTransform*>(canvas->transform());
    auto* shade = Box("Shade", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Fill(shade, kShade, true);  // takes every tap aimed at the game behind
    auto* card = Box("Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 760});
    Fill(card, kPaper, false);
    auto* art = Box("Art", card, {0.5f, 1}, {0.5f, 1}, {0, -230}, {520, 340});
    Fill(art, kind == Kind::Rewarded ? kCoral : kTeal, false);
    Label(art, kind == Kind::Rewarded ? "Rewarded video" : "Interstitial", 44, kPaper);
    Label(Box("Title", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {540, 60}), "Test ad", 40, kInk);
    Label(Box("Network", card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {540, 50}), "Simulated " + network_, 28,
          kInkSoft);
    if (kind == Kind::Rewarded) {
        // Kept so that Tick can rewrite the text as the time runs down.
        countdown_ = Label(Box("Countdown", card, {0.5f, 0}, {0.5f, 0}, {0, 110}, {540, 60}),
                           Countdown(behaviour_.rewardSeconds), 34, kInk);
    } else {
        // The call to action of a real interstitial; only the close button ends a test ad.
        auto* action = Box("Action", card, {0.5f, 0}, {0.5f, 0}, {0, 110}, {320, 84});
        Fill(action, kTeal, false);
        Label(action, "Learn more", 32, kPaper);
    }
    // The button works from the start, also while a rewarded countdown is still running.
    auto* close = Box("Close", card, {1, 1}, {1, 1}, {-50, -50}, {72, 72});
    Fill(close, kInk, true);
    Label(close, "X", 36, kPaper);
    close->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { CloseFullScreen(); });
    fullScreen_ = canvas;
}

}  // namespace engine
