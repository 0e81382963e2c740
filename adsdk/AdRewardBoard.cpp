/*
 * Keeps the stored list of promoted apps in step with the installed packages and with the current
 * promotion data. Awake loads the list and listens for icon downloads; InitAds later starts a
 * routine that merges the available apps into it over several fixed steps. Icon reports, state
 * refreshes and given rewards edit the same list and save it. Readers get an empty result until
 * the first merge has finished.
 */
#include "adsdk/AdRewardBoard.h"

#include "adsdk/GameSaveData.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/SelfAdIconData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace OndrelSDK {

namespace {

int32_t StateFor(const std::string& appId) {
    return OndrelUtils::IsPackageInstalled(appId) ? AdRewardSave::APP_STATE_INSTALLED
                                                  : AdRewardSave::APP_STATE_NOT_INTALL;
}

// The first downloaded icon of an app, without a draw (a draw is also an announcement that the
// icon was shown).
std::shared_ptr<SelfAdIconData> LoadedIconOf(const SelfAd& selfAd, const std::string& appId) {
    for (auto& icon : selfAd.selfAdIconList)
        if (icon->isLoaded && icon->id == appId) return icon;
    return nullptr;
}

// The icon may be null, which leaves the link empty for OnIconDownloaded to fill later. The store
// link carries this game's identifier as its source.
AdRewardSave MakeRecord(const SelfAdUnitData& app, const SelfAdIconData* icon) {
    AdRewardSave r;
    r.appId = app.id;
    r.reward = app.reward;
    r.title = app.title;
    r.desc = app.desc;
    r.state = StateFor(app.id);
    r.version = "1.0";
    r.url = SelfAd::AppendQuery(app.url, "utm_source=" + engine::Application::identifier() + "&utm_campaign=more");
    r.icon = icon ? icon->iconUrl : std::string();
    return r;
}

}  // namespace

void AdRewardBoard::Awake() {
    // A record that does not read is set aside under its own key, not overwritten: the states in
    // it say which rewards were already given.
    std::string error;
    adRewardSave = engine::JsonRecords::LoadOrSetAside<std::vector<AdRewardSave>>(SAVE_KEY, &error);
    if (!error.empty()) OndrelUtils::Log("AdRewardBoard load data exp: " + error);
    if (adRewardSave) {
        // Only records not yet installed are checked again, so a rewarded app cannot fall back to
        // an earlier state.
        for (auto& r : *adRewardSave)
            if (r.state == AdRewardSave::APP_STATE_NOT_INTALL) r.state = StateFor(r.appId);
        Save();
    }
    onIcon_ = Action<SelfAdIconData*>(this, &AdRewardBoard::OnIconDownloaded);
    PubSub::AddListener(SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, onIcon_);
}

void AdRewardBoard::OnDestroy() {
    PubSub::RemoveListener(SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, onIcon_);
    Singleton<AdRewardBoard>::OnDestroy();
}

void AdRewardBoard::OnIconDownloaded(SelfAdIconData* icon) {
    if (!adRewardSave || !icon) return;
    // Only the first record with this id takes the link, and an id without a record changes
    // nothing.
    for (auto& r : *adRewardSave) {
        if (r.appId == icon->id) {
            r.icon = icon->iconUrl;
            Save();
            return;
        }
    }
}

void AdRewardBoard::InitAds() {
    SelfAd* selfAd = SelfAd::Instance();
    // The routine spans many steps, so a second call while it runs is dropped; two merges would
    // otherwise edit the list in turns.
    if (!selfAd || !selfAd->inited || rebuilding_) return;
    rebuilding_ = true;
    StartRoutine(RebuildRoutine());
}

engine::Routine AdRewardBoard::RebuildRoutine() {
    bool startedEmpty = false;
    // Only a missing list counts as a fresh start. A stored list that is merely empty takes the
    // merge path below.
    if (!adRewardSave) {
        adRewardSave.emplace();
        startedEmpty = true;
    }
    SelfAd* selfAd = SelfAd::Instance();
    auto apps = selfAd->GetAvailableInstallAds();
    engine::Log::Info("InitAds allAds: " + std::to_string(apps.size()));
    for (auto& app : apps) {
        co_await engine::NextFixedStep{};
        std::shared_ptr<SelfAdIconData> icon = selfAd->GetRandomIcon(app->id, false);
        co_await engine::NextFixedStep{};
        // An icon that finished downloading during that step was announced before this app had a
        // record to take it; take it now, or the record would wait for it until the next rebuild.
        if (!icon) icon = LoadedIconOf(*selfAd, app->id);
        // A fresh list keeps the order of the promotion data, because each app is appended.
        if (startedEmpty) {
            adRewardSave->push_back(MakeRecord(*app, icon.get()));
        } else {
            // New apps go to the front one by one: with A stored and B, then C offered, the list
            // ends as C, B, A. A known app only has its icon replaced, so its state, reward, texts
            // and link stay as stored.
            auto it = std::find_if(adRewardSave->begin(), adRewardSave->end(),
                                   [&](const AdRewardSave& r) { return r.appId == app->id; });
            if (it == adRewardSave->end()) adRewardSave->insert(adRewardSave->begin(), MakeRecord(*app, icon.get()));
            else it->icon = icon ? icon->iconUrl : std::string();
        }
        co_await engine::NextFixedStep{};
    }
    // The list is written once, after the last app, and only then does inited let GetAdRewardList
    // return records.
    Save();
    inited = true;
    rebuilding_ = false;
}

void AdRewardBoard::RefreshAllState() {
    OndrelUtils::GetAllPackages();
    if (!adRewardSave) return;
    // States only move forward here: an app removed after being seen as installed stays installed
    // on the board.
    for (auto& r : *adRewardSave)
        if (r.state == AdRewardSave::APP_STATE_NOT_INTALL && OndrelUtils::IsPackageInstalled(r.appId))
            r.state = AdRewardSave::APP_STATE_INSTALLED;
    Save();
}

std::vector<AdRewardSave> AdRewardBoard::GetAdRewardList() const {
    std::vector<AdRewardSave> out;
    SelfAd* selfAd = SelfAd::Instance();
    if (!inited || !selfAd || !selfAd->inited || !adRewardSave) return out;
    // Rewarded apps are left out, so a reward already given is not offered again. The result is a
    // copy, and changing it does not touch the stored list.
    for (auto& r : *adRewardSave)
        if (r.state == AdRewardSave::APP_STATE_NOT_INTALL || r.state == AdRewardSave::APP_STATE_INSTALLED)
            out.push_back(r);
    return out;
}

bool AdRewardBoard::OpenMarket(const std::string& appId, const std::string& url) {
    (void)appId;
    return SelfAd::OpenStoreLink(url);
}

// The rewarded state is final, since Awake and RefreshAllState only change records that are not
// installed. An unknown id alters no record.
void AdRewardBoard::SetRewardGot(const std::string& appId) {
    if (adRewardSave) {
        for (auto& r : *adRewardSave) {
            if (r.appId == appId) {
                r.state = AdRewardSave::APP_STATE_REWARED;
                break;
            }
        }
    }
    Save();
}

void AdRewardBoard::Save() {
    // With no list loaded or built, nothing is written.
    if (!adRewardSave) return;
    if (GameSaveData* save = GameSaveData::Instance()) save->Save(SAVE_KEY, *adRewardSave);
}

}  // namespace OndrelSDK
