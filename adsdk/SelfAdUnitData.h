#pragma once
// One promoted app with the pictures of the orientation this game is built for. Its pictures
// start fetching into the cache when it is made; the app can be offered once one of them is in.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adsdk/JsonSelfAdJsonApp.h"
#include "adsdk/SelfAdUnit.h"
#include "adsdk/SelfAdUnitAsset.h"

namespace OndrelSDK {

class SelfAdUnitData : public std::enable_shared_from_this<SelfAdUnitData> {
public:
    std::vector<std::shared_ptr<SelfAdUnitAsset>> assetsPortrait;
    std::string url;
    int32_t priority = 0;
    std::string id;
    std::string title;
    std::string desc;
    int32_t reward = 0;
    // Never set by the SDK itself; an app marked so is not offered.
    bool packageInstalled = false;

    // Takes the app's texts and the pictures of the configured orientation; pictures whose
    // weight does not read are logged and left out. Call FetchPictures once it is owned.
    static std::shared_ptr<SelfAdUnitData> Create(const JsonSelfAdJsonApp& app, const std::string& picBaseUrl);
    void FetchPictures();

    // At least one picture is ready.
    bool IsLoaded() const;
    // A ready picture drawn by weight, as a unit for the given slot ("interstitial", "quit", an
    // icon's file name); none when no picture with a weight is ready.
    std::optional<SelfAdUnit> GetAdAsset(const std::string& slot) const;
    // True when GetAdAsset can draw something.
    bool CanDraw() const;
};

}  // namespace OndrelSDK
