#pragma once
// The reward board: a stored list of the maker's promoted apps with their install state, from
// which a game can reward installing one of them. Rebuilt from the promotion file every run,
// saved whole after every change; records are never dropped, so a given reward stays given.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adsdk/AdRewardSave.h"
#include "adsdk/PubSub.h"
#include "adsdk/Singleton.h"

namespace OndrelSDK {

struct SelfAdIconData;

class AdRewardBoard : public Singleton<AdRewardBoard> {
public:
    static constexpr const char* SAVE_KEY = "AdRewardSave";

    std::optional<std::vector<AdRewardSave>> adRewardSave;  // none: nothing stored, or it did not read
    bool inited = false;  // rebuilt from this run's promotion file

    // Rebuilds the list when self-promotion has read its file (called by it).
    void InitAds();
    void RefreshAllState();
    std::vector<AdRewardSave> GetAdRewardList() const;
    // Opens the app's store page (only market:// and https:// links).
    bool OpenMarket(const std::string& appId, const std::string& url);
    void SetRewardGot(const std::string& appId);
    void Save();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnIconDownloaded(SelfAdIconData* icon);
    engine::Routine RebuildRoutine();
    Action<SelfAdIconData*> onIcon_;
    bool rebuilding_ = false;
};

}  // namespace OndrelSDK
