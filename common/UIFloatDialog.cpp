#include "common/UIFloatDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void UIFloatDialog::MakeRelationship() {
    // A pop-up shown again while it is on top (the hint reward) stays signed in where it was: under
    // itself it would ignore the back key and its own close button.
    UIDialog* top = CurrentTopDialog();
    if (top == this) return;
    if (top) {
        engine::Log::Info("UIControl.gUIControl.mCurrentTopDialog = " + top->gameObject()->name());
        top->SignInFloatSonDialog(this);
    }
    SetCurrentTopDialog(this);
}

void UIFloatDialog::Show(bool playAnim) {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();  // over everything under the same parent
    sonDialog.Reset();
    floatSonDialog.clear();
    MakeRelationship();
    StartShowSequence(playAnim);
}

void UIFloatDialog::Close(bool playAnim) {
    if (UIDialog* parent = floatParentDialog.Get()) {
        // The place on top goes back to the dialog under the pop-up only while the pop-up holds it:
        // a screen shown since (the game over the loading screen) keeps it.
        if (CurrentTopDialog() == this) SetCurrentTopDialog(parent);
        parent->SignOutFloatSonDialog(this);
    }
    StartCloseSequence(playAnim);
}

void UIFloatDialog::DoAfterClose() {
    RunOnce(afterCloseCallback);
    AfterClose();
    engine::Destroy(gameObject());
}

void UIFloatDialog::DoJumpTo(UIDialog* targetdialog) {
    CloseFloatBrotherDialogToJump(targetdialog);
}

void UIFloatDialog::CloseFloatBrotherDialogToJump(UIDialog* targetdialog) {
    UIDialog* parent = floatParentDialog.Get();
    if (!parent) return;
    // Asked for the screen they stand on, the pop-ups simply close, and that screen is on top again.
    if (targetdialog == parent) {
        const auto brothers = parent->GetFloatSonDialog();
        for (auto it = brothers.rbegin(); it != brothers.rend(); ++it)
            if (UIFloatDialog* brother = it->Get()) brother->Close(brother == this);
        return;
    }
    engine::Ref<UIDialog> parentRef(parent), target(targetdialog);
    JumpToCallback = [parentRef, target] {
        if (UIDialog* p = parentRef.Get()) p->DoJumpTo(target.Get());
    };
    // Closing signs each pop-up out of the list, so walk a copy.
    const auto brothers = parent->GetFloatSonDialog();
    for (auto it = brothers.rbegin(); it != brothers.rend(); ++it)
        if (UIFloatDialog* brother = it->Get()) brother->CloseToJump(brother == this);
}

void UIFloatDialog::DoCloseToJump() {
    if (UIDialog* parent = floatParentDialog.Get()) parent->SignOutFloatSonDialog(this);
    RunOnce(JumpToCallback);
    RunOnce(afterJumpToCallback);
    AfterClose();
    engine::Destroy(gameObject());
}
