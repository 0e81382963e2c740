#pragma once
// Ad cards for the maker's other apps inside the game's picture lists: which apps, and their
// pictures per card size, come from a placement file on the content server (remote option
// "own_n_opts": "exe=1" turns the cards on, "conf" names the file, "card_index" the banner page
// and "item_step" the grid interval). Pictures load into the SDK's cache.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "adsdk/SelfAdUnit.h"
#include "common/Singleton.h"
#include "engine/core/Routine.h"

enum class SelfAdPlacementSize : int32_t {
    SIZE_PORTRAIT = 0,
    SIZE_LANSCAPE = 1,
    SIZE_CARD = 2,
    SIZE_ITEM = 3,
};

struct SelfAdPlacementUnitAsset {
    std::string assetUrl;  // the cached file once downloaded
    std::string assetName;
    std::string size;
    int32_t priority = 100;
    bool isLoaded = false;
};

class SelfAdPlacementUnitData {
public:
    std::vector<std::shared_ptr<SelfAdPlacementUnitAsset>> assets;
    std::string url;
    int32_t priority = 0;
    std::string id;
    std::string title;
    std::string desc;

    bool IsLoaded() const;
    // A loaded picture of `size`, drawn evenly, as a unit whose store link carries the referrer
    // of a native placement in `slot`.
    std::optional<OndrelSDK::SelfAdUnit> GetAdAsset(const std::string& slot, SelfAdPlacementSize size) const;
    void FetchPictures();
};

class SelfAdPlacement : public Singleton<SelfAdPlacement> {
public:
    static constexpr const char* AD_PLACEMENT_READY = "AD_PLACEMENT_READY";
    static constexpr const char* AD_PLACEMENT_FILE_NOT_FOUND = "AD_PLACEMENT_FILE_NOT_FOUND";
    static constexpr const char* CONF_PATH = "/ondrel/conf/tintari.conf";
    static constexpr const char* PIC_PATH = "/ondrel";
    static constexpr const char* SLOT = "placement";

    int32_t cardIndex = -1;
    int32_t itemStep = -1;
    bool isEnabled = false;
    std::vector<std::shared_ptr<SelfAdPlacementUnitData>> selfAdPlacementUnitList;
    bool inited = false;
    std::string mConfUrl;

    void Init();
    std::shared_ptr<SelfAdPlacementUnitData> GetRandomAdUnit();
    std::optional<OndrelSDK::SelfAdUnit> GetAvaiableAd(const std::string& slot, SelfAdPlacementSize size);
    static std::string GetKeyBySize(SelfAdPlacementSize size);
    std::string ToString() const { return "placement"; }

    // The address of one picture: app id and file name each escaped as a path part.
    static std::string PictureUrl(const std::string& base, const std::string& appId, const std::string& file);
    // One app record of the placement file, its pictures addressed under `pictureBase`; null when
    // the record is no object or has no id. Nothing is fetched yet.
    static std::shared_ptr<SelfAdPlacementUnitData> ReadApp(const nlohmann::json& app, const std::string& pictureBase);

private:
    engine::Routine ReadRoutine(std::string text);
    bool started_ = false;
};
