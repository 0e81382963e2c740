#pragma once
// Makes its toggles exclusive: turning one on turns the others off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }
    // The toggles that are on (at most one unless set directly without the group).
    std::vector<Toggle*> ActiveToggles() const;

    // Used by Toggle.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnOthersOff(Toggle* keep);
    bool AnyOtherOn(const Toggle* except) const;

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
