/*
 * Creates one MessengerHelper that survives scene changes when OnFirstAdd runs; disabling it calls
 * PubSub::Cleanup.
 */
#include "adsdk/PubSub.h"

#include "engine/core/GameObject.h"

namespace OndrelSDK {
namespace {
engine::Ref<MessengerHelper> gHelper;
}

void PubSubTag::OnFirstAdd() {
    if (gHelper) return;
    auto* go = engine::GameObject::Create("MessengerHelper");
    gHelper = go->AddComponent<MessengerHelper>();
    engine::DontDestroyOnLoad(go);
}

void MessengerHelper::OnDisable() { PubSub::Cleanup(); }

}  // namespace OndrelSDK
