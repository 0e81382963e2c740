#pragma once
// Per-child settings for layout groups: leave the child out, or give it a preferred size other
// than its current one (negative = not set).
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class LayoutElement : public Component, public LayoutSettings {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

protected:
    uint64_t SettingsKey() const override {
        uint64_t key = Mix(1469598103934665603ull, ignoreLayout);
        key = Mix(key, preferredWidth);
        key = Mix(key, preferredHeight);
        key = Mix(key, enabled());
        return Mix(key, IsDestroyRequested());
    }
    Transform* SettingsTransform() const override { return transform(); }
};

}  // namespace engine
