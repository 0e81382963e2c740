#pragma once
// Owns the player's hint stock and its stored record.
#include <memory>

#include "common/GameEvents.h"
#include "common/Singleton.h"
#include "engine/core/Object.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemsGameSaver.h"

class ItemHint;

class ItemsManager : public Singleton<ItemsManager> {
public:
    static constexpr const char* ITEMS_SAVE_NAME = "itemsSaveConfig";
    static constexpr const char* HINT_CHANGED = GameEvent::HINT_CHANGED;

    bool hintEnabled = false;
    engine::Ref<ItemHint> hint;
    // Shared with the hint item: both change the same record.
    std::shared_ptr<ItemsGameSaver> itemsSaver;

    // The cached record; loaded on first use, created (hintCount -1) and saved when nothing is stored.
    const std::shared_ptr<ItemsGameSaver>& GetData();
    // Stores the record, flushed.
    void Save();
    void InitHint(const HintConfig& config);
    void DisableHint();
    bool HasShowedHintGuide();
};
