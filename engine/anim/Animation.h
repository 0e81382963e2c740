#pragma once
// Plays named clips on an object. States keep the order their clips were added in (the order
// dialogs look them up by). Play starts a clip from its beginning at speed 1 and stops the
// others; the pose is applied at once and then every frame as the clip's time advances by the
// frame time. A clip that plays once stops at its end, leaving the end pose, and its time goes
// back to 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
public:
    bool playAutomatically = true;  // play the default clip on the first frame

    // Adds a clip under `name` (its own name when empty); a state of that name is replaced in place.
    AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = {});
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The default clip (the first one added).
    const std::shared_ptr<AnimationClip>& clip() const { return defaultClip_; }

    // States in order.
    std::vector<AnimationState*> states() const;
    AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) const { return GetState(name); }

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named state from time 0 at speed 1; false when there is no such state.
    bool Play(const std::string& name);
    // Plays a state that was set up by hand (time and speed as they are).
    void PlayState(AnimationState& state);
    void Stop();                          // every state, rewound
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the playing states' current poses.
    void Sample();

    // Advances the playing states by `dt` seconds (the frame loop calls it from Update).
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<std::unique_ptr<AnimationState>> states_;
    std::shared_ptr<AnimationClip> defaultClip_;
};

}  // namespace engine
