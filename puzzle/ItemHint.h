#pragma once
// The hint item: runs hints while the stock lasts, opens the hint dialog when it is empty, and announces
// every change of the count with "hint_changed".
#include <memory>

#include "common/Singleton.h"
#include "puzzle/HintConfig.h"
#include "puzzle/ItemsGameSaver.h"

class ItemHint : public Singleton<ItemHint> {
public:
    HintConfig hintConfig;
    std::shared_ptr<ItemsGameSaver> saveData;

    void Init(const HintConfig& config);
    // Runs the hint on `poly` when there is one to spend, otherwise `showFetch`.
    void Show(UIPoly* poly);
    // Opens the hint dialog only when the stock is exactly 0.
    void showFetch();
    // Opens the hint dialog whatever the count (the get-more button).
    void AddHintFetch();
    void ReduceCount(int num);
    void AddCount(int num);
    int getCount() const;

private:
    void Changed();
};
