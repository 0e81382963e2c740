/*
 * Lends out effect objects for a fixed time. PopEffect takes the oldest idle one and switches it
 * on, and ReturnLater puts it back at the end of the list after EFFECT_SECONDS. The list holds
 * only idle effects, so none is lent twice at once.
 */
#include "common/WidgetPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

engine::GameObject* WidgetPool::NewEffect() { return engine::Templates::Instantiate(EFFECT_TEMPLATE, transform()); }

void WidgetPool::Init() {
    for (int i = 0; i < INITIAL_COUNT; ++i) mEffects.push_back(NewEffect());
    InactiveAllObj();
}

engine::GameObject* WidgetPool::PopEffect() {
    engine::GameObject* effect = nullptr;
    while (!mEffects.empty() && !effect) {
        engine::Ref<engine::GameObject> first = mEffects.front();
        mEffects.erase(mEffects.begin());
        if (first && !first->IsDestroyRequested()) effect = first.Get();  // skip effects destroyed elsewhere
    }
    // With no idle effect left the pool grows by one.
    if (!effect) effect = NewEffect();
    effect->SetActive(true);
    StartRoutine(ReturnLater(effect));
    return effect;
}

void WidgetPool::InactiveAllObj() {
    for (auto& e : mEffects)
        if (e) e->SetActive(false);
}

engine::Routine WidgetPool::ReturnLater(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitSeconds{EFFECT_SECONDS};
    // An effect destroyed during the wait is not put back.
    if (!effect) co_return;
    mEffects.push_back(effect);
    effect->SetActive(false);
}
