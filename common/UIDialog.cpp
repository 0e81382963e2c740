/*
 * Carries a dialog from shown to hidden and on to the next one. Show starts the opening routines
 * and announces the dialog on the bus; Close and CloseToJump play the closing parts, or skip them,
 * and end in DoAfterClose or DoCloseToJump, which show the next dialog before hiding this one. The
 * dialogs share one top reference, set in MakeRelationship and read in LateUpdate to decide who
 * answers the back key.
 */
#include "common/UIDialog.h"

#include "common/UIFloatDialog.h"
#include "engine/anim/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/UiTemplates.h"

namespace {
engine::Ref<UIDialog> gTopDialog;
const bool kRegistered = (engine::StaticResets::Add([] { gTopDialog.Reset(); }), true);
}  // namespace

engine::GameObject* UIDialog::CreateObject(engine::Transform* parent, const std::string& name) {
    return engine::InstantiateUi("Prefabs/" + name, parent);
}

UIDialog* UIDialog::CurrentTopDialog() { return gTopDialog.Get(); }

void UIDialog::SetCurrentTopDialog(UIDialog* dialog) { gTopDialog = dialog; }

void UIDialog::RunOnce(Callback<>& slot) {
    if (!slot) return;
    // Running from a local keeps the handler alive even when it overwrites the slot it came from.
    Callback<> cb = std::move(slot);
    slot = Callback<>();
    cb();
}

void UIDialog::SignInFloatSonDialog(UIFloatDialog* floatson) {
    if (!floatson) return;
    floatson->floatParentDialog = this;
    floatSonDialog.emplace_back(floatson);
}

void UIDialog::SignOutFloatSonDialog(UIFloatDialog* floatson) {
    for (auto it = floatSonDialog.begin(); it != floatSonDialog.end(); ++it)
        if (it->Get() == floatson) {
            // erase invalidates the iterator, so the loop has to end here.
            floatSonDialog.erase(it);
            return;
        }
}

void UIDialog::MakeRelationship() { SetCurrentTopDialog(this); }

// Links both ways for going back. With B as the son of A, closing A shows B; closing B, which has
// no son, shows A again. That Show clears A's son, so the next close of A falls to A's own parent.
void UIDialog::SetSonDialog(UIDialog* son) {
    sonDialog = son;
    if (son) son->parentDialog = this;
}

bool UIDialog::IsShow() const { return gameObject() && gameObject()->activeSelf(); }

void UIDialog::Show(bool playAnim) {
    gameObject()->SetActive(true);
    // A son set before Show is lost here, so SetSonDialog has to come after it.
    sonDialog.Reset();
    floatSonDialog.clear();
    MakeRelationship();
    StartShowSequence(playAnim);
    Messenger::Broadcast(UI_DIALOG_SHOW, gameObject());
}

void UIDialog::StartShowSequence(bool playAnim) {
    // A close still playing its parts would end by hiding the dialog shown again now.
    closing_.Stop();
    // Not awaited: the first "in" clip does not wait for BeforeShow, which comes a frame after its
    // callback.
    StartRoutine(BeforeShowRoutine());
    if (playAnim && !anims.empty())
        StartRoutine(ShowAnimationRoutine(0));
    else
        StartRoutine(AfterShowRoutine());
}

engine::Routine UIDialog::BeforeShowRoutine() {
    RunOnce(beforeShowCallback);
    co_await engine::NextFrame{};
    BeforeShow();
}

engine::Routine UIDialog::AfterShowRoutine() {
    RunOnce(afterShowCallback);
    co_await engine::NextFrame{};
    AfterShow();
}

// A missing state gives length 0, so the routines go on to the next part instead of stalling.
float UIDialog::PlayStateFromStart(engine::Animation* anim, engine::AnimationState* state) {
    if (!anim || !state) return 0;
    state->SetTime(0);
    state->SetSpeed(1);
    anim->PlayState(*state);
    return state->length();
}

