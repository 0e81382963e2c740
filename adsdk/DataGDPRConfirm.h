#pragma once
// The player's choice between personalised and non-personalised ads, and whether the consent
// dialog still has to ask. Every change is stored at once.
#include "adsdk/Singleton.h"
#include "engine/io/JsonRecords.h"

namespace OndrelSDK {

struct GDPRConfirm {
    bool firstShow = true;  // the player has not answered the consent dialog yet
    bool agree = true;      // personalised ads allowed
    ENGINE_JSON_RECORD(GDPRConfirm, firstShow, agree)
};

class DataGDPRConfirm : public Singleton<DataGDPRConfirm> {
public:
    static constexpr const char* GDPRConfirmName = "GDPRConfirm";

    GDPRConfirm gdprConfirm;

    bool GetGDPRFirstShow() const { return gdprConfirm.firstShow; }
    void SetGDPRFirstShow(bool firstShow);
    bool GetGDPRAgreeState() const { return gdprConfirm.agree; }
    void SetGDPRAgreeState(bool agree);

    // Whether this run's kill-switch reply asks for the consent dialog.
    static bool IsConsentRequired();
    // What the ad networks are told: while consent is required and the player has not answered,
    // "not agreed", so no network starts with personalised ads before the player was asked.
    bool ConsentForNetworks() const;

protected:
    void Awake() override;

private:
    void Store();
};

}  // namespace OndrelSDK
