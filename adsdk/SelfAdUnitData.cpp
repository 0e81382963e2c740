#include "adsdk/SelfAdUnitData.h"

#include "adsdk/Config.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/SelfAd.h"
#include "adsdk/WeightedDraw.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace OndrelSDK {

std::shared_ptr<SelfAdUnitData> SelfAdUnitData::Create(const JsonSelfAdJsonApp& app, const std::string& picBaseUrl) {
    auto data = std::make_shared<SelfAdUnitData>();
    const auto& pictures = Config::AD_ORIENTATION == 1 ? app.lanscape_pic : app.portrait_pic;
    for (const std::string& text : pictures) {
        SelfAd::Entry entry;
        if (!SelfAd::ParseEntry(text, entry)) {
            OndrelUtils::Log("SelfAd picture " + engine::LogQuote(text) + " of " + engine::LogQuote(app.id) + " has a weight that is not a number, skipped");
            continue;
        }
        auto asset = std::make_shared<SelfAdUnitAsset>();
        asset->assetName = entry.file;
        asset->assetUrl = picBaseUrl + entry.file;
        asset->priority = entry.weight;
        data->assetsPortrait.push_back(std::move(asset));
    }
    data->url = app.url;
    data->priority = app.priority < 0 ? 0 : app.priority;
    data->id = app.id;
    data->title = app.title;
    data->desc = app.desc;
    data->reward = app.reward;
    // An app the player already has is not promoted to them (the interstitial, the quit dialog and
    // the icons draw among offerable apps only); the reward board still lists it, as installed.
    data->packageInstalled = OndrelUtils::IsPackageInstalled(app.id);
    return data;
}

void SelfAdUnitData::FetchPictures() {
    for (auto& asset : assetsPortrait) {
        // The callback holds the picture weakly, so a fetch that ends after the app data is gone
        // changes nothing.
        std::weak_ptr<SelfAdUnitAsset> weak = asset;
        SelfAd::FetchIntoCache(asset->assetUrl, 2.5f, 1, [weak](const std::string& path) {
            if (auto a = weak.lock()) {
                // The local path replaces the web address, because GetAdAsset passes assetUrl on
                // as the texture.
                a->assetUrl = path;
                a->isLoaded = true;
            }
        });
    }
}

bool SelfAdUnitData::IsLoaded() const {
    if (packageInstalled) return false;
    for (auto& asset : assetsPortrait)
        if (asset->isLoaded) return true;
    return false;
}

// Stricter than IsLoaded: a ready picture of weight 0 satisfies that check but can't be drawn.
bool SelfAdUnitData::CanDraw() const {
    if (!IsLoaded()) return false;
    for (auto& asset : assetsPortrait)
        if (asset->isLoaded && asset->priority > 0) return true;
    return false;
}

std::optional<SelfAdUnit> SelfAdUnitData::GetAdAsset(const std::string& slot) const {
    // Ready pictures with weights 1 and 3 give running totals 1 and 4: a draw of 0 picks the
    // first, 1 to 3 the second.
    WeightedDraw<SelfAdUnitAsset*> draw;
    for (auto& asset : assetsPortrait)
        if (asset->isLoaded) draw.Add(asset.get(), asset->priority);
    auto picked = draw.Draw();
    if (!picked) return std::nullopt;
    SelfAdUnit unit;
    unit.assetName = (*picked)->assetName;
    unit.texture = (*picked)->assetUrl;
    std::string referrer =
        "utm_source=" + engine::Application::identifier() + "&utm_campaign=" + unit.assetName + "," + slot;
    // The referrer is encoded as one value; otherwise its own & would split utm_campaign off as a
    // separate parameter.
    unit.url = SelfAd::AppendQuery(url, "referrer=" + OndrelUtils::PercentEncode(referrer));
    return unit;
}

}  // namespace OndrelSDK
