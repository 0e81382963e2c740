/*
 * Loads the hint record once and hands out the same object from then on, so the manager and the
 * hint item see each other's changes. InitHint settles the starting stock before it initialises
 * the item.
 */
#include "puzzle/ItemsManager.h"

#include "common/GameSaveData.h"
#include "puzzle/ItemHint.h"

const std::shared_ptr<ItemsGameSaver>& ItemsManager::GetData() {
    if (!itemsSaver) {
        auto stored = GameSaveData::Instance()->LoadOrSetAside<ItemsGameSaver>(ITEMS_SAVE_NAME);
        if (stored) {
            itemsSaver = std::make_shared<ItemsGameSaver>(*stored);
        } else {
            itemsSaver = std::make_shared<ItemsGameSaver>();
            Save();
        }
    }
    return itemsSaver;
}

void ItemsManager::Save() {
    if (itemsSaver) GameSaveData::Instance()->Save(ITEMS_SAVE_NAME, *itemsSaver);
}

void ItemsManager::InitHint(const HintConfig& config) {
    GetData();
    // A stock spent down to 0 is not -1, so the starting stock is not given again.
    if (itemsSaver->hintCount == -1) {
        itemsSaver->hintCount = config.defaultNum;
        Save();
    }
    hintEnabled = true;
    ItemHint* item = ItemHint::Instance();
    hint = item;
    if (item) item->Init(config);
}

void ItemsManager::DisableHint() {
    hintEnabled = false;
    hint = nullptr;
}

bool ItemsManager::HasShowedHintGuide() { return GetData()->hintGuideShowed; }
