#pragma once
// A control that runs its onClick handlers when pressed and released on it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
