/*
 * Loads the stored consent record at start-up, or stores a default one, and saves it again after
 * each setter. ConsentForNetworks combines that record with WatchDog's current state.
 */
#include "adsdk/DataGDPRConfirm.h"

#include "adsdk/GameSaveData.h"
#include "adsdk/WatchDog.h"

namespace OndrelSDK {

void DataGDPRConfirm::Awake() {
    // An unreadable record is set aside; the player is then asked again, which is the safe side.
    if (auto stored = engine::JsonRecords::LoadOrSetAside<GDPRConfirm>(GDPRConfirmName)) {
        gdprConfirm = *stored;
        return;
    }
    gdprConfirm = GDPRConfirm{};
    Store();
}

void DataGDPRConfirm::SetGDPRFirstShow(bool firstShow) {
    gdprConfirm.firstShow = firstShow;
    Store();
}

void DataGDPRConfirm::SetGDPRAgreeState(bool agree) {
    gdprConfirm.agree = agree;
    Store();
}

bool DataGDPRConfirm::IsConsentRequired() {
    WatchDog* dog = WatchDog::Instance();
    return dog && dog->isInit() && (dog->isDog() || dog->isTeu());
}

bool DataGDPRConfirm::ConsentForNetworks() const {
    // Answering takes both setters: SetGDPRAgreeState leaves firstShow alone, so while consent is
    // required this stays false until SetGDPRFirstShow(false).
    if (IsConsentRequired() && gdprConfirm.firstShow) return false;
    return gdprConfirm.agree;
}

void DataGDPRConfirm::Store() { GameSaveData::Instance()->Save(GDPRConfirmName, gdprConfirm); }

}  // namespace OndrelSDK
