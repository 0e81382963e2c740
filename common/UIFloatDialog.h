#pragma once
// A pop-up: made from its template over the current screen, signed in with the dialog under it,
// drawn over its siblings, and destroyed when it has closed. A jump from a pop-up closes every
// pop-up over the same dialog and then lets that dialog jump.
#include "common/UIDialog.h"

class UIFloatDialog : public UIDialog {
public:
    // The dialog this pop-up was opened over; empty when nothing was shown before it.
    engine::Ref<UIDialog> floatParentDialog;

    void MakeRelationship() override;
    void Show(bool playAnim) override;
    void Close(bool playAnim) override;
    void DoAfterClose() override;
    void DoJumpTo(UIDialog* targetdialog) override;
    void DoCloseToJump() override;
    // Escape closes a pop-up on a desktop as the back key does on a phone.
    bool TakesBackKeyEverywhere() const override { return true; }

    void SignInFloatParentDialog(UIDialog* dialog) { floatParentDialog = dialog; }
    void CloseFloatBrotherDialogToJump(UIDialog* targetdialog);
};
