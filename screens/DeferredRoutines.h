#pragma once
// Routines asked for while their object is not live yet (a card or banner made while its screen
// is still coming up): they start as soon as the object is enabled.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class DeferredRoutines {
public:
    using Maker = std::function<engine::Routine()>;

    void Start(engine::Component* owner, Maker make) {
        if (owner->gameObject()->activeInHierarchy())
            owner->StartRoutine(make());
        else
            pending_.push_back(std::move(make));
    }
    // From the owner's OnEnable.
    void Flush(engine::Component* owner) {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& make : pending) owner->StartRoutine(make());
    }

private:
    std::vector<Maker> pending_;
};
