/*
 * Keeps the list of member toggles and answers from their own isOn state, so the group stores no
 * current choice.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops entries whose toggle is gone.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r == nullptr || r == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* keep) {
    // SetIsOn runs listeners, which may register or unregister toggles; walking a copy keeps the
    // loop's iterators valid.
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.Get(); t && t != keep && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t != except && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

}  // namespace engine
