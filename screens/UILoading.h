#pragma once
// The full-screen loading screen of the main scene, shown while the board of a picture is built.
#include "common/UIDialog.h"

class UILoading : public UIDialog {};
