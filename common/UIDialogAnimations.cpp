// The dialog's free-standing animation operations: each plays one chosen state of an animation
// from its start, waits its length and then runs the given callback. None of them touches `anims`.
#include <string>

#include "common/UIDialog.h"
#include "engine/anim/Animation.h"

namespace {

// The size test must come first, or the unsigned subtraction would wrap: "in" is shorter than
// "_in" and fails at once, while "panel_in" has its last three characters compared.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

engine::AnimationState* FirstEndingWith(engine::Animation* anim, const char* end) {
    if (!anim) return nullptr;
    for (engine::AnimationState* s : anim->states())
        if (EndsWith(s->name(), end)) return s;
    return nullptr;
}

engine::AnimationState* Named(engine::Animation* anim, const std::string& name) {
    return anim ? anim->GetState(name) : nullptr;
}

}  // namespace

// Both parameters are taken by value, so they live in the routine's own frame through the wait,
// after the caller has returned.
engine::Routine UIDialog::PlayRoutine(float duration, Callback<> afterPlay) {
    co_await engine::WaitSeconds{duration};
    if (afterPlay) afterPlay();
}

// The state starts playing here, while the argument is being worked out; the routine only waits.
// With a null `anim` or state the wait is 0 seconds and `afterPlay` still runs.
void UIDialog::StartPlayRoutine(engine::Animation* anim, engine::AnimationState* state, Callback<> afterPlay) {
    StartRoutine(PlayRoutine(PlayStateFromStart(anim, state), std::move(afterPlay)));
}

void UIDialog::PlayShowAnimation(engine::Animation* anim, Callback<> afterPlay) {
    StartPlayRoutine(anim, FirstEndingWith(anim, "_in"), std::move(afterPlay));
}

void UIDialog::PlayHideAnimation(engine::Animation* anim, Callback<> afterPlay) {
    StartPlayRoutine(anim, FirstEndingWith(anim, "_out"), std::move(afterPlay));
}

// The default clip is matched by identity, not by name, and the first state holding it is played.
void UIDialog::PlayAnimation(engine::Animation* anim, Callback<> afterPlay) {
    engine::AnimationState* state = nullptr;
    if (anim && anim->clip())
        for (engine::AnimationState* s : anim->states())
            if (s->clip() == anim->clip()) {
                state = s;
                break;
            }
    StartPlayRoutine(anim, state, std::move(afterPlay));
}

void UIDialog::PlayAnimationByName(engine::Animation* anim, const std::string& name, Callback<> afterPlay) {
    StartPlayRoutine(anim, Named(anim, name), std::move(afterPlay));
}

void UIDialog::PlayAnimationByIndex(engine::Animation* anim, int index, Callback<> afterPlay) {
    engine::AnimationState* state = nullptr;
    // An index out of range, such as the -1 from GetAnimationClipsLength, leaves the state null,
    // so nothing plays but the callback still runs.
    if (anim && index >= 0 && index < anim->GetClipCount()) state = anim->states()[index];
    StartPlayRoutine(anim, state, std::move(afterPlay));
}

// Clips are compared by address. When two states share the clip, the later one plays, whereas
// PlayAnimation picks the earlier.
void UIDialog::PlayAnimationByClip(engine::Animation* anim, const engine::AnimationClip* clip, Callback<> afterPlay) {
    engine::AnimationState* state = nullptr;
    if (anim && clip)
        for (engine::AnimationState* s : anim->states())
            if (s->clip().get() == clip) state = s;  // the last one wins
    StartPlayRoutine(anim, state, std::move(afterPlay));
}

// Only the front clip counts, and its name is used to look up the state; a state holding that clip
// under another name is not searched for.
void UIDialog::PlayFristAnimation(engine::Animation* anim, const std::vector<const engine::AnimationClip*>& clips,
                                  Callback<> afterPlay) {
    engine::AnimationState* state = clips.empty() || !clips.front() ? nullptr : Named(anim, clips.front()->name());
    StartPlayRoutine(anim, state, std::move(afterPlay));
}

void UIDialog::PlayLastAnimation(engine::Animation* anim, const std::vector<const engine::AnimationClip*>& clips,
                                 Callback<> afterPlay) {
    // The same lookup from the other end: {a, b, c} plays only c. The empty test guards back(),
    // which is undefined on an empty vector.
    engine::AnimationState* state = clips.empty() || !clips.back() ? nullptr : Named(anim, clips.back()->name());
    StartPlayRoutine(anim, state, std::move(afterPlay));
}

int UIDialog::GetAnimationClipsLength(engine::Animation* anim) { return anim ? anim->GetClipCount() - 1 : -1; }
