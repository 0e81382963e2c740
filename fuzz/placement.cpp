// The placement file from the content server: the maker's apps shown as cards and grid items in
// the picture lists, each with its pictures per card size, store link and weight. Read as the
// placement reader reads it, then drawn from as the lists draw a card.
#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "adsdk/WeightedDraw.h"
#include "ads/SelfAdPlacement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const nlohmann::json file = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (file.is_discarded() || !file.is_object()) return 0;
    auto units = file.find("adunits");
    if (units == file.end() || !units->is_array()) return 0;
    const std::string base = "https://pictures.invalid/ondrel";
    OndrelSDK::WeightedDraw<SelfAdPlacementUnitData*> apps;
    std::vector<std::shared_ptr<SelfAdPlacementUnitData>> read;
    for (const auto& value : *units) {
        auto app = SelfAdPlacement::ReadApp(value, base);
        if (!app) continue;
        fuzz::Expect(!app->id.empty(), "every app has an id");
        fuzz::Expect(app->priority >= 0, "priorities are never negative");
        for (const auto& asset : app->assets) {
            fuzz::Expect(!asset->assetName.empty(), "every picture has a file name");
            const std::string& url = asset->assetUrl;
            // App id and file name are one path part each: nothing climbs out of the picture folder.
            fuzz::Expect(url.rfind(base + "/", 0) == 0, "pictures stay under the picture folder");
            const std::string rest = url.substr(base.size() + 1);
            fuzz::Expect(std::count(rest.begin(), rest.end(), '/') == 1, "app id and file name are one part each");
            asset->isLoaded = true;
        }
        apps.Add(app.get(), app->priority);
        fuzz::Expect(apps.total() >= 0, "the running weight never wraps");
        read.push_back(std::move(app));
    }
    if (auto picked = apps.Draw()) {
        fuzz::Expect((*picked)->priority > 0, "an app without weight is never drawn");
        for (auto kind : {SelfAdPlacementSize::SIZE_CARD, SelfAdPlacementSize::SIZE_ITEM}) {
            auto unit = (*picked)->GetAdAsset(SelfAdPlacement::SLOT, kind);
            if (unit) fuzz::Expect(unit->url.find("&referrer=") != std::string::npos, "a card's link carries its referrer");
        }
    }
    return 0;
}
