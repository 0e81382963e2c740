#pragma once
// A named animation: a length, curves that drive properties of the animated object or of its
// descendants (by a path of names, "" for the object itself), and events at given times.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

enum class WrapMode {
    Once,          // stops at the end (the end pose stays)
    Loop,          // starts over
    PingPong,      // runs back and forth
    ClampForever,  // holds the end pose and keeps playing
};

enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,  // anchored position x/y on interface rectangles
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalRotationZ,    // degrees around z
    SizeDeltaX, SizeDeltaY,
    Alpha,             // a CanvasGroup's alpha on the target, else its graphics' colour alpha
    Active,            // > 0.5 active (step curve)
    Custom,            // the binding's setter
};

struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Custom;
    AnimationCurve curve;
    std::function<void(GameObject& target, float value)> setter;  // for Custom
};

struct AnimationEvent {
    float time = 0;
    std::function<void()> fn;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 0.0f, WrapMode wrap = WrapMode::Once);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0.0f, WrapMode wrap = WrapMode::Once) {
        return std::make_shared<AnimationClip>(std::move(name), length, wrap);
    }

    const std::string& name() const { return name_; }
    // The clip's length: as given, or the end of its longest curve when that is later.
    float length() const { return length_; }
    WrapMode wrapMode() const { return wrap_; }

    AnimationClip& AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::function<void()> fn);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Applies every curve at `time` to `root` and its descendants.
    void SampleAt(GameObject& root, float time) const;

private:
    std::string name_;
    float length_;
    WrapMode wrap_;
    std::vector<AnimationBinding> bindings_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
