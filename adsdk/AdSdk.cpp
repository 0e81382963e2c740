/*
 * Starts the ad networks from the remote configuration and decides when banners, interstitials and
 * rewarded videos may appear. InitAds starts ConfigRoutine, which waits for the configuration and
 * then starts NetworkRoutine; that announces the networks, and their adapters collect in adList.
 * Show requests pass the kill switch, the configuration switches and their own pacing checks
 * before an adapter is picked by priority. Adapters report back through OnAdEvent, which
 * rebroadcasts on the message bus one frame later. The banner wish, the current banner, the
 * pending reward callback and the pause and video times are shared by these paths.
 */
#include "adsdk/AdSdk.h"

#include <cctype>
#include <exception>
#include <sstream>

#include "adsdk/AdInitObject.h"
#include "adsdk/AdRewardBoard.h"
#include "adsdk/DataGDPRConfirm.h"
#include "adsdk/RateController.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdQuitDialog.h"
#include "adsdk/SelfAdWrapper.h"
#include "adsdk/GameSaveData.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/PubSub.h"
#include "adsdk/SdkClock.h"
#include "adsdk/UIQuitWindow.h"
#include "adsdk/WatchDog.h"
#include "adsdk/WeightedDraw.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/platform/services/AppTasks.h"
#include "engine/platform/services/UrlOpener.h"
#include "engine/core/StaticResets.h"

