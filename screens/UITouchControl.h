#pragma once
// Holds a reference for whoever drives touches on this object; it has no behaviour of its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UITouchControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> mTouchControlObject;
};
