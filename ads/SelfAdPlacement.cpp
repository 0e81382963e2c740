/*
 * Turns the placement file into a list of advertised apps and hands out random pictures from it.
 * Init reads the remote options and downloads the file, ReadRoutine builds the app list and starts
 * the picture downloads, and AD_PLACEMENT_READY tells the game the list is there. Pictures may
 * still be arriving then, so the draws look at isLoaded at the time they are asked. A draw has two
 * steps, first an app and then one of its pictures, and either may come up empty.
 */
#include "ads/SelfAdPlacement.h"

#include <nlohmann/json.hpp>

#include "adsdk/AdSdk.h"
#include "adsdk/AssetDownloader.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SdkSettings.h"
#include "adsdk/SelfAd.h"
#include "adsdk/WeightedDraw.h"
#include "common/Messenger.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

using engine::Log;

namespace {
// A text member of a record, "" when it is missing or not text.
std::string Text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// One loaded picture of any size is enough, so a loaded app may still have nothing in the size a
// card needs.
bool SelfAdPlacementUnitData::IsLoaded() const {
    for (auto& a : assets)
        if (a->isLoaded) return true;
    return false;
}

std::optional<OndrelSDK::SelfAdUnit> SelfAdPlacementUnitData::GetAdAsset(const std::string& slot,
                                                                          SelfAdPlacementSize size) const {
    const std::string key = SelfAdPlacement::GetKeyBySize(size);
    OndrelSDK::WeightedDraw<SelfAdPlacementUnitAsset*> draw;
    // Only pictures already in the cache and of the exact size key take part. ReadApp leaves their
    // priority at 100, so they weigh the same.
    for (auto& a : assets)
        if (a->isLoaded && a->size == key) draw.Add(a.get(), a->priority);
    auto picked = draw.Draw();
    if (!picked) return std::nullopt;
    OndrelSDK::SelfAdUnit unit;
    unit.assetName = (*picked)->assetName;
    // For a loaded picture assetUrl is the path of the cached file, no longer a web address.
    unit.texture = (*picked)->assetUrl;
    const std::string referrer = "utm_source=" + engine::Application::identifier() + "&utm_campaign=native," + slot;
    // The referrer is escaped as a whole, so its own "=" and "&" stay inside the one parameter. It
    // is joined with "&", so url must already carry a query.
    unit.url = url + "&referrer=" + OndrelSDK::OndrelUtils::PercentEncode(referrer);
    return unit;
}

void SelfAdPlacementUnitData::FetchPictures() {
    for (auto& asset : assets) {
        // The download does not keep the asset alive: if the app's data is dropped meanwhile,
        // lock() fails and the result is ignored.
        std::weak_ptr<SelfAdPlacementUnitAsset> weak = asset;
        OndrelSDK::SelfAd::FetchIntoCache(asset->assetUrl, 0.0f, 1, [weak](const std::string& path) {
            if (auto a = weak.lock()) {
                // The path replaces the address before the flag goes up, so isLoaded means that
                // assetUrl is a local file. FetchPictures is therefore meant to run once per app,
                // since a second call would pass the path as an address.
                a->assetUrl = path;
                a->isLoaded = true;
            }
        });
    }
}

// These keys must equal the size names under "pics" in the placement file. They name the picture's
// size, not the card's: an item picture is 400x400 while its card is 310 wide.
std::string SelfAdPlacement::GetKeyBySize(SelfAdPlacementSize size) {
    switch (size) {
        case SelfAdPlacementSize::SIZE_PORTRAIT: return "720x1280";
        case SelfAdPlacementSize::SIZE_LANSCAPE: return "1280x720";
        case SelfAdPlacementSize::SIZE_CARD: return "550x300";
        case SelfAdPlacementSize::SIZE_ITEM: return "400x400";
    }
    return "";
}

std::string SelfAdPlacement::PictureUrl(const std::string& base, const std::string& appId, const std::string& file) {
    return base + "/" + OndrelSDK::OndrelUtils::PercentEncode(appId) + "/" + OndrelSDK::OndrelUtils::PercentEncode(file);
}

void SelfAdPlacement::Init() {
    OndrelSDK::AdSdk* sdk = OndrelSDK::AdSdk::Instance();
    // Init is called on every complete configuration read, so started_ keeps the file from being
    // loaded twice.
    if (!sdk || !sdk->adConfig || started_) return;
    std::string conf;
    for (auto& [name, value] : sdk->adConfig->GetPlacementOpts()) {
        if (name == "exe" && value == "1") {
            isEnabled = true;
        } else if (name == "conf") {
            conf = value;
        } else if ((name == "card_index" || name == "item_step") && !value.empty()) {
            // A value that is no number leaves that kind of card out, not the whole set-up.
            const int n = OndrelSDK::OndrelUtils::ParserInt(value, -1);
            // -1 is both the fallback and a valid "off" value, so the text is compared too: "abc"
            // gives -1 with a warning, "-1" gives -1 quietly, "4" gives 4.
            if (n == -1 && value != "-1") Log::Warning("SelfAdPlacement " + name + " is not a number: " + engine::LogQuote(value));
            (name == "card_index" ? cardIndex : itemStep) = n;
        }
    }
    // started_ is still false here, so a later configuration that turns the cards on can start
    // them.
    if (!isEnabled) return;
    started_ = true;
    const std::string base = OndrelSDK::SdkSettings::Get().ContentServerBase();
    // "conf" replaces the whole address, not just the path. The pictures still come from the
    // content server.
    mConfUrl = conf.empty() ? base + CONF_PATH : conf;
    Log::Info("SelfAdPlacement Init, this.mConfUrl: " + mConfUrl);
    // The download may end after this object is gone; the Ref then gives null and the text is
    // dropped.
    engine::Ref<SelfAdPlacement> self(this);
    OndrelSDK::AssetDownloader::Instance()->DownloadContent(mConfUrl, 0, 3, [self](const std::string& text) {
        SelfAdPlacement* p = self.Get();
        if (!p) return;
        Log::Info("AdSdk SelfAdPlacement DownloadContent content: " + engine::LogQuote(text));
        p->StartRoutine(p->ReadRoutine(text).Labelled("placement file " + p->mConfUrl));
    });
}

std::shared_ptr<SelfAdPlacementUnitData> SelfAdPlacement::ReadApp(const nlohmann::json& app,
                                                                  const std::string& pictureBase) {
    if (!app.is_object()) return nullptr;
    const std::string id = Text(app, "id");
    if (id.empty()) return nullptr;
    auto data = std::make_shared<SelfAdPlacementUnitData>();
    auto pics = app.find("pics");
    if (pics != app.end() && pics->is_object()) {
        for (auto& [size, files] : pics->items()) {
            if (!files.is_array()) continue;
            for (const auto& f : files) {
                // A bad entry costs just that picture; the rest of the app is kept.
                if (!f.is_string() || f.get<std::string>().empty()) continue;
                auto asset = std::make_shared<SelfAdPlacementUnitAsset>();
                asset->assetName = f.get<std::string>();
                asset->size = size;
                // With "550x300": ["a.png"] under app id "x", the asset gets size "550x300" and an
                // address ending in "/x/a.png".
                asset->assetUrl = PictureUrl(pictureBase, id, asset->assetName);
                data->assets.push_back(std::move(asset));
            }
        }
    }
    data->url = Text(app, "url");
    auto pr = app.find("priority");
    // A missing or non-integer priority counts as 0, and so does a negative one such as -5.
    data->priority = pr != app.end() && pr->is_number_integer() ? std::max(0, pr->get<int>()) : 0;
    data->id = id;
    data->title = Text(app, "title");
    data->desc = Text(app, "desc");
    return data;
}

// The text is taken by value because the routine goes on after the download callback that passed
// it has returned.
engine::Routine SelfAdPlacement::ReadRoutine(std::string text) {
    if (text.empty()) co_return;
    // With exceptions off, broken JSON gives a discarded value, which is no object, so it ends
    // here like any other wrong file.
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object()) co_return;
    const std::string base = OndrelSDK::SdkSettings::Get().ContentServerBase() + PIC_PATH;
    const bool show = Text(file, "show") == "true";
    auto units = file.find("adunits");
    if (units != file.end() && units->is_array()) {
        for (const auto& app : *units) {
            // Waiting a step before each record spreads a long file over many steps instead of
            // stalling one frame.
            co_await engine::NextFixedStep{};
            auto data = ReadApp(app, base);
            // The running game itself and apps the player already has are not advertised.
            if (!data || data->id == engine::Application::identifier() ||
                OndrelSDK::OndrelUtils::IsPackageInstalled(data->id))
                continue;
            data->FetchPictures();
            selfAdPlacementUnitList.push_back(std::move(data));
        }
    }
    Log::Info("SelfAdPlacement Fetch count: " + std::to_string(selfAdPlacementUnitList.size()));
    if (selfAdPlacementUnitList.empty()) co_return;
    // The message below goes out even when "show" is not the text "true"; inited then stays false,
    // so the message alone does not mean the cards are on. An empty list ends earlier, without a
    // message.
    inited = show;
    Messenger::Broadcast(AD_PLACEMENT_READY);
}

// Apps without a loaded picture stay out whatever their priority: with priorities 30, 50 and 10
// and the second not loaded, just 30 and 10 enter the draw. Null when no app is drawn.
std::shared_ptr<SelfAdPlacementUnitData> SelfAdPlacement::GetRandomAdUnit() {
    OndrelSDK::WeightedDraw<std::shared_ptr<SelfAdPlacementUnitData>> draw;
    for (auto& app : selfAdPlacementUnitList) {
        const bool loaded = app->IsLoaded();
        if (loaded) draw.Add(app, app->priority);
        Log::Info(std::string("SelfAdPlacement GetRandomAdUnit SelfAdPlacementUnitData.IsLoaded() = ") +
                  engine::BoolText(loaded) + ", total = " + std::to_string(draw.total()));
    }
    return draw.Draw().value_or(nullptr);
}

// The size is not looked at until the app is drawn, so the result is empty when that app lacks a
// loaded picture of this size.
std::optional<OndrelSDK::SelfAdUnit> SelfAdPlacement::GetAvaiableAd(const std::string& slot, SelfAdPlacementSize size) {
    auto app = GetRandomAdUnit();
    return app ? app->GetAdAsset(slot, size) : std::nullopt;
}
