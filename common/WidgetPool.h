#pragma once
// A pool of the colour effects ("Prefabs/EfToColor"): popped effects go back to the pool,
// inactive, three seconds after they were handed out.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class WidgetPool : public Singleton<WidgetPool> {
public:
    static constexpr const char* EFFECT_TEMPLATE = "Prefabs/EfToColor";
    static constexpr int INITIAL_COUNT = 30;
    static constexpr float EFFECT_SECONDS = 3.0f;

    std::vector<engine::Ref<engine::GameObject>> mEffects;  // idle effects

    void Init();
    // The first idle effect (or a new one), active; it returns to the pool after three seconds.
    engine::GameObject* PopEffect();
    void InactiveAllObj();

private:
    engine::GameObject* NewEffect();
    engine::Routine ReturnLater(engine::Ref<engine::GameObject> effect);
};
