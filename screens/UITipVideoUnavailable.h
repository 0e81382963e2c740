#pragma once
// Tells the player that no rewarded video can be shown right now; it only closes.
#include "common/UIFloatDialog.h"

class UITipVideoUnavailable : public UIFloatDialog {
public:
    void ClickOK() { DoClose(); }
};
