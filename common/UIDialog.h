#pragma once
// Base of every screen and pop-up: show, close and jump-to lifecycles, the parts that animate one
// after another ("..._in" clips when showing, "..._out" clips when closing), and one-shot
// callbacks around each step. Screens derive from UIDialog directly and are only shown and
// hidden; pop-ups derive from UIFloatDialog, are made from a template and destroyed on close.
//
// The controller's mCurrentTopDialog is kept by the dialogs themselves: whatever shows last is on
// top, and a closing pop-up hands the place back to the dialog it was opened over.
#include <string>
#include <typeinfo>
#include <vector>

#include "common/GameEvents.h"
#include "common/ListenerHost.h"
#include "engine/core/EventBus.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class GameObject;
class Transform;
}  // namespace engine
class UIFloatDialog;

class UIDialog : public ListenerHost {
public:
    static constexpr const char* UI_DIALOG_SHOW = GameEvent::UI_DIALOG_SHOW;

    // The parts that animate one after another; entries may be empty.
    std::vector<engine::Animation*> anims;
    engine::Ref<UIDialog> parentDialog;  // shown again when this one closes without a son
    engine::Ref<UIDialog> sonDialog;     // shown when this one has closed; cleared by every Show
    std::vector<engine::Ref<UIFloatDialog>> floatSonDialog;  // pop-ups open over this one, oldest first
    Callback<> JumpToCallback;

    // One-shot callbacks: each is emptied right before it runs, so it runs once per setting.
    Callback<> beforeShowCallback;
    Callback<> afterShowCallback;
    Callback<> beforeCloseCallback;
    Callback<> afterCloseCallback;
    Callback<> afterJumpToCallback;

    // Makes a dialog from the template "Prefabs/<name>" (the class name of T when `name` is empty)
    // under `parent`, filling the parent when the template is anchored to stretch.
    template <class T>
    static T* Create(engine::Transform* parent, const std::string& name = {});
    static engine::GameObject* CreateObject(engine::Transform* parent, const std::string& name);

    virtual void SignInFloatSonDialog(UIFloatDialog* floatson);
    virtual void SignOutFloatSonDialog(UIFloatDialog* floatson);
    virtual void MakeRelationship();
    virtual void Show(bool playAnim);
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    virtual void Close(bool playAnim);
    virtual void DoBeforeClose();
    virtual void DoAfterClose();
    virtual void BeforeClose() {}
    virtual void AfterClose() {}
    // The back key.
    virtual void DoClose();
    // Whether the back key (Escape on a desktop) reaches this dialog off the phone too. Pop-ups and
    // the game screen take it everywhere; a list screen's own answer to it (the quit prompt) is
    // the phone's.
    virtual bool TakesBackKeyEverywhere() const { return false; }
    virtual void DoJumpTo(UIDialog* targetdialog);
    virtual void CloseToJump(bool playAnim);
    virtual void DoCloseToJump();

    // Each plays one state of `anim` from its start at speed 1, waits its clip length and then runs
    // `afterPlay` (if set).
    virtual void PlayShowAnimation(engine::Animation* anim, Callback<> afterPlay);  // first "..._in"
    virtual void PlayHideAnimation(engine::Animation* anim, Callback<> afterPlay);  // first "..._out"
    virtual void PlayAnimation(engine::Animation* anim, Callback<> afterPlay);      // the default clip
    virtual void PlayAnimationByName(engine::Animation* anim, const std::string& name, Callback<> afterPlay);
    virtual void PlayAnimationByIndex(engine::Animation* anim, int index, Callback<> afterPlay);
    virtual void PlayAnimationByClip(engine::Animation* anim, const engine::AnimationClip* clip, Callback<> afterPlay);
    virtual void PlayFristAnimation(engine::Animation* anim, const std::vector<const engine::AnimationClip*>& clips,
                                    Callback<> afterPlay);
    virtual void PlayLastAnimation(engine::Animation* anim, const std::vector<const engine::AnimationClip*>& clips,
                                   Callback<> afterPlay);
    // The index of the last state (-1 without states).
    virtual int GetAnimationClipsLength(engine::Animation* anim);

    void JumpTo(UIDialog* targetdialog) { DoJumpTo(targetdialog); }
    void SetSonDialog(UIDialog* son);
    const std::vector<engine::Ref<UIFloatDialog>>& GetFloatSonDialog() const { return floatSonDialog; }
    void ClearFloatSonDialog() { floatSonDialog.clear(); }
    bool IsShow() const;
    bool GetDialogActiveSelf() const { return IsShow(); }

    // The controller's current top dialog (empty without a controller).
    static UIDialog* CurrentTopDialog();
    static void SetCurrentTopDialog(UIDialog* dialog);

protected:
    void LateUpdate() override;

    // Runs a one-shot callback: empties the slot first, so the callback may set a new one.
    static void RunOnce(Callback<>& slot);
    engine::Routine BeforeShowRoutine();
    engine::Routine AfterShowRoutine();
    // Parts from `index` upwards, each waiting for its first "in" state.
    engine::Routine ShowAnimationRoutine(size_t index);
    // Parts from `index` down to 0, each waiting for its first "out" state; then DoAfterClose, or
    // DoCloseToJump when `forJump`.
    engine::Routine CloseAnimationRoutine(size_t index, bool forJump);
    // Plays `state` of `anim` from 0 at speed 1; returns its clip length (0 without a state).
    static float PlayStateFromStart(engine::Animation* anim, engine::AnimationState* state);
    void StartPlayRoutine(engine::Animation* anim, engine::AnimationState* state, Callback<> afterPlay);
    // Shared start of Show for screens and pop-ups, after the relationship is made.
    void StartShowSequence(bool playAnim);
    void StartCloseSequence(bool playAnim);

private:
    engine::Routine PlayRoutine(float duration, Callback<> afterPlay);

    // The close or jump whose parts are still playing: a new show or close takes its place.
    engine::RoutineHandle closing_;
};

template <class T>
T* UIDialog::Create(engine::Transform* parent, const std::string& name) {
    const std::string templateName = name.empty() ? engine::detail::Demangle(typeid(T).name()) : name;
    engine::GameObject* go = CreateObject(parent, templateName);
    return go->GetComponent<T>();
}
