#pragma once
// The screen controller of the scene under test, found by its type (the game hands it to nobody
// through a global): null while no scene with one is up.
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "screens/UIControl.h"

namespace testsupport {

inline UIControl* Control() {
    static engine::Ref<UIControl> found;
    if (!found) found = engine::World::Get().FindObjectOfType<UIControl>();
    return found.Get();
}

}  // namespace testsupport
