#include "common/Messenger.h"

#include "engine/core/GameObject.h"

namespace {
engine::Ref<MessengerHelper> gHelper;
}

void MessengerTag::OnFirstAdd() {
    // The helper comes with the bus; it is made again if a previous run of the world took it.
    if (gHelper) return;
    auto* go = engine::GameObject::Create("MessengerHelper");
    gHelper = go->AddComponent<MessengerHelper>();
    engine::DontDestroyOnLoad(go);
}

void MessengerHelper::OnDisable() { Messenger::Cleanup(); }
