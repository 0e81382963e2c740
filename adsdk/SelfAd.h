#pragma once
// Promotion of the maker's other apps. Reads the promotion file from the content server once per
// run, fetches every picture and icon into the download cache, and answers with a promoted app
// drawn by weight among those with a picture ready, one of its pictures drawn by weight, and the
// store link with a referrer naming this game and the slot.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <nlohmann/json.hpp>
#include <vector>

#include "adsdk/SelfAdIconData.h"
#include "adsdk/SelfAdUnit.h"
#include "adsdk/SelfAdUnitData.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

class SelfAd : public Singleton<SelfAd> {
public:
    static inline const std::string selfAdIconShow = "selfAdIconShow";
    static inline const std::string CONF_PATH = "/remote_config/conf/normal.conf";
    static inline const std::string ICON_PATH = "/remote_config/icon/";
    static inline const std::string PIC_PATH = "/remote_config/pic/";

    std::vector<std::shared_ptr<SelfAdIconData>> selfAdIconList;
    std::vector<std::shared_ptr<SelfAdUnitData>> selfAdUnitList;
    bool inited = false;  // the file was read and its "show" is "true"
    std::string mConfUrl;
    std::string mIconUrl;
    std::string mPicUrl;

    // Empty arguments take the content server's defaults. Only the first call of a run reads the
    // file: a second one would list every app twice.
    void Init(const std::string& confUrl = "", const std::string& iconUrl = "", const std::string& picUrl = "");
    bool started() const { return started_; }
    // The file has been read to its end in this run (whatever its "show" said).
    bool read() const { return read_; }

    bool IsShowAd();
    std::shared_ptr<SelfAdIconData> GetRandomIcon(const std::string& bundleId, bool needApp);
    std::shared_ptr<SelfAdUnitData> GetAdUnitByBundleId(const std::string& bundleId,
                                                        const std::vector<std::shared_ptr<SelfAdUnitData>>& list);
    std::shared_ptr<SelfAdUnitData> GetRandomAdUnit(const std::vector<std::shared_ptr<SelfAdUnitData>>& list);
    std::optional<SelfAdUnit> GetAvaiableAd(const SelfAdIconData& icon, bool needApp);
    std::optional<SelfAdUnit> GetAvaiableAd(const std::string& slot, bool needApp = false);
    // Whether GetAvaiableAd for a slot would find something now (no draw, no log).
    bool CanDrawUnit() const;
    std::vector<std::shared_ptr<SelfAdUnitData>> GetAvailableInstallAds() const { return selfAdUnitList; }

    // --- shared by the promotion classes ---

    // "file", "file,weight" or "file,weight,bundle id". False when the weight is not a whole
    // number; a negative weight counts as 0.
    struct Entry {
        std::string file;
        int32_t weight = 1;
        std::string bundleId;
    };
    static bool ParseEntry(const std::string& text, Entry& out);
    // One app record of the promotion file; false when it is not an object or its priority or
    // reward is not a whole number.
    static bool ReadApp(const nlohmann::json& j, JsonSelfAdJsonApp& app);
    // `url` with `query` added after "?" or, when the link already has a query, after "&".
    static std::string AppendQuery(const std::string& url, const std::string& query);
    // Promotion links come from the server: only store pages (market://) and https pages open.
    static bool IsStoreLinkAllowed(const std::string& url);
    static bool OpenStoreLink(const std::string& url);
    // The cached file for `url` at once when there is one, else a file download through the
    // queue; `done` gets the local path (never called when the download fails).
    static void FetchIntoCache(const std::string& url, float delay, int retries,
                               std::function<void(const std::string&)> done);

private:
    engine::Routine ReadRoutine(std::string text);
    bool started_ = false;
    bool read_ = false;
};

}  // namespace OndrelSDK