namespace OndrelSDK {

namespace {

std::string B(bool v) { return engine::BoolText(v); }
std::string I(long long v) { return std::to_string(v); }

// Keeps fractions, so 90 seconds gives 1.5. If the clock was set back the result is negative, and
// a positive interval then counts as not yet passed.
double MinutesBetween(AdSdk::TimePoint from, AdSdk::TimePoint to) {
    return std::chrono::duration<double, std::ratio<60>>(to - from).count();
}

// Percent-decoding of a link that was escaped for transport ("+" stays a plus).
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must exist and be hexadecimal, otherwise the percent sign is copied as it
        // stands: "a%3Ab" becomes "a:b", while "100%" and "%zz" stay unchanged. The check also
        // means stoi below gets only text it can read.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            // Skips the two digits; the loop's own step then passes the percent sign.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

// ---- start-up ---------------------------------------------------------------------------

void AdSdk::InitWidgets(engine::GameObject* canvas) {
    // AdLogicManager calls this before the kill-switch check, so the consent dialog already finds
    // a canvas to open under when that check answers.
    canvasGo = canvas;
    OndrelUtils::GetAllPackages();
}

bool AdSdk::CanRunAdNetworks() {
    const auto platform = engine::Application::platform();
    return platform == engine::PlatformKind::Android || platform == engine::PlatformKind::IOS;
}

void AdSdk::InitAds(engine::GameObject* canvas) {
    canvasGo = canvas;
    // A second call only moves the existing adapters to the new canvas. Running the rest again
    // would start another ConfigRoutine and announce every network twice.
    if (isAdInited) {
        engine::Log::Info("AdSdk Already init ads!");
        for (auto& ad : adList) ad->ChangeParent(canvas);
        return;
    }
    // Means that start-up has begun, not that the configuration is ready; IsAdConfInited is the
    // question for that. It is set before the platform test, so later calls end in the branch
    // above on every platform.
    isAdInited = true;
    // Both clocks start at this moment, so the first menu video interval counts from start-up
    // unless ShowSwitchMenuVideo finds a stored time.
    pauseDT = lastDT = SdkClock::Now();
    // On other platforms adConfig stays null, which is why later code tests the pointer before
    // reading pacing values.
    if (!CanRunAdNetworks()) return;
    adConfig = std::make_unique<AdConfig>();
    StartRoutine(ConfigRoutine());
}

engine::Routine AdSdk::ConfigRoutine() {
    // Reads again every 0.1 seconds until the configuration reports itself ready, with no upper
    // limit on tries. Each read also broadcasts "ad_config_inited", so listeners can hear that
    // message more than once.
    while (!adConfig->isInit()) {
        co_await engine::WaitSeconds{0.1f};
        adConfig->Init();
    }
    if (IsForceRedirect()) {
        std::string url = GetRedirectUrl();
        if (!url.empty()) engine::UrlOpener::OpenURL(Unescape(url));
    }
    // Skipping ads leaves out only the networks; the app options below are still read.
    if (!IsSkipAd()) StartRoutine(NetworkRoutine());
    for (auto& [name, value] : GetRemoteConfig("app_opts")) {
        // The present value is passed as the fallback for ParserInt. When an option name occurs
        // twice, the later pair is applied last, since the list keeps duplicates in input order.
        if (name == "switch_menu") switchMenu = OndrelUtils::ParserInt(value, switchMenu);
        else if (name == "ad_after_rate") adAfterRate = OndrelUtils::ParserInt(value, adAfterRate);
        else if (name == "contact_email") email = value;
    }
}

engine::Routine AdSdk::NetworkRoutine() {
    bool consent = DataGDPRConfirm::Instance()->ConsentForNetworks();
    // A copy, because the loop below gives up control between names and a change to the provider
    // list in the meantime would invalidate its iterators.
    std::vector<std::string> names = adConfig->providers;
    // Adapters may outlive the SDK object at shutdown; a late report then finds nobody.
    engine::Ref<AdSdk> self(this);
    // Holds a Ref instead of a bare this, so each report looks up the SDK object at the time it
    // arrives.
    AdBase::EventCallback onAdEvent = [self](AdBase* ad, AdBase::AdEvent e) {
        if (AdSdk* sdk = self.Get()) sdk->OnAdEvent(ad, e);
    };
    for (const std::string& name : names) {
        OndrelUtils::Log("AdSdk InitAds ad = " + name);
        AdInitObject init;
        init.adName = name;
        // Looked up again for each network, since frames pass between them and the canvas may have
        // been replaced by another InitAds call.
        init.canvasGo = canvasGo.Get();
        init.adConfig = adConfig.get();
        init.gdprConsent = consent;
        init.OnAdEvent = onAdEvent;
        // A listener that knows this name builds the adapter and hands it back through SetAdList.
        // A name that nobody handles simply adds nothing to adList.
        PubSub::Broadcast(MESSAGE_ADSDK_INIT, init);
        // The self-promotion adapter is built here and not by the game. Its presence in the
        // provider list is also what turns on showSelfAd, which the quit dialog, IsShowSelfAd and
        // the reward board depend on.
        if (name == "own") {
            showSelfAd = true;
            auto wrapper = std::make_shared<SelfAdWrapper>();
            wrapper->Init(canvasGo.Get(), adConfig.get(), consent, init.OnAdEvent);
            adList.push_back(std::move(wrapper));
        }
        // One network per frame spreads the start-up work of the adapters over several frames.
        co_await engine::NextFrame{};
    }
}

void AdSdk::SetAdList(std::shared_ptr<AdBase> adapter) {
    if (adapter) adList.push_back(std::move(adapter));
}

// ---- events -----------------------------------------------------------------------------

void AdSdk::OnAdEvent(AdBase* adapter, AdBase::AdEvent event) { StartRoutine(DelayedEvent(adapter, event)); }

engine::Routine AdSdk::DelayedEvent(AdBase* adapter, AdBase::AdEvent event) {
    // One frame later, so bus listeners never run inside a network's own callback.
    co_await engine::NextFrame{};
    PubSub::Broadcast(MESSAGE_ADSDK_EVENT, adapter, event);
    if (event == AdBase::AdEvent::rewardvideo_finished) {
        if (rewardedVideoFinishCallback) {
            // The callback is moved out and the member cleared before the call, so a callback that
            // starts another rewarded video can store a new one without it being wiped afterwards.
            RewardCallback callback = std::move(rewardedVideoFinishCallback);
            rewardedVideoFinishCallback = nullptr;
            callback();
        } else {
            // Reached when the video was started without a callback, as ShowSwitchMenuVideo does;
            // listeners on the bus learn of the completion instead.
            PubSub::Broadcast(MESSAGE_REWARDED_VIDEO_COMPLETE);
        }
    }
}

// ---- gates ------------------------------------------------------------------------------

bool AdSdk::IsDogBad(const char* prefix) {
    WatchDog* dog = WatchDog::Instance();
    // A missing watchdog counts as bad, so ads stay off when the check cannot be asked.
    bool bad = !dog || dog->isDog();
    // Every banner refresh and show request asks: the refusal is said once while the state lasts.
    const std::string topic = std::string("WatchDog state") + (prefix ? prefix : "");
    if (prefix) OndrelUtils::LogOnChange(topic + " prefix", B(bad), bad ? prefix : "");
    OndrelUtils::LogOnChange(topic, B(bad), bad ? "WatchDog is bad state: " + B(bad) : "");
    return bad;
}

bool AdSdk::RateGatePasses() const {
    // The gate applies only when the "ad_after_rate" option is 1; then ads wait until the player
    // has rated. Any other value lets everything through.
    if (adAfterRate != 1) return true;
    RateController* rate = RateController::Instance();
    return rate && rate->rated();
}

void AdSdk::Cancel() { PubSub::Broadcast(MESSAGE_ADSDK_CANCEL_EVENT); }

// Returns null after broadcasting the cancel message, so callers just return and must not cancel
// again. Only adapters with a loaded ad enter the draw, with their priority as the weight.
AdBase* AdSdk::ChooseAdapter(AdKind kind) {
    if (adList.empty()) {
        OndrelUtils::Log("AdSdk adList.Count is zero");
        Cancel();
        return nullptr;
    }
    const bool interstitial = kind == AdKind::Interstitial;
    WeightedDraw<AdBase*> draw;
    for (auto& ad : adList) {
        const bool loaded = interstitial ? ad->IsInterstitalLoaded() : ad->IsVideoLoaded();
        const int priority = interstitial ? ad->priorityInterstitial : ad->priorityVideo;
        if (loaded) draw.Add(ad.get(), priority);
        // The interstitial's lines carry the SDK's tag, the video's go to the plain log.
        if (interstitial)
            OndrelUtils::Log("AdSdk ad = " + ad->ToString() + ", IsInterstitalLoaded = " + B(loaded) +
                             ", InterstitalPriority = " + I(priority) + ", total = " + I(draw.total()));
        else
            engine::Log::Info("AdSdk ad = " + ad->ToString() + ", IsVideoLoaded = " + B(loaded) +
                              ", priority = " + I(priority) + ", total = " + I(draw.total()));
    }
    // With nothing loaded the draw is empty and gives no value, which becomes null here.
    AdBase* chosen = draw.Draw().value_or(nullptr);
    if (!chosen) Cancel();
    return chosen;
}

// ---- banners ----------------------------------------------------------------------------

void AdSdk::ShowBanner() {
    // Records the wish even if no banner can be shown yet; a later DoShowBanner, for instance on
    // resume, then honours it.
    showBanner = true;
    DoShowBanner();
}

void AdSdk::HideBanner() {
    showBanner = false;
    HideCurrentBanner();
}

// Leaves the showBanner wish alone. OnPause relies on this, so the banner returns on resume if the
// game still wants it.
void AdSdk::HideCurrentBanner() {
    if (currentBanner) currentBanner->HideBanner();
    currentBanner = nullptr;
}

void AdSdk::DoShowBanner() {
    if (IsDogBad()) return;
    if (!IsAdConfInited() || !adConfig->showBanner() || !RateGatePasses() || !showBanner) return;
    AdBase* best = nullptr;
    for (auto& ad : adList) {
        bool loaded = ad->IsBannerLoaded();
        if (loaded) {
            OndrelUtils::Log("AdSdk ad = " + ad->ToString() + ", IsBannerLoaded = " + B(loaded) +
                             ", priority = " + I(ad->priorityBanner));
            // The comparison is strict, so on a tie the adapter added first wins: with priorities
            // 5, 8 and 8 the second is chosen. Unlike the other ad kinds, banners are not drawn by
            // chance.
            if (!best || ad->priorityBanner > best->priorityBanner) best = ad.get();
        } else {
            // Adapters re-request on their own schedule; the refresh does not push them.
            OndrelUtils::Log("AdSdk ad = " + ad->ToString() + ", IsBannerLoaded = " + B(loaded) + ", LoadBannerAgain!");
        }
    }
    if (!best) return;
    OndrelUtils::Log("AdSdk Refresh banner!");
    // Adapters are compared by network name. If the best one is already on screen it is not hidden
    // first, which avoids a needless hide and show on each refresh.
    if (!currentBanner || currentBanner->ToString() != best->ToString()) {
        OndrelUtils::Log("AdSdk Hide Current banner!");
        HideCurrentBanner();
    }
    currentBanner = best;
    best->ShowBanner();
}

// ---- interstitials ----------------------------------------------------------------------

bool AdSdk::CanShowInterstitial(int counter) {
    if (IsDogBad("AdSdk WatchDog is bad")) {
        Cancel();
        return false;
    }
    if (!IsAdConfInited() || !adConfig->showInterstitial()) {
        OndrelUtils::Log("AdSdk IsAdConfInited false");
        Cancel();
        return false;
    }
    // There is no desktop editor to keep interstitials away from.
    int interval = adConfig->showInterval();
    // The interval is tested first because a zero would make the remainder undefined; values below
    // 1 therefore turn counted interstitials off. With an interval of 3, counters 3 and 6 pass
    // while 4 and 5 are refused; counter 0 passes too.
    if (interval < 1 || counter % interval != 0) {
        OndrelUtils::Log("AdSdk times not match");
        Cancel();
        return false;
    }
    if (!RateGatePasses()) {
        OndrelUtils::Log("AdSdk RateController false");
        Cancel();
        return false;
    }
    if (adList.empty()) {
        OndrelUtils::Log("AdSdk adList.Count is zero");
        Cancel();
        return false;
    }
    return true;
}

void AdSdk::ShowSmartInterstitial(int counter) {
    OndrelUtils::Log("AdSdk ShowSmartInterstitial");
    if (!CanShowInterstitial(counter)) {
        Cancel();
        return;
    }
    OndrelUtils::Log("AdSdk CanShowInterstitial");
    ShowInterstitial();
}

// Can be called without ShowSmartInterstitial, so it checks the gates itself; only the counter
// pacing is left out.
void AdSdk::ShowInterstitial() {
    if (IsDogBad("AdSdk WatchDog is bad")) {
        Cancel();
        return;
    }
    if (!IsAdConfInited() || !adConfig->showInterstitial()) {
        OndrelUtils::Log("AdSdk IsAdConfInited false");
        Cancel();
        return;
    }
    if (!RateGatePasses()) {
        OndrelUtils::Log("AdSdk RateController false");
        Cancel();
        return;
    }
    AdBase* chosen = ChooseAdapter(AdKind::Interstitial);
    if (!chosen) return;
    OndrelUtils::Log("AdSdk ShowInterstitial");
    StartRoutine(DelayedInterstitial(chosen));
}

engine::Routine AdSdk::DelayedInterstitial(AdBase* adapter) {
    // A delay of 0 or less means the next frame; a delay of 5 means a random wait between 0 and 5
    // seconds. The adapter pointer stays valid across the wait because adapters live for the whole
    // run.
    int delay = adConfig ? adConfig->delay() : 0;
    if (delay <= 0) co_await engine::NextFrame{};
    else co_await engine::WaitSeconds{engine::Random::Range(0.0f, static_cast<float>(delay))};
    if (mute) adapter->SetMute();
    // Sent before the adapter is asked to show, so listeners can react to the coming interstitial
    // first.
    PubSub::Broadcast(MESSAGE_ADSDK_EVENT, adapter, AdBase::AdEvent::interstitial_opened);
    adapter->ShowInterstitial();
}

// ---- rewarded video ---------------------------------------------------------------------

void AdSdk::ShowRewardedVideo(RewardCallback callback) {
    if (IsDogBad()) {
        Cancel();
        return;
    }
    // The limit itself still passes: with showVideoTimes at 3, a PopVideoTimes of 3 is accepted
    // and 4 is refused. The rating gate is not asked here.
    if (!IsAdConfInited() || !adConfig->showRewardedVideo() || adConfig->showVideoTimes() < PopVideoTimes) {
        OndrelUtils::Log("AdSdk IsAdConfInited false");
        Cancel();
        return;
    }
    AdBase* chosen = ChooseAdapter(AdKind::Video);
    if (!chosen) return;
    if (mute) chosen->SetMute();
    // Stored before the video starts, so the finished event finds it. It replaces any callback
    // still waiting, and is stored only once an adapter has been chosen; a refused request drops
    // it.
    rewardedVideoFinishCallback = std::move(callback);
    chosen->ShowRewardedVideo();
    PopVideoTimes += 1;
    PubSub::Broadcast(MESSAGE_ADSDK_EVENT, chosen, AdBase::AdEvent::rewardvideo_opened);
}

bool AdSdk::IsVideoReady() {
    for (auto& ad : adList)
        if (ad->IsVideoLoaded()) return true;
    return false;
}

// Applies the same checks as ShowRewardedVideo but sends no cancel message, so it can be asked
// repeatedly, for example to enable a button.
bool AdSdk::canWatchVideo() {
    if (IsDogBad()) return false;
    if (!IsAdConfInited() || !adConfig->showRewardedVideo()) return false;
    if (adConfig->showVideoTimes() < PopVideoTimes) return false;
    return IsVideoReady();
}

void AdSdk::ShowSwitchMenuVideo() {
    if (IsDogBad()) return;
    if (!IsAdConfInited() || !adConfig->showRewardedVideo() || !RateGatePasses()) return;
    GameSaveData* save = GameSaveData::Instance();
    if (save && save->Exist(LAST_DT_KEY)) {
        // A stored value that does not read leaves the time of this run.
        try {
            // Parsed into a local first, so lastDT changes only when the whole text was read.
            TimePoint stored;
            auto text = save->Load<std::string>(LAST_DT_KEY);
            if (text && ParseLocalDateTime(*text, stored)) lastDT = stored;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("AdSdk lastDT unreadable: ") + e.what());
        }
    }
    double minutes = MinutesBetween(lastDT, SdkClock::Now());
    // The interval must be exceeded, not just reached: with 5 minutes configured, 5.0 does not
    // pass and 5.1 does.
    if (minutes > adConfig->menuVideoInterval() && IsVideoReady()) {
        // The time is saved before the request, so the interval holds across restarts and starts
        // again even if ShowRewardedVideo then refuses.
        lastDT = SdkClock::Now();
        StoreLastDT();
        ShowRewardedVideo(nullptr);
    }
}

void AdSdk::StoreLastDT() {
    if (GameSaveData* save = GameSaveData::Instance()) save->Save(LAST_DT_KEY, FormatLocalDateTime(lastDT));
}

// ---- pause and resume -------------------------------------------------------------------

void AdSdk::OnPause() {
    pauseDT = SdkClock::Now();
    HideCurrentBanner();
}

void AdSdk::OnResume() {
    RemoteConfigProvider::ResetFetchBackoff();
    // A kill-switch check that found no server is tried again at once on return.
    if (WatchDog* dog = WatchDog::Instance()) dog->RetryNow();
    // Runs before the configuration test below because DoShowBanner makes its own checks.
    DoShowBanner();
    if (!adConfig) return;
    double minutes = MinutesBetween(pauseDT, SdkClock::Now());
    // Here reaching the interval is enough, and the time counted is the time spent away, not the
    // time since the last video.
    if (minutes >= adConfig->menuVideoInterval()) {
        std::ostringstream m;
        m << minutes;
        OndrelUtils::Log("AdSdk OnResume ts.TotalMinutes: " + m.str() + ", ready to play video!");
        // Restarts the menu video interval when a resume video is expected, so a menu video does
        // not follow right behind it. No video is started here; the broadcast below carries the
        // setting to the listeners.
        if (adConfig->resumeVideo() == 1 && IsVideoReady()) {
            lastDT = SdkClock::Now();
            StoreLastDT();
        }
        PubSub::Broadcast(MESSAGE_ADSDK_OPEN_ADS_LOADED, adConfig->resumeVideo());
    }
}

// ---- quit, rate and platform ------------------------------------------------------------

void AdSdk::ShowSelfAd(const SelfAdIconData* icon, bool needApp) {
    WatchDog* dog = WatchDog::Instance();
    if (!dog || dog->isDog()) return;
    SelfAdWrapper* own = nullptr;
    // Finds the self-promotion adapter by type; if there were several, the last one added would be
    // used.
    for (auto& ad : adList)
        if (auto* w = dynamic_cast<SelfAdWrapper*>(ad.get())) own = w;
    SelfAd* selfAd = SelfAd::Instance();
    if (!own || !selfAd) return;
    own->ShowInterstitial(icon ? selfAd->GetAvaiableAd(*icon, needApp) : selfAd->GetAvaiableAd("interstitial", needApp));
}

// Falls through three choices: the promotion dialog if an ad for "quit" is available, else the
// plain quit window, else sending the app to the background.
void AdSdk::ShowQuit() {
    WatchDog* dog = WatchDog::Instance();
    bool dogOk = dog && !dog->isDog();
    SelfAd* selfAd = SelfAd::Instance();
    std::optional<SelfAdUnit> unit;
    // The template lookup is needed only before the first dialog is made; an existing dialog is
    // reused without it.
    if (dogOk && showSelfAd && selfAd && selfAd->inited && (uiQuitDialog || engine::Templates::Has(std::string("Prefabs/") + SelfAdQuitDialog::TEMPLATE_NAME)))
        unit = selfAd->GetAvaiableAd("quit");
    if (unit) {
        // One promotion quit dialog is kept and shown again, rather than one more per request.
        engine::GameObject* canvas = canvasGo.Get();
        if (!uiQuitDialog) uiQuitDialog = SelfAdQuitDialog::Create(canvas ? canvas->transform() : nullptr);
        uiQuitDialog->SetAd(*unit);
        uiQuitDialog->ShowQuitDialog();
        return;
    }
    engine::GameObject* canvas = canvasGo.Get();
    if (canvas && UIQuitWindow::ShowUnder(canvas->transform())) return;
    SentToBack();
}

void AdSdk::SentToBack() {
    // Does nothing on platforms other than Android.
    if (engine::Application::platform() == engine::PlatformKind::Android) engine::AppTasks::Current().MoveTaskToBack();
}

void AdSdk::ShowRate() { engine::UrlOpener::OpenURL(engine::Application::StorePage()); }

bool AdSdk::IsShowingQuitDialog() { return uiQuitDialog && uiQuitDialog->GetDialogActiveSelf(); }

bool AdSdk::IsShowProvider(const std::string& name) const {
    if (!IsAdConfInited()) return false;
    for (auto& p : adConfig->providers)
        if (p == name) return true;
    return false;
}

// Gives an empty text until the configuration is ready, so GetRemoteConfig then yields no pairs
// and callers keep their defaults.
std::string AdSdk::GetOnlineParam(const std::string& key) const {
    return IsAdConfInited() ? adConfig->GetValue(key) : std::string();
}

OptionList AdSdk::GetRemoteConfig(const std::string& key) const { return AdConfig::ParserParams(GetOnlineParam(key)); }

bool AdSdk::IsShowSelfAd() {
    WatchDog* dog = WatchDog::Instance();
    if (!dog || dog->isDog() || !IsAdConfInited()) return false;
    SelfAd* selfAd = SelfAd::Instance();
    return selfAd && selfAd->IsShowAd() && showSelfAd;
}

// Beyond the self-promotion conditions, the board must have been rebuilt from this run's promotion
// file; a list merely restored from storage is not enough.
bool AdSdk::IsShowRewardBoard() {
    WatchDog* dog = WatchDog::Instance();
    if (!dog || dog->isDog()) return false;
    SelfAd* selfAd = SelfAd::Instance();
    AdRewardBoard* board = AdRewardBoard::Instance();
    return selfAd && selfAd->IsShowAd() && showSelfAd && board && board->inited;
}

void AdSdk::DebugFunction() {
    for (auto& ad : adList)
        engine::Log::Info("AdSdk ad = " + ad->ToString() + ", IsInterstitalLoaded = " + B(ad->IsInterstitalLoaded()) +
                          ", IsVideoLoaded = " + B(ad->IsVideoLoaded()) + ", IsBannerLoaded = " + B(ad->IsBannerLoaded()));
}

}  // namespace OndrelSDK
