#pragma once
// The third video network: its client loads both placements by itself once started with the
// app key; a shown ad ends with one result (finished, skipped or failed). A rewarded video may
// play muted: the app's volume is put back when it ends.
#include <string>

#include "ads/AdClientAdapter.h"

class AdVideoNetwork : public AdClientAdapter {
public:
    bool mute = false;

    std::string ToString() const override { return "u3d"; }
    void OnInit() override;
    bool IsInterstitalLoaded() override;
    bool IsVideoLoaded() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void SetMute() override { mute = true; }

protected:
    void Retry(Kind kind) override;
    void BindClient(engine::AdNetworkClient& client) override;

private:
    enum class Result { Finished, Skipped, Failed };
    void Load(Kind kind);
    void OnResult(Kind kind, Result result);

    bool showing_ = false;
    Kind showingKind_ = Kind::Rewarded;
    bool rewarded_ = false;
    float volumeBefore_ = 1;
};