namespace {
engine::AnimationState* FirstStateContaining(engine::Animation* anim, const char* part) {
    for (engine::AnimationState* s : anim->states())
        if (s->name().find(part) != std::string::npos) return s;
    return nullptr;
}
}  // namespace

engine::Routine UIDialog::ShowAnimationRoutine(size_t index) {
    for (size_t i = index;; ++i) {
        while (i < anims.size() && !anims[i]) ++i;
        if (i >= anims.size()) break;
        const float duration = PlayStateFromStart(anims[i], FirstStateContaining(anims[i], "in"));
        co_await engine::WaitSeconds{duration};
        if (i + 1 >= anims.size()) break;
    }
    StartRoutine(AfterShowRoutine());
}

void UIDialog::Close(bool playAnim) {
    if (!IsShow()) return;
    StartCloseSequence(playAnim);
}

void UIDialog::StartCloseSequence(bool playAnim) {
    // IsShow stays true while the "out" clips play, so a second Close gets here and starts them
    // over from the last part. BeforeClose then runs again; beforeCloseCallback does not unless it
    // was set anew.
    closing_.Stop();
    DoBeforeClose();
    if (playAnim && !anims.empty())
        closing_ = StartRoutine(CloseAnimationRoutine(anims.size() - 1, false));
    else
        DoAfterClose();
}

engine::Routine UIDialog::CloseAnimationRoutine(size_t index, bool forJump) {
    // Counts down without taking the unsigned index below 0 inside the body: index 2 starts i at 3
    // and visits 2, 1, 0.
    for (size_t i = index + 1; i-- > 0;) {
        if (!anims[i]) continue;
        const float duration = PlayStateFromStart(anims[i], FirstStateContaining(anims[i], "out"));
        co_await engine::WaitSeconds{duration};
    }
    if (forJump)
        DoCloseToJump();
    else
        DoAfterClose();
}

void UIDialog::DoBeforeClose() {
    RunOnce(beforeCloseCallback);
    BeforeClose();
}

void UIDialog::DoAfterClose() {
    if (UIDialog* son = sonDialog.Get())
        son->Show(true);
    else if (UIDialog* parent = parentDialog.Get())
        parent->Show(true);
    RunOnce(afterCloseCallback);
    AfterClose();
    gameObject()->SetActive(false);
}

void UIDialog::DoClose() {
    if (floatSonDialog.empty()) Close(true);
}

void UIDialog::DoJumpTo(UIDialog* targetdialog) {
    // A jump to the screen that is showing already is no jump: closing it would leave nothing shown
    // (the house button of a pop-up over the library).
    if (targetdialog == this) return;
    // The target may be destroyed while the closing parts play. The reference then yields null,
    // and this dialog still hides with nothing shown in its place.
    engine::Ref<UIDialog> target(targetdialog);
    JumpToCallback = [target] {
        if (UIDialog* t = target.Get()) t->Show(true);
    };
    CloseToJump(true);
}

// A jump passes by DoBeforeClose and DoAfterClose: son and parent are not shown, and
// beforeCloseCallback and afterCloseCallback stay set for a later close.
void UIDialog::CloseToJump(bool playAnim) {
    closing_.Stop();
    if (playAnim && !anims.empty())
        closing_ = StartRoutine(CloseAnimationRoutine(anims.size() - 1, true));
    else
        DoCloseToJump();
}

void UIDialog::DoCloseToJump() {
    RunOnce(JumpToCallback);
    RunOnce(afterJumpToCallback);
    AfterClose();
    gameObject()->SetActive(false);
}

void UIDialog::LateUpdate() {
    if (engine::Application::platform() != engine::PlatformKind::Android && !TakesBackKeyEverywhere()) return;
    // Only the dialog on top takes the key, and only a press nobody took yet: one press closes
    // one dialog, not also the one under a closing pop-up, nor a screen under an SDK dialog
    // (those take the key during the updates, before this).
    if (CurrentTopDialog() != this || !engine::Input::TakeKeyDown(engine::KeyCode::Back)) return;
    DoClose();
}
