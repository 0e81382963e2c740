/*
 * Spends and refills the hint stock in the record shared with ItemsManager. Until Init has fetched
 * that record the count reads 0 and changes are dropped. Each change is saved before it is
 * broadcast.
 */
#include "puzzle/ItemHint.h"

#include <algorithm>

#include "common/Messenger.h"
#include "engine/core/Log.h"
#include "puzzle/ItemsManager.h"

void ItemHint::Init(const HintConfig& config) {
    hintConfig = config;
    saveData = ItemsManager::Instance()->GetData();
    engine::Log::Info("itemHint: init");
}

// Running a hint takes nothing from the stock here; that is left to ReduceCount.
void ItemHint::Show(UIPoly* poly) {
    if (hintConfig.runHint && getCount() > 0)
        hintConfig.runHint(poly);
    else
        showFetch();
}

void ItemHint::showFetch() {
    if (getCount() == 0 && hintConfig.showFetch) hintConfig.showFetch();
}

void ItemHint::AddHintFetch() {
    if (hintConfig.showFetch) hintConfig.showFetch();
}

void ItemHint::ReduceCount(int num) {
    if (!saveData) return;
    // Taking 3 from a stock of 2 leaves 0.
    saveData->hintCount = std::max(0, saveData->hintCount - num);
    Changed();
}

void ItemHint::AddCount(int num) {
    if (!saveData) return;
    saveData->hintCount += num;
    Changed();
}

int ItemHint::getCount() const { return saveData ? saveData->hintCount : 0; }

void ItemHint::Changed() {
    ItemsManager::Instance()->Save();
    Messenger::Broadcast(ItemsManager::HINT_CHANGED, static_cast<int32_t>(saveData->hintCount));
}
