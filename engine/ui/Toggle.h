#pragma once
// An on/off switch: a click flips isOn and runs onValueChanged with the new value. The check
// graphic is shown only while on. Toggles of one ToggleGroup are exclusive.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
