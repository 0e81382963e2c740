#include "adsdk/SelfAd.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

#include "adsdk/AdRewardBoard.h"
#include "adsdk/AssetDownloader.h"
#include "adsdk/OndrelUtils.h"
#include "adsdk/PubSub.h"
#include "adsdk/SdkSettings.h"
#include "adsdk/WeightedDraw.h"
#include "engine/core/Log.h"
#include "engine/platform/services/UrlOpener.h"

namespace OndrelSDK {

namespace {

std::string B(bool v) { return engine::BoolText(v); }

std::string Trim(const std::string& s) {
    // The casts below keep bytes above 127, as in UTF-8 text, from reaching isspace as negative
    // values, which is undefined behaviour.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// A whole 32-bit number, nothing else.
bool ReadInt(const std::string& text, int32_t& out) {
    std::string t = Trim(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts a minus sign but no plus sign, so "+5" is read from the "5"; a lone "+"
    // is then empty and fails.
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    auto [p, ec] = std::from_chars(first, last, out);
    // Both tests are needed: "12x" converts to 12 but stops before the end, while "3000000000" is
    // consumed whole and reports a range error.
    return ec == std::errc() && p == last;
}

bool ReadJsonInt(const nlohmann::json& j, const char* key, int32_t& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;  // absent: the record's default
    // A value written as 5.0 or "5" is not an integer to the parser and fails the whole record.
    if (!it->is_number_integer()) return false;
    auto v = it->get<int64_t>();
    // Reading 64 bits first lets 3000000000 be noticed and refused instead of being cut to fit the
    // field.
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

std::string ReadJsonString(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> ReadJsonStrings(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

}  // namespace

// ---- shared helpers ---------------------------------------------------------------------

bool SelfAd::ReadApp(const nlohmann::json& j, JsonSelfAdJsonApp& app) {
    if (!j.is_object()) return false;
    app.portrait_pic = ReadJsonStrings(j, "portrait_pic");
    app.lanscape_pic = ReadJsonStrings(j, "lanscape_pic");
    app.url = ReadJsonString(j, "url");
    app.id = ReadJsonString(j, "id");
    app.title = ReadJsonString(j, "title");
    app.desc = ReadJsonString(j, "desc");
    // Missing or wrongly typed texts become empty, but a bad number rejects the record. The other
    // fields are already filled by then, so a caller must drop the app on false.
    return ReadJsonInt(j, "priority", app.priority) && ReadJsonInt(j, "reward", app.reward);
}

bool SelfAd::ParseEntry(const std::string& text, Entry& out) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // The part after the last comma is added too, even when empty, so parts[0] exists for
        // every input. "a.png,5,com.app" gives three parts; "a.png," gives an empty second one,
        // which fails as a weight.
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Clears what an earlier parse left behind, so "a.png" alone ends with weight 1 and no bundle
    // id.
    out = Entry{};
    out.file = parts[0];
    if (parts.size() >= 2 && !ReadInt(parts[1], out.weight)) return false;
    if (out.weight < 0) out.weight = 0;
    if (parts.size() > 2) out.bundleId = parts[2];
    return true;
}

std::string SelfAd::AppendQuery(const std::string& url, const std::string& query) {
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

bool SelfAd::IsStoreLinkAllowed(const std::string& url) {
    auto starts = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    // Both tests must pass, so the opener's own rules can narrow this choice but not widen it.
    return (starts("market://") || starts("https://")) && engine::UrlOpener::IsAllowed(url);
}

bool SelfAd::OpenStoreLink(const std::string& url) {
    if (!IsStoreLinkAllowed(url)) {
        OndrelUtils::Log("SelfAd refuses to open a store link that is not market:// or https://: " + url);
        return false;
    }
    return engine::UrlOpener::OpenURL(url);
}

// On a cache hit `done` runs before this returns, so a caller must have everything the callback
// uses ready beforehand. Without a downloader `done` is not called.
void SelfAd::FetchIntoCache(const std::string& url, float delay, int retries,
                            std::function<void(const std::string&)> done) {
    AssetDownloader* downloader = AssetDownloader::Instance();
    if (!downloader) return;
    std::string cached = downloader->GetCachedAssetFilePath(url);
    if (!cached.empty()) {
        done(cached);
        return;
    }
    downloader->DownloadFile(url, delay, retries, std::move(done));
}

// ---- reading the promotion file ---------------------------------------------------------

void SelfAd::Init(const std::string& confUrl, const std::string& iconUrl, const std::string& picUrl) {
    if (started_) {
        OndrelUtils::Log("SelfAd Init again ignored, the promotion file is read once per run");
        return;
    }
    started_ = true;
    const std::string base = SdkSettings::Get().ContentServerBase();
    mConfUrl = confUrl.empty() ? base + CONF_PATH : confUrl;
    mIconUrl = iconUrl.empty() ? base + ICON_PATH : iconUrl;
    mPicUrl = picUrl.empty() ? base + PIC_PATH : picUrl;
    engine::Log::Info("SelfAd Init, this.mConfUrl: " + mConfUrl);
    engine::Log::Info("SelfAd Init, this.mIconUrl: " + mIconUrl);
    engine::Log::Info("SelfAd Init, this.mPicUrl: " + mPicUrl);
    engine::Ref<SelfAd> self(this);
    AssetDownloader::Instance()->DownloadContent(mConfUrl, 0, 3, [self](const std::string& text) {
        SelfAd* ad = self.Get();
        if (!ad) return;
        engine::Log::Info("AdSdk selfad DownloadContent content: " + engine::LogQuote(text));
        ad->StartRoutine(ad->ReadRoutine(text).Labelled("promotion file " + ad->mConfUrl));
    });
}

engine::Routine SelfAd::ReadRoutine(std::string text) {
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (text.empty() || file.is_discarded() || !file.is_object()) {
        OndrelUtils::Log("SelfAd promotion file is not a JSON object, nothing to promote");
        co_return;
    }

    selfAdIconList.clear();
    if (auto icons = file.find("icon"); icons != file.end() && icons->is_array()) {
        for (const auto& value : *icons) {
            co_await engine::NextFixedStep{};
            Entry entry;
            if (!value.is_string() || !ParseEntry(value.get<std::string>(), entry)) {
                OndrelUtils::Log("SelfAd icon entry " + engine::LogQuote(value.dump()) + " has a weight that is not a number, skipped");
                continue;
            }
            auto icon = std::make_shared<SelfAdIconData>();
            icon->icon = entry.file;
            icon->iconUrl = mIconUrl + entry.file;
            icon->priority = entry.weight;
            icon->id = entry.bundleId;
            const std::string url = icon->iconUrl;
            std::weak_ptr<SelfAdIconData> weak = icon;
            bool cached = !AssetDownloader::Instance()->GetCachedAssetFilePath(url).empty();
            FetchIntoCache(url, 0.2f, 1, [weak, url, cached](const std::string& path) {
                auto i = weak.lock();
                if (!i) return;
                i->iconUrl = path;
                i->isLoaded = true;
                if (cached) return;  // an icon already in the cache is not announced
                engine::Log::Info("FetchPicture _picture = " + url + ", localSavePath = " + path);
                PubSub::Broadcast(SelfAdIconData::AD_ICON_DOWNLOAD_COMPLETED, i.get());
            });
            selfAdIconList.push_back(std::move(icon));
        }
    }

    if (auto apps = file.find("app"); apps != file.end() && apps->is_array()) {
        for (const auto& value : *apps) {
            co_await engine::NextFixedStep{};
            JsonSelfAdJsonApp app;
            if (!ReadApp(value, app)) {
                OndrelUtils::Log("SelfAd app record " + ReadJsonString(value.is_object() ? value : nlohmann::json::object(), "id") +
                                 " has a priority or reward that is not a whole number, skipped");
                continue;
            }
            auto data = SelfAdUnitData::Create(app, mPicUrl);
            data->FetchPictures();
            selfAdUnitList.push_back(std::move(data));
        }
    }

    auto show = file.find("show");
    inited = show != file.end() && show->is_string() && show->get<std::string>() == "true";
    read_ = true;
    if (AdRewardBoard* board = AdRewardBoard::Instance()) board->InitAds();
}

// ---- answers ----------------------------------------------------------------------------

bool SelfAd::IsShowAd() {
    bool iconReady = false, adReady = false;
    for (auto& icon : selfAdIconList) iconReady = iconReady || icon->isLoaded;
    for (auto& app : selfAdUnitList) adReady = adReady || app->IsLoaded();
    OndrelUtils::Log("selfAd IsShowAd iconReady = " + B(iconReady) + ", adReady = " + B(adReady));
    // One loaded icon and one loaded app are enough, and they need not belong together. Empty
    // lists give false.
    return inited && iconReady && adReady;
}

bool SelfAd::CanDrawUnit() const {
    if (!inited) return false;
    // An app with weight 0 does not count, even with its pictures ready.
    for (auto& app : selfAdUnitList)
        if (app->priority > 0 && app->CanDraw()) return true;
    return false;
}

std::shared_ptr<SelfAdIconData> SelfAd::GetRandomIcon(const std::string& bundleId, bool needApp) {
    WeightedDraw<std::shared_ptr<SelfAdIconData>> draw;
    for (auto& icon : selfAdIconList) {
        // An icon must pass three filters: its file is loaded, it matches bundleId unless that is
        // empty, and, with needApp, its app has a picture ready. An icon that names no app passes
        // the last one in any case.
        if (!icon->isLoaded) continue;
        if (!bundleId.empty() && icon->id != bundleId) continue;
        if (!icon->id.empty() && needApp && !GetAdUnitByBundleId(icon->id, selfAdUnitList)) continue;
        draw.Add(icon, icon->priority);
    }
    auto picked = draw.Draw();
    if (!picked) return nullptr;
    // Every successful draw is announced as a shown icon, so this method is not a way to merely
    // test for one.
    PubSub::Broadcast(selfAdIconShow, picked->get());
    return *picked;
}

std::shared_ptr<SelfAdUnitData> SelfAd::GetAdUnitByBundleId(const std::string& bundleId,
                                                            const std::vector<std::shared_ptr<SelfAdUnitData>>& list) {
    // When an id is listed twice, an entry that is not loaded is passed over in favour of a later
    // one that is.
    for (auto& app : list)
        if (app->id == bundleId && app->IsLoaded()) return app;
    return nullptr;
}

std::shared_ptr<SelfAdUnitData> SelfAd::GetRandomAdUnit(const std::vector<std::shared_ptr<SelfAdUnitData>>& list) {
    WeightedDraw<std::shared_ptr<SelfAdUnitData>> draw;
    for (auto& app : list) {
        bool loaded = app->IsLoaded();
        if (loaded) draw.Add(app, app->priority);
        OndrelUtils::Log("SelfAd GetRandomAdUnit SelfAdUnitData.IsLoaded() = " + B(loaded) +
                         ", total = " + std::to_string(draw.total()));
    }
    // With no app loaded the draw is empty and the result is null.
    return draw.Draw().value_or(nullptr);
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const SelfAdIconData& icon, bool needApp) {
    (void)needApp;
    // An icon that names an app leads to that app whatever its weight; one without a name gets a
    // weighted draw among the loaded apps. The icon's file name then serves as the slot.
    auto app = icon.id.empty() ? GetRandomAdUnit(selfAdUnitList) : GetAdUnitByBundleId(icon.id, selfAdUnitList);
    if (!app) return std::nullopt;
    return app->GetAdAsset(icon.icon);
}

std::optional<SelfAdUnit> SelfAd::GetAvaiableAd(const std::string& slot, bool needApp) {
    (void)needApp;
    auto app = GetRandomAdUnit(selfAdUnitList);
    if (!app) return std::nullopt;
    return app->GetAdAsset(slot);
}

}  // namespace OndrelSDK
