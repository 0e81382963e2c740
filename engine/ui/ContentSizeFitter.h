#pragma once
// Sizes its rectangle to the preferred size of the layout group on the same object (a scroll
// view's content growing with its entries).
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutSettings {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

protected:
    uint64_t SettingsKey() const override {
        uint64_t key = Mix(1469598103934665603ull, horizontalFit);
        key = Mix(key, verticalFit);
        key = Mix(key, enabled());
        return Mix(key, IsDestroyRequested());
    }
    Transform* SettingsTransform() const override { return transform(); }
};

}  // namespace engine
